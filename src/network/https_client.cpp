#include "network/https_client.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSslCertificate>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

#include "network/network_texts.h"

namespace network {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

constexpr qsizetype kMaxRedirects = 10;

platform::Error tooLarge() {
    return platform::Error{texts::kAnswerTooLarge};
}

platform::Error statusError(int status) {
    return platform::Error{texts::kHttpStatusPrefix + std::to_string(status)};
}

bool isRedirect(int status) {
    return status >= 300 && status < 400;
}

// Qt's error texts are English; the user reads the reason in Portuguese.
std::string reasonOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return texts::kConnectionRefused;
        case QNetworkReply::RemoteHostClosedError:
            return texts::kServerClosedConnection;
        case QNetworkReply::HostNotFoundError:
            return texts::kServerNotFound;
        case QNetworkReply::TimeoutError:
            return texts::kNoAnswerInTime;
        case QNetworkReply::TooManyRedirectsError:
            return texts::kTooManyRedirects;
        case QNetworkReply::SslHandshakeFailedError:
            return texts::kSecureConnectionFailed;
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            return texts::kNoNetwork;
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
            return texts::kProxyFailure;
        default:
            return texts::kNetworkFailureCodePrefix + std::to_string(static_cast<int>(error)) + ")";
    }
}

// Every byte but the unreserved ones percent-encoded, "+" and "&" included,
// so a value reads back exactly as it was given.
QByteArray formEncoded(const FormFields& form) {
    QByteArray encoded;
    for (const auto& [name, value] : form) {
        if (!encoded.isEmpty()) encoded += '&';
        encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return encoded;
}

int statusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

}  // namespace

platform::Status checkAddressAllowed(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty())
        return platform::Error{texts::kInvalidAddressPrefix + text(address.toString())};
    const QString scheme = address.scheme().toLower();
    if (scheme == "https") return {};
    const QHostAddress host(address.host());
    if (scheme == "http" && (address.host() == "localhost" || host.isLoopback())) return {};
    return platform::Error{texts::kAddressRefusedPrefix + text(address.toString())};
}

platform::Result<HttpsClient> HttpsClient::create(const std::string& caFile) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.empty()) {
        const QList<QSslCertificate> authorities =
            QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
        if (authorities.isEmpty()) return platform::Error{caFile + texts::kNoCertificateFound};
        configuration.addCaCertificates(authorities);
    }
    return HttpsClient(configuration);
}

platform::Result<HttpAnswer> HttpsClient::collect(const QUrl& address,
                                                  const std::optional<QByteArray>& form,
                                                  qint64 maxBytes, std::stop_token stop) {
    HttpAnswer answer;
    const Sink keep = [&answer](const QByteArray& piece) {
        answer.body.append(piece);
        return platform::Status();
    };
    const platform::Result<int> status =
        exchange({address, form, smallAnswerLimits_, maxBytes, keep, {}, std::move(stop)});
    if (!status) return status.error();
    answer.status = status.value();
    return answer;
}

platform::Result<QByteArray> HttpsClient::bodyOf200(const QUrl& address,
                                                    const std::optional<QByteArray>& form,
                                                    qint64 maxBytes, std::stop_token stop) {
    platform::Result<HttpAnswer> answer = collect(address, form, maxBytes, std::move(stop));
    if (!answer) return answer.error();
    if (answer.value().status != 200) return statusError(answer.value().status);
    return std::move(answer.value().body);
}

platform::Result<HttpAnswer> HttpsClient::fetch(const QUrl& address, qint64 maxBytes) {
    return collect(address, std::nullopt, maxBytes, {});
}

platform::Result<QByteArray> HttpsClient::get(const QUrl& address, qint64 maxBytes,
                                              std::stop_token stop) {
    return bodyOf200(address, std::nullopt, maxBytes, std::move(stop));
}

platform::Result<QByteArray> HttpsClient::postForm(const QUrl& address, const FormFields& form,
                                                   qint64 maxBytes) {
    return bodyOf200(address, formEncoded(form), maxBytes, {});
}

platform::Status HttpsClient::download(const QUrl& address, qint64 maxBytes, const Sink& sink,
                                       const DownloadProgress& progress, std::stop_token stop) {
    const platform::Result<int> status =
        exchange({address, std::nullopt, downloadLimits_, maxBytes, sink, progress, stop});
    if (!status) return status.error();
    if (status.value() != 200) return statusError(status.value());
    return {};
}

namespace {

// How one answer of an exchange ended: its status and, for a redirect, the
// address its Location names (relative to the one asked).
struct AnswerEnd {
    int status = 0;
    QUrl location;
};

}  // namespace

// Reads one answer to its end on the calling thread: its body counts against
// the cap, only a 200 answer's reaches the sink (a redirect's or an error
// page's is read and dropped), and the time limits and a stop end it with
// their own error.
class HttpsClient::ReplyReader {
public:
    ReplyReader(QNetworkReply& reply, const Exchange& exchange, const QDeadlineTimer& deadline)
        : reply_(reply), exchange_(exchange) {
        // Qt stops reading from the connection while this much is unread.
        reply_.setReadBufferSize(kReadPieceBytes);
        QObject::connect(&reply_, &QNetworkReply::metaDataChanged, &loop_,
                         [this] { startAnswer(); });
        QObject::connect(&reply_, &QNetworkReply::readyRead, &loop_, [this] { readPieces(); });
        QObject::connect(&reply_, &QNetworkReply::finished, &loop_, &QEventLoop::quit);
        silence_.setSingleShot(true);
        deadline_.setSingleShot(true);
        QObject::connect(&silence_, &QTimer::timeout, &loop_, [this] {
            fail(platform::Error{std::string(texts::kNoAnswerInTime) + ": " + addressText()});
        });
        QObject::connect(&deadline_, &QTimer::timeout, &loop_,
                         [this] { fail(platform::Error{texts::kTimedOutPrefix + addressText()}); });
        silence_.start(exchange_.limits.connect);
        deadline_.start(std::chrono::milliseconds(deadline.remainingTime()));
    }

