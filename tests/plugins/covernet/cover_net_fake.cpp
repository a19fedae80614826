/*
 * Plays the covering-design service on the loopback HTTPS test server: the constructor routes
 * every request to answer, and the setters store the XML bodies that answer serves. setList and
 * setDetail build well-formed answers from plain values, while setListAnswer and setDetailAnswer
 * keep bytes exactly as given, so tests can also serve broken or hostile XML. answer checks method
 * and content type, then the token, then the path, so a wrong request is refused before any stored
 * answer is consulted.
 */
#include "cover_net_fake.h"

#include <QRegularExpression>
#include <QUrlQuery>

CoverNetFake::CoverNetFake() {
    // answer reads listAnswer_ and details_ when each request arrives, so setters called after
    // construction still take effect.
    server_.respond([this](const HttpsTestServer::Request& request) { return answer(request); });
}

void CoverNetFake::setList(const QString& date, const QString& time,
                           const std::vector<ListedDesign>& list) {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<razoruz>\n  <info_update><date>" +
        date.toUtf8() + "</date><time>" + time.toUtf8() + "</time></info_update>\n";
    for (const ListedDesign& d : list) {
        xml += "  <matriz><number>" + QByteArray::number(d.dezenas) + "</number><group>" +
               QByteArray::number(d.cartao) + "</group><guarante>" + QByteArray::number(d.garante) +
               "</guarante><total>" + QByteArray::number(d.total) +
               "</total><link>https://ljcr.dmgordon.org/cover/show_cover.php?v=" +
               QByteArray::number(d.dezenas) + "&amp;k=" + QByteArray::number(d.cartao) +
               "&amp;t=" + QByteArray::number(d.garante) + "</link></matriz>\n";
    }
    listAnswer_ = xml + "</razoruz>\n";
}

void CoverNetFake::setDetail(int dezenas, int cartao, int garante, const QString& credits,
                             const QStringList& cardLines) {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<razoruz>\n"
        "  <matriz_detail><credits>" +
        credits.toHtmlEscaped().toUtf8() + "</credits></matriz_detail>\n";
    for (const QString& line : cardLines)
        xml += "  <number><line>" + line.toUtf8() + "</line></number>\n";
    setDetailAnswer(dezenas, cartao, garante, xml + "</razoruz>\n");
}

void CoverNetFake::setDetailAnswer(int dezenas, int cartao, int garante, QByteArray xml) {
    // A second call for the same three numbers replaces the earlier answer.
    details_[{dezenas, cartao, garante}] = std::move(xml);
}

void CoverNetFake::writeCertificate(const std::filesystem::path& file) const {
    server_.writeCertificate(QString::fromStdString(file.string()));
}

HttpsTestServer::Answer CoverNetFake::answer(const HttpsTestServer::Request& request) const {
    const bool formPost =
        request.method == "POST" && request.contentType == "application/x-www-form-urlencoded";
    if (!formPost) return {405, "método não aceito", {}};
    const QUrlQuery form(QString::fromUtf8(request.body));
    if (form.queryItemValue(QStringLiteral("token")) != QLatin1String(kToken))
        return {401, "token recusado", {}};
    if (request.path == "/razoruz/list") return {200, listAnswer_, {}};
    // Built once; the query is part of request.path, digits only and in x, y, z order, so
    // "/razoruz/list/detail?x=6&y=3&z=3" looks up {6, 3, 3}.
    static const QRegularExpression detail(
        QStringLiteral("^/razoruz/list/detail\\?x=(\\d+)&y=(\\d+)&z=(\\d+)$"));
    if (const auto match = detail.match(request.path); match.hasMatch()) {
        const auto found = details_.find(
            {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()});
        // A detail path for a design that was never stored falls through to 404.
        if (found != details_.end()) return {200, found->second, {}};
    }
    return {404, "não encontrado", {}};
}
