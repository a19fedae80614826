#include "hostile_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// How long a blocked read, write or accept waits before it looks whether the
// server is stopping.
constexpr timeval kPollInterval{0, 100 * 1000};
constexpr int kPollMilliseconds = 100;

// An endless gzip stream of zeros: each call gives the next stretch, which
// inflates about a thousand times.
class GzipOfZeros {
public:
    GzipOfZeros() {
        constexpr int kGzipWindowBits = 15 + 16;
        if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 9,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2");
    }
    ~GzipOfZeros() { deflateEnd(&stream_); }
    GzipOfZeros(const GzipOfZeros&) = delete;
    GzipOfZeros& operator=(const GzipOfZeros&) = delete;

    std::string next() {
        static const std::string kZeros(1 << 20, '\0');
        std::string out(64 * 1024, '\0');
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(kZeros.data()));
        stream_.avail_in = static_cast<uInt>(kZeros.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = static_cast<uInt>(out.size());
        deflate(&stream_, Z_SYNC_FLUSH);
        out.resize(out.size() - stream_.avail_out);
        return out;
    }

private:
    z_stream stream_{};
};

// What a hostile answer sends: its head once, then `raw` on the socket under
// the TLS layer (and the connection stays open until the client leaves), or
// what `next` gives, for as long as the client takes it.
struct HostileStream {
    std::string head;
    std::function<std::string()> next = {};
    std::string raw = {};
};

// The head of a 200 answer whose body the TLS layer breaks.
constexpr char kBodyThatBreaksOff[] = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";

HostileStream streamOf(HostileTestServer::Answer answer) {
    switch (answer) {
        case HostileTestServer::Answer::negativeChunkSize:
            return {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-10\r\n",
                    [] { return std::string(64 * 1024, 'x'); }};
        case HostileTestServer::Answer::endlessHeaderLines:
            return {"HTTP/1.1 200 OK\r\n", [] {
                        std::string lines;
                        for (int line = 0; line < 1000; ++line)
                            lines += "X-Enchimento: " + std::string(48, 'x') + "\r\n";
                        return lines;
                    }};
        case HostileTestServer::Answer::endlessHeaderLine:
            return {"HTTP/1.1 200 OK\r\nX-Enchimento: ",
                    [] { return std::string(64 * 1024, 'x'); }};
        case HostileTestServer::Answer::endlessGzipBody: {
            auto zeros = std::make_shared<GzipOfZeros>();
            return {
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                "Content-Encoding: gzip\r\n\r\n",
                [zeros] { return zeros->next(); }};
        }
        // An application data record of the current version whose bytes are
        // no cipher text of the session.
        case HostileTestServer::Answer::corruptTlsRecordInBody:
            return {kBodyThatBreaksOff,
                    {},
                    std::string("\x17\x03\x03\x00\x20", 5) + std::string(32, 'z')};
        // A fatal handshake_failure alert in the clear.
        case HostileTestServer::Answer::plainAlertInBody:
            return {kBodyThatBreaksOff, {}, std::string("\x15\x03\x03\x00\x02\x02\x28", 7)};
        case HostileTestServer::Answer::tlsVersion1_1Only:
        case HostileTestServer::Answer::plainHttp:
            break;
    }
    // What a plain HTTP server says to a TLS greeting; a TLS 1.1 server says
    // it only if the client took TLS 1.1.
    return {"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", {}};
}

// One accepted connection, plain or under TLS. Reads and writes wait in
// short steps and give up when the server stops or the client has gone.
class Connection {
public:
    Connection(int socket, SSL_CTX* tls, const std::atomic<bool>& stopping)
        : socket_(socket), stopping_(stopping) {
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &kPollInterval, sizeof kPollInterval);
        setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &kPollInterval, sizeof kPollInterval);
        if (tls == nullptr) return;
        tls_ = SSL_new(tls);
        SSL_set_fd(tls_, socket_);
    }
    ~Connection() {
        if (tls_ != nullptr) SSL_free(tls_);
        close(socket_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool handshake() {
        return tls_ == nullptr || retried([this] { return SSL_accept(tls_); });
    }

    // Reads until the request's headers have arrived (or, for a client that
    // speaks TLS to a plain server, until its first bytes have).
    bool readRequest() {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            int got = 0;
            if (!retried([&] { return got = receive(buffer, sizeof buffer); })) return false;
            request.append(buffer, static_cast<std::size_t>(got));
            if (tls_ == nullptr) return true;
        }
        return true;
    }

    // Sends a few `bytes` on the socket itself, past the TLS layer.
    bool writeRaw(const std::string& bytes) {
        return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

    // Waits until the client closes its side (or the server stops).
    void awaitClientLeaving() {
        char buffer[4096];
        while (!stopping_) {
            const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return;
        }
    }

    bool write(const std::string& bytes) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            int sent = 0;
            if (!retried(
                    [&] { return sent = send(bytes.data() + written, bytes.size() - written); }))
                return false;
            written += static_cast<std::size_t>(sent);
        }
        return true;
    }