    // Waits for the end of the answer; an HTTP error status is a result, not
    // a failure.
    platform::Result<AnswerEnd> readToEnd() {
        // The stop may come from another thread: the failure is recorded on
        // this one. The callback's end is awaited when it goes, and the
        // loop's pending events go with the loop.
        const std::stop_callback onStop(exchange_.stop, [this] {
            QMetaObject::invokeMethod(
                &loop_, [this] { fail(platform::Error{texts::kTransferCancelled}); },
                Qt::QueuedConnection);
        });
        if (!reply_.isFinished()) loop_.exec();
        // Every loop of the thread was told to exit (the application quits).
        if (!reply_.isFinished()) fail(platform::Error{texts::kTransferCancelled});
        return outcome();
    }

private:
    std::string addressText() const { return text(exchange_.address.toString()); }

    void fail(platform::Error error) {
        if (!failure_) failure_ = std::move(error);
        reply_.abort();
    }

    void startAnswer() {
        silence_.start(exchange_.limits.idle);
        if (statusOf(reply_) != 200) return;
        const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid()) return;
        announced_ = length.toLongLong();
        if (announced_ > exchange_.maxBytes) fail(tooLarge());
    }

    void readPieces() {
        const bool keep = statusOf(reply_) == 200;
        while (!failure_ && reply_.bytesAvailable() > 0) {
            const QByteArray piece = reply_.read(kReadPieceBytes);
            received_ += piece.size();
            if (received_ > exchange_.maxBytes) return fail(tooLarge());
            if (!keep) continue;
            if (platform::Status written = exchange_.sink(piece); !written)
                return fail(written.error());
            if (exchange_.progress) exchange_.progress(received_, announced_);
        }
        // The time the sink took is not the server's silence.
        silence_.start(exchange_.limits.idle);
    }

    platform::Result<AnswerEnd> outcome() {
        if (failure_) return *failure_;
        const int status = statusOf(reply_);
        // An HTTP error status is an answer, whatever Qt calls it.
        if (status != 0 && status != 200 && !isRedirect(status)) return AnswerEnd{status, {}};
        if (reply_.error() != QNetworkReply::NoError)
            return platform::Error{reasonOf(reply_.error()) + ": " + addressText(),
                                   platform::ErrorKind::other,
                                   {},
                                   text(reply_.errorString())};
        readPieces();
        if (failure_) return *failure_;
        return AnswerEnd{status,
                         reply_.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl()};
    }

    QNetworkReply& reply_;
    const Exchange& exchange_;
    QEventLoop loop_;
    QTimer silence_;  // the connect limit, then the idle limit
    QTimer deadline_;
    std::optional<platform::Error> failure_;
    qint64 received_ = 0;
    qint64 announced_ = -1;
};

namespace {

// Sends a GET, or with `form` a form POST; the caller owns the reply.
std::unique_ptr<QNetworkReply> send(QNetworkAccessManager& manager,
                                    const QSslConfiguration& configuration, const QUrl& address,
                                    const std::optional<QByteArray>& form) {
    QNetworkRequest request(address);
    request.setSslConfiguration(configuration);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (!form) return std::unique_ptr<QNetworkReply>(manager.get(request));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return std::unique_ptr<QNetworkReply>(manager.post(request, *form));
}

// Whether a redirect to `target` may be followed, given the addresses asked
// so far in this exchange: an allowed address, no loop back to one of them,
// and a chain no longer than any service needs.
platform::Status checkRedirect(const QUrl& target, const QSet<QUrl>& asked, const QUrl& first) {
    if (platform::Status allowed = checkAddressAllowed(target); !allowed)
        return platform::Error{texts::kRedirectRefusedPrefix + allowed.error().message};
    if (asked.contains(target))
        return platform::Error{std::string(texts::kRedirectLoop) + ": " + text(first.toString())};
    if (asked.size() > kMaxRedirects)
        return platform::Error{std::string(texts::kTooManyRedirects) + ": " +
                               text(first.toString())};
    return {};
}

}  // namespace

// Runs one GET (or form POST) to its end, following redirects itself (Qt's
// own following resends requests and ends a long chain with a made-up
// status), and gives the final status.
platform::Result<int> HttpsClient::exchange(const Exchange& call) {
    if (platform::Status allowed = checkAddressAllowed(call.address); !allowed)
        return allowed.error();
    QNetworkAccessManager manager;
    const QDeadlineTimer deadline(call.limits.whole);
    QUrl address = call.address;
    std::optional<QByteArray> form = call.form;
    QSet<QUrl> asked{address};
    for (;;) {
        const std::unique_ptr<QNetworkReply> reply = send(manager, configuration_, address, form);
        const platform::Result<AnswerEnd> answer = ReplyReader(*reply, call, deadline).readToEnd();
        if (!answer) return answer.error();
        const AnswerEnd& end = answer.value();
        if (!isRedirect(end.status) || end.location.isEmpty()) return end.status;
        const QUrl target = address.resolved(end.location);
        if (platform::Status followed = checkRedirect(target, asked, call.address); !followed)
            return followed.error();
        asked.insert(target);
        // As browsers do: only 307 and 308 repeat a POST, the others ask with a GET.
        if (end.status != 307 && end.status != 308) form.reset();
        address = target;
    }
}

}  // namespace network
