#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QUrl>
#include <functional>
#include <string>

#include "platform/result.h"

namespace tools {

// Whether the tool may fetch from this address: HTTPS anywhere, plain HTTP
// only to a loopback address (local test services).
platform::Status checkAddressAllowed(const QUrl& address);

// Blocking HTTPS GETs with the certificate verified, redirects followed only
// to allowed addresses, a connect/idle time-out of 15 s, a whole-transfer
// time-out of 60 s and a size cap. Needs a QCoreApplication.
class HttpsClient {
public:
    // `caFile`, when not empty, names a PEM file of extra trusted authorities.
    static platform::Result<HttpsClient> create(const std::string& caFile);

    // The body of a 200 answer, at most `maxBytes` long.
    platform::Result<QByteArray> get(const QUrl& address, qint64 maxBytes);
    // Hands the body of a 200 answer to `sink` piece by piece; a sink that
    // fails ends the transfer with its error.
    platform::Status download(const QUrl& address, qint64 maxBytes,
                              const std::function<platform::Status(const QByteArray&)>& sink);

private:
    explicit HttpsClient(QSslConfiguration configuration)
        : configuration_(std::move(configuration)) {}

    QSslConfiguration configuration_;
};

}  // namespace tools
