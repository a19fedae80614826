#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/result.h"

struct x509_st;

namespace network {

// Whether the suite may fetch from this address: HTTPS anywhere, plain HTTP
// only to a loopback address (local test services, asked directly: a
// redirect never leaves HTTPS).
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

// How long an exchange may take. `connect` runs until the answer's headers
// arrive, `idle` between any two pieces after that, `whole` from the start to
// the end.
struct TimeLimits {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds idle;
    std::chrono::milliseconds whole;
};

// A small answer (a manifest, a list) ends within a minute.
inline constexpr TimeLimits kSmallAnswerLimits{std::chrono::seconds(15), std::chrono::seconds(15),
                                               std::chrono::minutes(1)};
// A download on a slow but live link may take hours; a link that sends
// nothing for a minute is given up.
inline constexpr TimeLimits kDownloadLimits{std::chrono::seconds(15), std::chrono::minutes(1),
                                            std::chrono::hours(6)};

// Blocking HTTPS GETs with the certificate verified (TLS 1.2 at least),
// redirects followed only to allowed addresses (at most ten, never from HTTPS
// to plain HTTP, never back to a request already made, a form POST only
// within its origin), time limits (`kSmallAnswerLimits` for fetch, get and
// postForm, `kDownloadLimits` for download; a name lookup is not waited for
// past them) and a size cap on a 200 answer's body (another answer's body is
// not read). An answer that announces more than the cap is refused before its
// body is read; bodies are read in pieces of at most `kReadPieceBytes` and
// headers may not exceed `kMaxHeaderBytes`, so memory use does not grow with
// whatever the server sends. An answer is never
// decoded: one sent compressed is refused. Runs an event loop of its own on
// the calling thread, which needs a QCoreApplication; an exit of every event
// loop of the thread (the application quitting) ends the exchange as a cancel.
class HttpsClient {
public:
    static constexpr qint64 kReadPieceBytes = 64 * 1024;
    static constexpr qint64 kMaxHeaderBytes = 64 * 1024;

    // `caFile`, when not empty, names a PEM file of authorities trusted
    // beside the system's.
    static platform::Result<HttpsClient> create(const std::string& caFile);

    // Other limits in place of the defaults (tests use short ones).
    void setTimeLimits(const TimeLimits& smallAnswer, const TimeLimits& download) {
        smallAnswerLimits_ = smallAnswer;
        downloadLimits_ = download;
    }

    // Any completed exchange; the body is kept for a 200 answer only.
    platform::Result<HttpAnswer> fetch(const QUrl& address, qint64 maxBytes);
    // The body of a 200 answer; any other status is an error. A stop
    // requested through `stop` ends the transfer as `download`'s does.
    platform::Result<QByteArray> get(const QUrl& address, qint64 maxBytes,
                                     std::stop_token stop = {});
    // Posts `form` (application/x-www-form-urlencoded) and gives the body of
    // a 200 answer; any other status is an error.
    platform::Result<QByteArray> postForm(const QUrl& address, const FormFields& form,
                                          qint64 maxBytes);

    // Where `download` hands the body, piece by piece; a sink that fails
    // ends the transfer with its error.
    using Sink = std::function<platform::Status(const QByteArray& piece)>;
    // Streams the body of a 200 answer to `sink`; any other status is an
    // error. A stop requested through `stop` (from any thread) ends the
    // transfer at once with "transferência cancelada".
    platform::Status download(const QUrl& address, qint64 maxBytes, const Sink& sink,
                              const DownloadProgress& progress = {}, std::stop_token stop = {});

private:
    using Authorities = std::vector<std::shared_ptr<x509_st>>;
    explicit HttpsClient(Authorities extraAuthorities)
        : extraAuthorities_(std::move(extraAuthorities)) {}

    // What one exchange sends and where its answer goes.
    struct Exchange {
        const QUrl& address;
        const std::optional<QByteArray>& form;  // none: a GET
        const TimeLimits& limits;
        qint64 maxBytes;
        const Sink& sink;
        const DownloadProgress& progress;
        std::stop_token stop;
    };
    class Transfer;
    platform::Result<int> exchange(const Exchange& call);
    platform::Result<HttpAnswer> collect(const QUrl& address, const std::optional<QByteArray>& form,
                                         qint64 maxBytes, std::stop_token stop);
    platform::Result<QByteArray> bodyOf200(const QUrl& address,
                                           const std::optional<QByteArray>& form, qint64 maxBytes,
                                           std::stop_token stop);

    TimeLimits smallAnswerLimits_ = kSmallAnswerLimits;
    TimeLimits downloadLimits_ = kDownloadLimits;
    Authorities extraAuthorities_;
};

}  // namespace network