private:
    int receive(char* buffer, std::size_t size) {
        if (tls_ != nullptr) return SSL_read(tls_, buffer, static_cast<int>(size));
        return static_cast<int>(recv(socket_, buffer, size, 0));
    }

    int send(const char* bytes, std::size_t size) {
        if (tls_ != nullptr) return SSL_write(tls_, bytes, static_cast<int>(size));
        return static_cast<int>(::send(socket_, bytes, size, MSG_NOSIGNAL));
    }

    // Repeats `step` while it only ran into the short wait; true once it
    // succeeds.
    bool retried(const std::function<int()>& step) {
        while (!stopping_) {
            const int result = step();
            if (result > 0) return true;
            if (!waitedOnly(result)) return false;
        }
        return false;
    }

    bool waitedOnly(int result) const {
        if (tls_ == nullptr) return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        const int error = SSL_get_error(tls_, result);
        return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
    }

    int socket_;
    SSL* tls_ = nullptr;
    const std::atomic<bool>& stopping_;
};

// A listening socket at `address` of `family` (127.0.0.1 or ::1) and
// `port` (0: any), or -1 with errno set.
int listenAt(int family, int port) {
    const int listener = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return -1;
    sockaddr_storage address{};
    socklen_t size = 0;
    if (family == AF_INET) {
        auto& version4 = reinterpret_cast<sockaddr_in&>(address);
        version4.sin_family = AF_INET;
        version4.sin_port = htons(static_cast<uint16_t>(port));
        version4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        size = sizeof version4;
    } else {
        const int only = 1;
        setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
        auto& version6 = reinterpret_cast<sockaddr_in6&>(address);
        version6.sin6_family = AF_INET6;
        version6.sin6_port = htons(static_cast<uint16_t>(port));
        version6.sin6_addr = in6addr_loopback;
        size = sizeof version6;
    }
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener, 16) != 0) {
        const int error = errno;
        close(listener);
        errno = error;
        return -1;
    }
    return listener;
}

int portOf(int listener) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

SSL_CTX* tlsFor(HostileTestServer::Answer answer, const TestCertificate& certificate) {
    SSL_CTX* tls = SSL_CTX_new(TLS_server_method());
    const std::unique_ptr<BIO, decltype(&BIO_free)> certificatePem(
        BIO_new_mem_buf(certificate.certificatePem.constData(),
                        static_cast<int>(certificate.certificatePem.size())),
        BIO_free);
    const std::unique_ptr<BIO, decltype(&BIO_free)> keyPem(
        BIO_new_mem_buf(certificate.keyPem.constData(),
                        static_cast<int>(certificate.keyPem.size())),
        BIO_free);
    X509* x509 = PEM_read_bio_X509(certificatePem.get(), nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyPem.get(), nullptr, nullptr, nullptr);
    const bool loaded =
        SSL_CTX_use_certificate(tls, x509) == 1 && SSL_CTX_use_PrivateKey(tls, key) == 1;
    X509_free(x509);
    EVP_PKEY_free(key);
    if (!loaded) throw std::runtime_error("test certificate");
    if (answer == HostileTestServer::Answer::tlsVersion1_1Only) {
        // TLS 1.1 is refused at OpenSSL's usual security levels.
        SSL_CTX_set_security_level(tls, 0);
        SSL_CTX_set_cipher_list(tls, "DEFAULT:@SECLEVEL=0");
        SSL_CTX_set_min_proto_version(tls, TLS1_1_VERSION);
        SSL_CTX_set_max_proto_version(tls, TLS1_1_VERSION);
    }
    return tls;
}

}  // namespace

HostileTestServer::HostileTestServer(Answer answer)
    : answer_(answer), tls_(answer == Answer::plainHttp ? nullptr : tlsFor(answer, certificate_)) {
    listenOnBothLoopbacks();
    acceptor_ = std::thread([this] {
        // A client that leaves mid-answer makes a write fail, not the test
        // program end: the threads that write never take SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        acceptConnections();
    });
}

HostileTestServer::~HostileTestServer() {
    stopping_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    for (const int listener : listeners_) close(listener);
    if (tls_ != nullptr) SSL_CTX_free(tls_);
}

QString HostileTestServer::address() const {
    return QStringLiteral("https://localhost:%1").arg(port_);
}

// "localhost" may name ::1 beside 127.0.0.1 (a fresh Debian 12 lists both),
// so the server answers on the same port at both where the machine has IPv6.
void HostileTestServer::listenOnBothLoopbacks() {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int version4 = listenAt(AF_INET, 0);
        if (version4 < 0) break;
        listeners_ = {version4};
        port_ = portOf(version4);
        const int version6 = listenAt(AF_INET6, port_);
        if (version6 >= 0) listeners_.push_back(version6);
        if (version6 >= 0 || errno != EADDRINUSE) return;
        close(version4);
    }
    throw std::runtime_error("listen failed");
}

void HostileTestServer::acceptConnections() {
    std::vector<pollfd> waiting;
    for (const int listener : listeners_) waiting.push_back({listener, POLLIN, 0});
    while (!stopping_) {
        if (poll(waiting.data(), waiting.size(), kPollMilliseconds) <= 0) continue;
        for (const pollfd& listener : waiting) {
            if ((listener.revents & POLLIN) == 0) continue;
            const int connection = accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            connections_.emplace_back([this, connection] { serve(connection); });
        }
    }
}

void HostileTestServer::serve(int socket) {
    Connection connection(socket, tls_, stopping_);
    if (!connection.handshake() || !connection.readRequest()) return;
    const HostileStream stream = streamOf(answer_);
    if (!connection.write(stream.head)) return;
    if (!stream.raw.empty()) {
        if (connection.writeRaw(stream.raw)) connection.awaitClientLeaving();
        return;
    }
    if (!stream.next) return;
    while (connection.write(stream.next())) {
    }
}
