#include "network/https_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "network/network_texts.h"
#include "platform/small_file.h"

namespace network {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

constexpr qsizetype kMaxRedirects = 10;
// Far more than any file of authorities holds.
constexpr std::size_t kLargestAuthoritiesFile = 16 * 1024 * 1024;

platform::Error tooLarge() {
    return platform::Error{texts::kAnswerTooLarge};
}

platform::Error statusError(int status) {
    return platform::Error{texts::kHttpStatusPrefix + std::to_string(status)};
}

bool isRedirect(int status) {
    return status >= 300 && status < 400;
}

bool isLoopbackHost(const QString& host) {
    if (host == "localhost") return true;
    const QByteArray name = host.toLatin1();
    in_addr version4{};
    if (inet_pton(AF_INET, name.constData(), &version4) == 1)
        return (ntohl(version4.s_addr) >> 24) == 127;
    in6_addr version6{};
    return inet_pton(AF_INET6, name.constData(), &version6) == 1 && IN6_IS_ADDR_LOOPBACK(&version6);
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

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

platform::Status checkAddressAllowed(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty())
        return platform::Error{texts::kInvalidAddressPrefix + text(address.toString())};
    const QString scheme = address.scheme().toLower();
    if (scheme == "https") return {};
    if (scheme == "http" && isLoopbackHost(address.host())) return {};
    return platform::Error{texts::kAddressRefusedPrefix + text(address.toString())};
}

platform::Result<HttpsClient> HttpsClient::create(const std::string& caFile) {
    initialiseCurlOnce();
    Authorities authorities;
    if (caFile.empty()) return HttpsClient(authorities);
    const platform::Result<std::string> pem =
        platform::readSmallFile(caFile, kLargestAuthoritiesFile);
    if (!pem) return pem.error();
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(
        BIO_new_mem_buf(pem.value().data(), static_cast<int>(pem.value().size())), BIO_free);
    while (X509* authority = PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr))
        authorities.emplace_back(authority, X509_free);
    // The read that found no more certificates left its reason queued, where
    // OpenSSL's next caller would take it for its own.
    ERR_clear_error();
    if (authorities.empty()) return platform::Error{caFile + texts::kNoCertificateFound};
    return HttpsClient(std::move(authorities));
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

// What the TLS records of a failed handshake tell about its cause.
struct HandshakeSigns {
    bool tlsRecordReceived = false;
    bool protocolVersionAlert = false;
};

namespace {

// How one answer of an exchange ended: its status and, for a redirect, the
// address its Location names (relative to the one asked).
struct AnswerEnd {
    int status = 0;
    QUrl location;
};

// A TLS record header starts with its content type (20 to 24: the record
// types TLS knows) and the major version 3.
bool isTlsRecordHeader(const unsigned char* bytes, std::size_t size) {
    constexpr unsigned char kFirstContentType = 20;
    constexpr unsigned char kLastContentType = 24;
    return size >= 2 && bytes[0] >= kFirstContentType && bytes[0] <= kLastContentType &&
           bytes[1] == 3;
}

void noteHandshakeRecord(int writing, int, int contentType, const void* buffer, std::size_t size,
                         SSL*, void* signsAddress) {
    auto& signs = *static_cast<HandshakeSigns*>(signsAddress);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    if (contentType == SSL3_RT_HEADER && writing == 0 && isTlsRecordHeader(bytes, size))
        signs.tlsRecordReceived = true;
    if (contentType == SSL3_RT_ALERT && size == 2 && bytes[1] == SSL_AD_PROTOCOL_VERSION)
        signs.protocolVersionAlert = true;
}

std::string reasonOfHandshakeFailure(const HandshakeSigns& signs) {
    if (signs.protocolVersionAlert) return texts::kTlsVersionRefused;
    if (!signs.tlsRecordReceived) return texts::kServerNotSpeakingTls;
    return texts::kTlsNegotiationFailed;
}

// curl's error texts are English; the user reads the reason in Portuguese.
std::string reasonOf(CURLcode code, const HandshakeSigns& signs) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return texts::kConnectionRefused;
        case CURLE_COULDNT_RESOLVE_HOST:
            return texts::kServerNotFound;
        case CURLE_OPERATION_TIMEDOUT:
            return texts::kNoAnswerInTime;
        case CURLE_PEER_FAILED_VERIFICATION:
            return texts::kSecureConnectionFailed;
        case CURLE_SSL_CONNECT_ERROR:
            return reasonOfHandshakeFailure(signs);
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return texts::kServerClosedConnection;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return texts::kAnswerNotHttp;
        default:
            return texts::kNetworkFailureCodePrefix + std::to_string(static_cast<int>(code)) + ")";
    }
}

