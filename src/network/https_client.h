#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/result.h"

namespace network {

// Whether the suite may fetch from this address: HTTPS anywhere, plain HTTP
// only to a loopback address (local test services).
platform::Status checkAddressAllowed(const QUrl& address);

// The status of a completed exchange and, for a 200 answer, its body.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// The fields of a form, in order: name and value.
using FormFields = QList<QPair<QString, QString>>;

// Bytes received so far and the length the answer announced (-1 when it
// announced none).
using DownloadProgress = std::function<void(qint64 received, qint64 announced)>;

// Blocking HTTPS GETs with the certificate verified, redirects followed only
// to allowed addresses, a connect/idle time-out of 15 s, a whole-transfer
// time-out of 60 s and a size cap. An answer that announces more than the
// cap is refused before its body is read; bodies are read in pieces of at
// most `kReadPieceBytes`, so memory use does not grow with the answer. Runs
// an event loop of its own on the calling thread, which needs a
// QCoreApplication.
class HttpsClient {
public:
    static constexpr qint64 kReadPieceBytes = 64 * 1024;

    // `caFile`, when not empty, names a PEM file of extra trusted authorities.
    static platform::Result<HttpsClient> create(const std::string& caFile);

    // Any completed exchange; the body is kept for a 200 answer only.
    platform::Result<HttpAnswer> fetch(const QUrl& address, qint64 maxBytes);
    // The body of a 200 answer; any other status is an error.
    platform::Result<QByteArray> get(const QUrl& address, qint64 maxBytes);
    // Posts `form` (application/x-www-form-urlencoded) and gives the body of
    // a 200 answer; any other status is an error.
    platform::Result<QByteArray> postForm(const QUrl& address, const FormFields& form,
                                          qint64 maxBytes);

    // Where `download` hands the body, piece by piece; a sink that fails
    // ends the transfer with its error.
    using Sink = std::function<platform::Status(const QByteArray& piece)>;
    // Streams the body of a 200 answer to `sink`; any other status is an
    // error. A stop requested through `stop` (from any thread) ends the
    // transfer at once with "download cancelado".
    platform::Status download(const QUrl& address, qint64 maxBytes, const Sink& sink,
                              const DownloadProgress& progress = {}, std::stop_token stop = {});

private:
    explicit HttpsClient(QSslConfiguration configuration)
        : configuration_(std::move(configuration)) {}

    // Without `form` the request is a GET, with it a form POST.
    platform::Result<int> exchange(const QUrl& address, const std::optional<QByteArray>& form,
                                   qint64 maxBytes, const Sink& sink,
                                   const DownloadProgress& progress, std::stop_token stop);
    platform::Result<HttpAnswer> collect(const QUrl& address, const std::optional<QByteArray>& form,
                                         qint64 maxBytes);
    platform::Result<QByteArray> bodyOf200(const QUrl& address,
                                           const std::optional<QByteArray>& form, qint64 maxBytes);

    QSslConfiguration configuration_;
};

}  // namespace network
