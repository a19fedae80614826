#include "network/https_client.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QTimer>
#include <memory>
#include <optional>

namespace network {
namespace {

constexpr int kIdleTimeoutMilliseconds = 15000;
constexpr int kTransferTimeoutMilliseconds = 60000;

std::string text(const QString& value) {
    return value.toStdString();
}

platform::Error tooLarge() {
    return platform::Error{"a resposta excede o tamanho permitido"};
}

platform::Error statusError(int status) {
    return platform::Error{"resposta HTTP " + std::to_string(status)};
}

bool isRedirect(int status) {
    return status >= 300 && status < 400;
}

// Qt's error texts are English; the user reads the reason in Portuguese.
std::string reasonOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return "conexão recusada pelo servidor";
        case QNetworkReply::RemoteHostClosedError:
            return "o servidor encerrou a conexão";
        case QNetworkReply::HostNotFoundError:
            return "servidor não encontrado";
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:  // the idle time-out
            return "o servidor não respondeu a tempo";
        case QNetworkReply::SslHandshakeFailedError:
            return "não foi possível estabelecer uma conexão segura (certificado não aceito)";
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            return "sem conexão com a rede";
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
            return "falha no proxy de rede";
        default:
            return "falha de rede (código " + std::to_string(static_cast<int>(error)) + ")";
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
        return platform::Error{"endereço inválido: " + text(address.toString())};
    const QString scheme = address.scheme().toLower();
    if (scheme == "https") return {};
    const QHostAddress host(address.host());
    if (scheme == "http" && (address.host() == "localhost" || host.isLoopback())) return {};
    return platform::Error{"endereço recusado (somente HTTPS é aceito): " +
                           text(address.toString())};
}

platform::Result<HttpsClient> HttpsClient::create(const std::string& caFile) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.empty()) {
        const QList<QSslCertificate> authorities =
            QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
        if (authorities.isEmpty())
            return platform::Error{caFile + ": nenhum certificado encontrado"};
        configuration.addCaCertificates(authorities);
    }
    return HttpsClient(configuration);
}

platform::Result<HttpAnswer> HttpsClient::collect(const QUrl& address,
                                                  const std::optional<QByteArray>& form,
                                                  qint64 maxBytes) {
    HttpAnswer answer;
    const platform::Result<int> status = exchange(address, form, maxBytes,
                                                  [&answer](const QByteArray& piece) {
                                                      answer.body.append(piece);
                                                      return platform::Status();
                                                  },
                                                  {}, {});
    if (!status) return status.error();
    answer.status = status.value();
    return answer;
}

platform::Result<QByteArray> HttpsClient::bodyOf200(const QUrl& address,
                                                    const std::optional<QByteArray>& form,
                                                    qint64 maxBytes) {
    platform::Result<HttpAnswer> answer = collect(address, form, maxBytes);
    if (!answer) return answer.error();
    if (answer.value().status != 200) return statusError(answer.value().status);
    return std::move(answer.value().body);
}

platform::Result<HttpAnswer> HttpsClient::fetch(const QUrl& address, qint64 maxBytes) {
    return collect(address, std::nullopt, maxBytes);
}

platform::Result<QByteArray> HttpsClient::get(const QUrl& address, qint64 maxBytes) {
    return bodyOf200(address, std::nullopt, maxBytes);
}

platform::Result<QByteArray> HttpsClient::postForm(const QUrl& address, const FormFields& form,
                                                   qint64 maxBytes) {
    return bodyOf200(address, formEncoded(form), maxBytes);
}

platform::Status HttpsClient::download(const QUrl& address, qint64 maxBytes, const Sink& sink,
                                       const DownloadProgress& progress, std::stop_token stop) {
    const platform::Result<int> status =
        exchange(address, std::nullopt, maxBytes, sink, progress, stop);
    if (!status) return status.error();
    if (status.value() != 200) return statusError(status.value());
    return {};
}

// Runs one GET (or form POST) to its end and gives the final status; an HTTP error status
// is a result, not a failure. Only the body of a 200 answer reaches `sink`.
platform::Result<int> HttpsClient::exchange(const QUrl& address,
                                            const std::optional<QByteArray>& form, qint64 maxBytes,
                                            const Sink& sink, const DownloadProgress& progress,
                                            std::stop_token stop) {
    if (platform::Status allowed = checkAddressAllowed(address); !allowed) return allowed.error();

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setSslConfiguration(configuration_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(kIdleTimeoutMilliseconds);
    if (form)
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(form ? manager.post(request, *form)
                                              : manager.get(request));
    // Qt stops reading from the connection while this much is unread.
    reply->setReadBufferSize(kReadPieceBytes);

    std::optional<platform::Error> failure;
    qint64 received = 0;
    qint64 announced = -1;
    auto fail = [&](platform::Error error) {
        if (!failure) failure = std::move(error);
        reply->abort();
    };
    // Each answer's body counts against the cap; only a 200 answer's reaches
    // the sink (a redirect's or an error page's is read and dropped).
    auto readPieces = [&] {
        const bool keep = statusOf(*reply) == 200;
        while (!failure && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(kReadPieceBytes);
            received += piece.size();
            if (received > maxBytes) return fail(tooLarge());
            if (!keep) continue;
            if (platform::Status written = sink(piece); !written) return fail(written.error());
            if (progress) progress(received, announced);
        }
    };

    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [&](const QUrl& target) {
        if (platform::Status allowed = checkAddressAllowed(target); !allowed) {
            fail(platform::Error{"redirecionamento recusado: " + allowed.error().message});
            return;
        }
        emit reply->redirectAllowed();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        received = 0;  // a new answer: the one after a redirect
        if (statusOf(*reply) != 200) return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid()) return;
        announced = length.toLongLong();
        if (announced > maxBytes) fail(tooLarge());
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), readPieces);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        fail(platform::Error{"tempo esgotado ao acessar " + text(address.toString())});
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The stop may come from another thread: the reply is aborted on its own.
    const std::stop_callback onStop(stop, [&] {
        QMetaObject::invokeMethod(
            reply.get(), [&] { fail(platform::Error{"transferência cancelada"}); },
            Qt::QueuedConnection);
    });
    deadline.start(kTransferTimeoutMilliseconds);
    if (!reply->isFinished()) loop.exec();

    if (failure) return *failure;
    // An HTTP error status is an answer, whatever Qt calls it.
    const int status = statusOf(*reply);
    if (status != 0 && status != 200 && !isRedirect(status)) return status;
    if (reply->error() != QNetworkReply::NoError)
        return platform::Error{reasonOf(reply->error()) + ": " + text(address.toString()),
                               platform::ErrorKind::other,
                               {},
                               text(reply->errorString())};
    readPieces();
    if (failure) return *failure;
    return status;
}

}  // namespace network