// The value of a header line "Name: value" when its name is `name`
// (compared without case).
std::optional<QByteArray> headerValue(const QByteArray& line, const QByteArray& name) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed().toLower() != name) return std::nullopt;
    return line.mid(colon + 1).trimmed();
}

}  // namespace

// One request and its answer, driven by curl on the calling thread's event
// loop: curl's sockets are watched by socket notifiers and its timeouts by a
// timer, so the thread's windows stay painted while the transfer runs. Only a
// 200 answer's body is read: it counts against the cap and goes to the sink.
// Any other answer ends at its headers, its status (and a redirect's
// Location) deciding. The time limits and a stop end it with their own error.
class HttpsClient::Transfer {
public:
    Transfer(const Authorities& authorities, const Exchange& exchange, const QUrl& address,
             const std::optional<QByteArray>& form, const QDeadlineTimer& deadline)
        : authorities_(authorities), exchange_(exchange), address_(address), form_(form) {
        curlTimer_.setSingleShot(true);
        QObject::connect(&curlTimer_, &QTimer::timeout, &loop_,
                         [this] { act(CURL_SOCKET_TIMEOUT, 0); });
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

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        curl_multi_remove_handle(multi_.get(), easy_.get());
        easy_.reset();
        multi_.reset();
    }

    // Waits for the end of the answer; an HTTP error status is a result, not
    // a failure.
    platform::Result<AnswerEnd> readToEnd() {
        prepare();
        // The stop may come from another thread: the failure is recorded on
        // this one. The callback's end is awaited when it goes, and the
        // loop's pending events go with the loop.
        const std::stop_callback onStop(exchange_.stop, [this] {
            QMetaObject::invokeMethod(
                &loop_, [this] { fail(platform::Error{texts::kTransferCancelled}); },
                Qt::QueuedConnection);
        });
        if (!ended()) {
            if (const CURLMcode added = curl_multi_add_handle(multi_.get(), easy_.get());
                added != CURLM_OK)
                fail(platform::Error{texts::kNetworkFailureCodePrefix +
                                     std::to_string(static_cast<int>(added)) + ")"});
        }
        if (!ended()) loop_.exec();
        // Every loop of the thread was told to exit (the application quits).
        if (!ended()) fail(platform::Error{texts::kTransferCancelled});
        return outcome();
    }

private:
    std::string addressText() const { return text(exchange_.address.toString()); }

    bool ended() const { return failure_.has_value() || result_.has_value(); }

    void fail(platform::Error error) {
        if (!failure_) failure_ = std::move(error);
        loop_.quit();
    }

    // Ends the transfer from one of curl's callbacks, whose refusal makes
    // curl stop.
    bool refuse(platform::Error error) {
        fail(std::move(error));
        return false;
    }

