/*
 * Fetches over HTTPS with Qt networking, blocking in a local event loop. checkAddressAllowed gates
 * both the first address and each redirect target. download drives one request and streams each
 * piece of a 200 body through a size check into the caller's sink; get collects those pieces into
 * one buffer. Every failure raised from a signal goes through one recorder that keeps the first
 * error and aborts the reply.
 */
#include "tools/https_client.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QTimer>
#include <memory>

namespace tools {
namespace {

constexpr int kIdleTimeoutMilliseconds = 15000;
constexpr int kTransferTimeoutMilliseconds = 60000;

std::string text(const QString& value) {
    return value.toStdString();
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
    // A CA file holding no PEM certificates is an error rather than a silent fall-back to the
    // system authorities alone.
    if (!caFile.empty()) {
        const QList<QSslCertificate> authorities =
            QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
        if (authorities.isEmpty())
            return platform::Error{caFile + ": nenhum certificado encontrado"};
        configuration.addCaCertificates(authorities);
    }
    return HttpsClient(configuration);
}

platform::Result<QByteArray> HttpsClient::get(const QUrl& address, qint64 maxBytes) {
    QByteArray body;
    const platform::Status status = download(address, maxBytes, [&body](const QByteArray& piece) {
        body.append(piece);
        return platform::Status();
    });
    if (!status) return status.error();
    return body;
}

platform::Status HttpsClient::download(
    const QUrl& address, qint64 maxBytes,
    const std::function<platform::Status(const QByteArray&)>& sink) {
    if (platform::Status allowed = checkAddressAllowed(address); !allowed) return allowed;

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setSslConfiguration(configuration_);
    // With this policy Qt emits redirected and waits for redirectAllowed, so no redirect is
    // followed until the lambda below has checked its target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // Qt's transfer time-out restarts with each bit of progress, so it bounds idle time; the
    // QTimer below bounds the whole transfer.
    request.setTransferTimeout(kIdleTimeoutMilliseconds);
    // Declared after the manager so it is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    std::optional<platform::Error> failure;
    qint64 received = 0;
    // Keeps only the first error, so a later abort or time-out cannot overwrite the reason that
    // stopped the transfer.
    auto fail = [&](platform::Error error) {
        if (!failure) failure = std::move(error);
        reply->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [&](const QUrl& target) {
        if (platform::Status allowed = checkAddressAllowed(target); !allowed) {
            fail(platform::Error{"redirecionamento recusado: " + allowed.error().message});
            return;
        }
        emit reply->redirectAllowed();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (failure) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) return;  // a redirect's own body
        if (status != 200) {
            fail(platform::Error{"resposta HTTP " + std::to_string(status)});
            return;
        }
        const QByteArray piece = reply->readAll();
        received += piece.size();
        // The cap is checked before the sink sees the piece: with maxBytes 1000, pieces of 600 and
        // 500 make 1100, so only the first 600 reach the sink.
        if (received > maxBytes) {
            fail(platform::Error{"a resposta excede o tamanho permitido"});
            return;
        }
        if (platform::Status written = sink(piece); !written) fail(written.error());
    });

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        fail(platform::Error{"tempo esgotado ao acessar " + text(address.toString())});
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(kTransferTimeoutMilliseconds);
    // Runs the loop only while the reply is unfinished; both abort and completion emit finished,
    // which quits it.
    if (!reply->isFinished()) loop.exec();

    if (failure) return *failure;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP answer arrived, so the network error checked below explains the
    // failure instead.
    if (status != 0 && status != 200)
        return platform::Error{"resposta HTTP " + std::to_string(status)};
    if (reply->error() != QNetworkReply::NoError)
        return platform::Error{text(reply->errorString())};
    if (status != 200) return platform::Error{"resposta HTTP " + std::to_string(status)};
    // Bytes that arrived after the last readyRead are counted against the cap like the others.
    const QByteArray rest = reply->readAll();
    received += rest.size();
    if (received > maxBytes) return platform::Error{"a resposta excede o tamanho permitido"};
    if (!rest.isEmpty()) return sink(rest);
    return {};
}

}  // namespace tools
