/*
 * Reads where the service is and makes its two requests. Each request goes through post, which
 * checks the token's form, builds an HTTPS client with the configured authority file and sends the
 * token as a form field. listDesigns and fetchDesign then parse the answer. Errors from transport
 * and from parsing both get the service context, and a token error comes before any connection.
 */
#include "plugins/covernet/core/cover_net_service.h"

#include <QRegularExpression>
#include <QUrl>
#include <cstdlib>

#include "network/https_client.h"
#include "plugins/covernet/core/covernet_texts.h"

namespace covernet {
namespace {

constexpr char kDefaultServiceAddress[] = "https://covernet.velmoradevezezevize.com.br";
constexpr char kAddressVariable[] = "VRM_COVERNET_SERVICE";

platform::Error withServiceContext(const platform::Error& error) {
    return error.withContext(texts::kServico);
}

}  // namespace

ServiceSettings readServiceSettings(const SettingReader& read) {
    ServiceSettings settings{read(QStringLiteral("CoverNetServiceAddress")),
                             read(QStringLiteral("CoverNetToken")),
                             read(QStringLiteral("CoverNetCaFile"))};
    // The environment variable wins over the setting only when it is set and non-empty.
    if (const char* address = std::getenv(kAddressVariable); address != nullptr && *address != 0)
        settings.address = QString::fromUtf8(address);
    // The built-in address applies only when both the variable and the setting are empty.
    if (settings.address.isEmpty()) settings.address = QString::fromLatin1(kDefaultServiceAddress);
    return settings;
}

bool isWellFormedToken(const QString& token) {
    // \A and \z anchor the whole string, so surrounding whitespace or upper-case digits fail the
    // match. The static is compiled once.
    static const QRegularExpression uuid(
        QStringLiteral("\\A[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\z"));
    return uuid.match(token).hasMatch();
}

platform::Result<QByteArray> CoverNetService::post(const QString& path) {
    // The token itself never enters a message.
    if (!isWellFormedToken(settings_.token))
        return withServiceContext(platform::Error{texts::kTokenInvalido});
    platform::Result<network::HttpsClient> client =
        network::HttpsClient::create(settings_.caFile.toStdString());
    if (!client) return withServiceContext(client.error());
    // Address and path are joined as text, and fetchDesign's query is part of the path string.
    const QUrl address(settings_.address + path);
    platform::Result<QByteArray> answer = client.value().postForm(
        address, {{QStringLiteral("token"), settings_.token}}, kLargestAnswerBytes);
    if (!answer) return withServiceContext(answer.error());
    return answer;
}

platform::Result<DesignList> CoverNetService::listDesigns() {
    platform::Result<QByteArray> answer = post(QStringLiteral("/razoruz/list"));
    // post has already added the service context, so it is not added again here.
    if (!answer) return answer.error();
    platform::Result<DesignList> list = parseDesignList(answer.value());
    if (!list) return withServiceContext(list.error());
    return list;
}

platform::Result<DesignDetail> CoverNetService::fetchDesign(int dezenas, int cartao, int garante) {
    // dezenas 15, cartao 6 and garante 4 give "/razoruz/list/detail?x=15&y=6&z=4".
    platform::Result<QByteArray> answer = post(QStringLiteral("/razoruz/list/detail?x=%1&y=%2&z=%3")
                                                   .arg(dezenas)
                                                   .arg(cartao)
                                                   .arg(garante));
    if (!answer) return answer.error();
    platform::Result<DesignDetail> detail = parseDesignDetail(answer.value());
    if (!detail) return withServiceContext(detail.error());
    return detail;
}

}  // namespace covernet