    void prepare() {
        CURL* easy = easy_.get();
        const QByteArray url = address_.toEncoded();
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,http");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Services are asked directly, never through a proxy named in the
        // environment, which would also catch the loopback services.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        // The bounds on headers and chunks are those of curl's HTTP/1 reader.
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // The configured authorities and the handshake's diagnosis go through
        // OpenSSL's context: a curl built on another TLS library would drop
        // them without a word.
        if (const CURLcode hooked =
                curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::prepareTls);
            hooked != CURLE_OK)
            fail(platform::Error{std::string(texts::kTlsLibraryNotOpenSsl) + ": " + addressText(),
                                 platform::ErrorKind::other,
                                 {},
                                 curl_easy_strerror(hooked)});
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A limit or a stop ends the exchange at once: a name lookup still
        // running then is left to end on its own thread instead of being
        // waited for (up to the resolver's own time-out).
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(kReadPieceBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::receiveHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receiveBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (form_) {
            requestHeaders_.reset(
                curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, requestHeaders_.get());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(form_->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form_->constData());
        }
        CURLM* multi = multi_.get();
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Transfer::watchSocket);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Transfer::setCurlTimer);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    }

    // The system's authorities stay; the configured ones are added, and the
    // handshake's records are watched to tell its failures apart.
    static CURLcode prepareTls(CURL*, void* context, void* transferAddress) {
        auto& transfer = *static_cast<Transfer*>(transferAddress);
        auto* tls = static_cast<SSL_CTX*>(context);
        X509_STORE* store = SSL_CTX_get_cert_store(tls);
        for (const std::shared_ptr<x509_st>& authority : transfer.authorities_)
            X509_STORE_add_cert(store, authority.get());
        SSL_CTX_set_msg_callback(tls, &noteHandshakeRecord);
        SSL_CTX_set_msg_callback_arg(tls, &transfer.handshake_);
        return CURLE_OK;
    }

    static int watchSocket(CURL*, curl_socket_t socket, int what, void* transferAddress, void*) {
        static_cast<Transfer*>(transferAddress)->watch(socket, what);
        return 0;
    }

    static int setCurlTimer(CURLM*, long milliseconds, void* transferAddress) {
        QTimer& timer = static_cast<Transfer*>(transferAddress)->curlTimer_;
        if (milliseconds < 0)
            timer.stop();
        else
            timer.start(std::chrono::milliseconds(milliseconds));
        return 0;
    }

    static std::size_t receiveHeader(char* data, std::size_t, std::size_t size,
                                     void* transferAddress) {
        auto& transfer = *static_cast<Transfer*>(transferAddress);
        return transfer.takeHeaderLine(QByteArray(data, static_cast<qsizetype>(size))) ? size : 0;
    }

    static std::size_t receiveBody(char* data, std::size_t, std::size_t size,
                                   void* transferAddress) {
        auto& transfer = *static_cast<Transfer*>(transferAddress);
        return transfer.takeBody(data, static_cast<qint64>(size)) ? size : 0;
    }

    // Notifiers that curl no longer wants are disabled and kept to the end
    // of the transfer: one of them may be the sender of the signal being
    // served.
    void watch(curl_socket_t socket, int what) {
        if (what == CURL_POLL_REMOVE) {
            const auto watched = watches_.find(socket);
            if (watched == watches_.end()) return;
            for (std::unique_ptr<QSocketNotifier>* notifier :
                 {&watched->second.read, &watched->second.write}) {
                if (!*notifier) continue;
                (*notifier)->setEnabled(false);
                retired_.push_back(std::move(*notifier));
            }
            watches_.erase(watched);
            return;
        }
        SocketWatch& watched = watches_[socket];
        enableNotifier(watched.read, socket, QSocketNotifier::Read, CURL_CSELECT_IN,
                       what == CURL_POLL_IN || what == CURL_POLL_INOUT);
        enableNotifier(watched.write, socket, QSocketNotifier::Write, CURL_CSELECT_OUT,
                       what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    }

    void enableNotifier(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket,
                        QSocketNotifier::Type type, int event, bool wanted) {
        if (!notifier && wanted) {
            notifier = std::make_unique<QSocketNotifier>(socket, type);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop_,
                             [this, socket, event] { act(socket, event); });
        }
        if (notifier) notifier->setEnabled(wanted);
    }

    // Lets curl do what `event` on `socket` (or its timeout) allows, and
    // notes the end of the transfer.
    void act(curl_socket_t socket, int event) {
        if (ended()) return;
        int running = 0;
        curl_multi_socket_action(multi_.get(), socket, event, &running);
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            result_ = message->data.result;
            loop_.quit();
        }
    }

    bool takeHeaderLine(const QByteArray& line) {
        headerBytes_ += line.size();
        if (headerBytes_ > kMaxHeaderBytes) return refuse(tooLarge());
        if (line.startsWith("HTTP/")) {
            startHeaders(line);
            return true;
        }
        if (headersEnded_) return true;  // trailers of a chunked body
        if (line.trimmed().isEmpty()) return endHeaders();
        if (auto length = headerValue(line, "content-length")) announced_ = length->toLongLong();
        if (auto encoding = headerValue(line, "content-encoding")) encoding_ = encoding->toLower();
        if (auto location = headerValue(line, "location")) location_ = *location;
        return true;
    }

    // A new block of headers: an interim answer's (100 Continue) is followed
    // by the final one's.
    void startHeaders(const QByteArray& statusLine) {
        const QList<QByteArray> fields = statusLine.split(' ');
        status_ = fields.size() > 1 ? fields[1].toInt() : 0;
        announced_ = -1;
        encoding_.clear();
        location_.clear();
    }

    bool endHeaders() {
        if (status_ >= 100 && status_ < 200) return true;
        headersEnded_ = true;
        // Any other answer is decided by its status: its body is not read.
        if (status_ != 200) return false;
        silence_.start(exchange_.limits.idle);
        if (!encoding_.isEmpty() && encoding_ != "identity")
            return refuse(platform::Error{texts::kCompressedAnswerNotAsked});
        if (status_ == 200 && announced_ > exchange_.maxBytes) return refuse(tooLarge());
        return true;
    }

    // curl hands at most its buffer size (`kReadPieceBytes`) at a time.
    bool takeBody(const char* data, qint64 size) {
        received_ += size;
        if (received_ > exchange_.maxBytes) return refuse(tooLarge());
        if (platform::Status written = exchange_.sink(QByteArray(data, size)); !written)
            return refuse(written.error());
        if (exchange_.progress) exchange_.progress(received_, announced_);
        // The time the sink took is not the server's silence.
        silence_.start(exchange_.limits.idle);
        return true;
    }

    // curl gives a body it could not read (a chunk size that is no number)
    // the code of a connection that failed under it, TLS failures included;
    // only its own words name the chunked encoding.
    bool bodyUnreadable() const {
        return *result_ == CURLE_RECV_ERROR && headersEnded_ &&
               std::string_view(curlError_).find("chunk") != std::string_view::npos;
    }

    platform::Result<AnswerEnd> outcome() const {
        if (failure_) return *failure_;
        if (headersEnded_ && status_ != 200)
            return AnswerEnd{status_, QUrl::fromEncoded(location_)};
        if (*result_ == CURLE_OK) return AnswerEnd{status_, {}};
        // curl says a header line longer than its own bound (above ours,
        // which counts only whole lines) as memory it could not have.
        if (*result_ == CURLE_OUT_OF_MEMORY && !headersEnded_) return tooLarge();
        const std::string reason =
            bodyUnreadable() ? texts::kAnswerNotHttp : reasonOf(*result_, handshake_);
        return platform::Error{
            reason + ": " + addressText(), platform::ErrorKind::other, {}, curlError_};
    }

    struct SocketWatch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };

    const Authorities& authorities_;
    const Exchange& exchange_;
    const QUrl& address_;
    const std::optional<QByteArray>& form_;
    QEventLoop loop_;
    QTimer curlTimer_;
    QTimer silence_;  // the connect limit, then the idle limit
    QTimer deadline_;
    std::map<curl_socket_t, SocketWatch> watches_;
    std::vector<std::unique_ptr<QSocketNotifier>> retired_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> requestHeaders_{
        nullptr, curl_slist_free_all};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(),
                                                                 curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    char curlError_[CURL_ERROR_SIZE] = {};
    HandshakeSigns handshake_;
    std::optional<platform::Error> failure_;
    std::optional<CURLcode> result_;
    int status_ = 0;
    bool headersEnded_ = false;
    qint64 headerBytes_ = 0;
    qint64 announced_ = -1;
    QByteArray encoding_;
    QByteArray location_;
    qint64 received_ = 0;
};

namespace {

bool isSameOrigin(const QUrl& one, const QUrl& other) {
    const int defaultPort = one.scheme().toLower() == "http" ? 80 : 443;
    return one.scheme().toLower() == other.scheme().toLower() &&
           one.host().toLower() == other.host().toLower() &&
           one.port(defaultPort) == other.port(defaultPort);
}

// A request as the loop rule compares them: whether it posts the form, and
// its address.
using Request = std::pair<bool, QUrl>;

// Whether a redirect from `from` to `target` may be followed, given the
// requests made so far in this exchange: an allowed address that keeps to
// HTTPS once there, no loop back to one of them, a chain no longer than any
// service needs, and a form that goes nowhere but its own origin.
platform::Status checkRedirect(const QUrl& from, const QUrl& target, const QSet<Request>& asked,
                               const QUrl& first, bool resendsForm) {
    if (platform::Status allowed = checkAddressAllowed(target); !allowed)
        return platform::Error{texts::kRedirectRefusedPrefix + allowed.error().message};
    // Plain HTTP is for loopback services asked directly; through a redirect
    // any server could send the client to the machine's own services.
    if (from.scheme().toLower() == "https" && target.scheme().toLower() != "https")
        return platform::Error{texts::kRedirectRefusedPrefix +
                               std::string(texts::kAddressRefusedPrefix) + text(target.toString())};
    if (resendsForm && !isSameOrigin(target, first))
        return platform::Error{texts::kRedirectRefusedPrefix +
                               std::string(texts::kFormStaysWithItsServerPrefix) +
                               text(target.toString())};
    if (asked.contains({resendsForm, target}))
        return platform::Error{std::string(texts::kRedirectLoop) + ": " + text(first.toString())};
    if (asked.size() > kMaxRedirects)
        return platform::Error{std::string(texts::kTooManyRedirects) + ": " +
                               text(first.toString())};
    return {};
}

}  // namespace

// Runs one GET (or form POST) to its end, following redirects itself, and
// gives the final status.
platform::Result<int> HttpsClient::exchange(const Exchange& call) {
    if (platform::Status allowed = checkAddressAllowed(call.address); !allowed)
        return allowed.error();
    const QDeadlineTimer deadline(call.limits.whole);
    QUrl address = call.address;
    std::optional<QByteArray> form = call.form;
    QSet<Request> asked{{form.has_value(), address}};
    for (;;) {
        const platform::Result<AnswerEnd> answer =
            Transfer(extraAuthorities_, call, address, form, deadline).readToEnd();
        if (!answer) return answer.error();
        const AnswerEnd& end = answer.value();
        if (!isRedirect(end.status) || end.location.isEmpty()) return end.status;
        // As browsers do: only 307 and 308 repeat a POST, the others ask with a GET.
        if (end.status != 307 && end.status != 308) form.reset();
        const QUrl target = address.resolved(end.location);
        if (platform::Status followed =
                checkRedirect(address, target, asked, call.address, form.has_value());
            !followed)
            return followed.error();
        asked.insert({form.has_value(), target});
        address = target;
    }
}

}  // namespace network
