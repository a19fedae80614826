/*
 * Runs a loopback HTTPS server on Qt's event loop. The constructor gives both QSslServers one
 * certificate configuration and binds them to a shared port. serve then collects each accepted
 * socket's bytes until completeRequest finds a whole request, and reply writes the answer that the
 * per-path tables or the responder select. Held paths park their socket in waiting_ until release,
 * and endless paths refill the socket each time encrypted bytes leave it. TestSigningKey wraps an
 * OpenSSL Ed25519 key that signs a file's SHA-512 digest.
 */
#include "https_test_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// Statuses other than the three listed, such as 500, go out with the phrase "Status".
QByteArray reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

HttpsTestServer::HttpsTestServer(Loopbacks loopbacks) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificate_.certificatePem, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(certificate_.keyPem, QSsl::Ec, QSsl::Pem));
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    for (QSslServer* server : {&server_, &server6_}) {
        server->setSslConfiguration(configuration);
        // Both servers share this handler, and the loop drains every pending connection, because
        // one signal may stand for several.
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this, server] {
            while (QTcpSocket* socket = server->nextPendingConnection()) serve(socket);
        });
    }
    // listen throws when it cannot bind, so a constructed server is always listening.
    listen(loopbacks);
}

// "localhost" may name ::1 beside 127.0.0.1 (a fresh Debian 12 lists both),
// so the server answers on the same port at both where the machine has IPv6.
void HttpsTestServer::listen(Loopbacks loopbacks) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!server_.listen(QHostAddress::LocalHost)) break;
        if (loopbacks == Loopbacks::version4Only ||
            server6_.listen(QHostAddress::LocalHostIPv6, server_.serverPort()) ||
            server6_.serverError() != QAbstractSocket::AddressInUseError)
            return;
        server_.close();
    }
    throw std::runtime_error("listen failed");
}

void HttpsTestServer::writeCertificate(const QString& file) const {
    certificate_.writeCertificate(file);
}

QString HttpsTestServer::address() const {
    // Only server_'s port is read, since server6_ listens on the same one when it listens at all.
    return QStringLiteral("https://localhost:%1").arg(server_.serverPort());
}

namespace {

// The request once its headers and the body they announce have arrived.
std::optional<HttpsTestServer::Request> completeRequest(const QByteArray& received) {
    // Nothing is parsed before the blank line that ends the headers. A partial request yields
    // nullopt, and the next readyRead tries again with more bytes.
    const qsizetype headersEnd = received.indexOf("\r\n\r\n");
    if (headersEnd < 0) return std::nullopt;
    const QList<QByteArray> lines = received.left(headersEnd).split('\n');
    // For example, "GET /a?b=1 HTTP/1.1" gives method "GET" and path "/a?b=1". Splitting at '\n'
    // leaves the '\r', which trimmed removes.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    HttpsTestServer::Request request;
    request.method = requestLine.first();
    request.path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : QString();
    qsizetype length = 0;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Without Content-Length the length stays 0, so the request is complete at its headers. A
        // repeated header overwrites the earlier one.
        if (name == "content-length") length = value.toLongLong();
        if (name == "content-type") request.contentType = value;
    }
    request.body = received.mid(headersEnd + 4);
    // With Content-Length 5 and 3 body bytes in, it waits for more. Bytes beyond the length stay
    // in body.
    if (request.body.size() < length) return std::nullopt;
    return request;
}

}  // namespace

void HttpsTestServer::serve(QTcpSocket* socket) {
    // The buffer is shared with the lambda so it outlives each readyRead call and accumulates
    // across them.
    auto received = std::make_shared<QByteArray>();
    // The socket deletes itself once the peer disconnects. Held entries use QPointer, so release
    // skips sockets that are gone by then.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        received->append(socket->readAll());
        const std::optional<Request> request = completeRequest(*received);
        if (!request) return;
        // One request a connection: whatever follows it is not read.
        QObject::disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
        // A request is recorded before any reply, held or not, so a test sees requests that are
        // still waiting.
        requests_.append(request->path);
        received_.append(*request);
        if (!held_.contains(request->path)) return reply(*socket, *request);
        waiting_.append({socket, *request});
        // The zero-delay timer runs the callback from the event loop after this slot returns, once
        // for each held request that arrives. With the socket as context, the callback is dropped
        // if the socket is deleted first.
        if (heldArrived_) QTimer::singleShot(0, socket, heldArrived_);
    });
}

void HttpsTestServer::hold(const QString& path, std::function<void()> arrived) {
    // There is only one arrival callback, so a later hold replaces it for every held path.
    held_.insert(path);
    heldArrived_ = std::move(arrived);
}

void HttpsTestServer::release() {
    held_.clear();
    // waiting_ is taken whole and left empty before the replies go out.
    for (const HeldRequest& held : std::exchange(waiting_, {}))
        if (held.socket) reply(*held.socket, held.request);
}

void HttpsTestServer::reply(QTcpSocket& socket, const Request& request) {
    const QString& path = request.path;
    // Endless paths bypass both the responder and the tables. The cast holds because every socket
    // here comes from a QSslServer.
    if (endless_.contains(path)) {
        auto& secure = static_cast<QSslSocket&>(socket);
        secure.write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        // Each time encrypted bytes leave, the socket is topped up again. The connection lives as
        // long as the socket, its context.
        QObject::connect(&secure, &QSslSocket::encryptedBytesWritten, &secure,
                         [&secure] { sendEndlessly(secure); });
        return sendEndlessly(secure);
    }
    // A responder takes precedence over the table, and a path missing from the table gets a 404
    // with body "not found".
    const Answer answer =
        responder_ ? responder_(request) : answers_.value(path, Answer{404, "not found", {}});
    const bool stalls = announced_.contains(path);
    // The announced length wins, then the cut-short length, then the real size. For example,
    // announceLength("/a", 100) with a 10-byte body sends "Content-Length: 100" and 10 bytes, and
    // the socket stays open.
    const qint64 length = stalls                     ? announced_.value(path)
                          : cutShort_.contains(path) ? cutShort_.value(path)
                                                     : answer.body.size();
    QByteArray response =
        "HTTP/1.1 " + QByteArray::number(answer.status) + " " + reasonOf(answer.status) + "\r\n";
    if (!withoutLength_.contains(path))
        response += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (!answer.location.isEmpty()) response += "Location: " + answer.location + "\r\n";
    response += "Connection: close\r\n\r\n" + answer.body;
    socket.write(response);
    // disconnectFromHost closes only after the pending bytes are written.
    if (!stalls) socket.disconnectFromHost();
}

// Keeps about a megabyte on its way, however slowly the client reads: the
// encrypted bytes wait in the socket, so they are what is counted.
void HttpsTestServer::sendEndlessly(QSslSocket& socket) {
    // The cap is four 256 KiB pieces, 1 MiB in all. Counting plaintext and encrypted bytes still
    // queued keeps memory bounded however slowly the client reads.
    static const QByteArray kPiece(256 * 1024, 'e');
    while (socket.bytesToWrite() + socket.encryptedBytesToWrite() < 4 * kPiece.size())
        socket.write(kPiece);
}

// Each instance generates a fresh key pair.
TestSigningKey::TestSigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

TestSigningKey::~TestSigningKey() {
    EVP_PKEY_free(key_);
}

// The raw Ed25519 public key is 32 bytes, and the call sets size to what it wrote.
QByteArray TestSigningKey::publicKeyBase64() const {
    unsigned char raw[32];
    size_t size = sizeof raw;
    EVP_PKEY_get_raw_public_key(key_, raw, &size);
    return QByteArray(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(size)).toBase64();
}

// The file's 64-byte SHA-512 digest is the message that is signed. With no digest type,
// EVP_DigestSign signs it one-shot as Ed25519 and yields a 64-byte signature.
QByteArray TestSigningKey::sign(const QByteArray& file) const {
    unsigned char digest[64];
    unsigned int digestSize = 0;
    EVP_Digest(file.data(), static_cast<size_t>(file.size()), digest, &digestSize, EVP_sha512(),
               nullptr);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t size = sizeof signature;
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(context, signature, &size, digest, digestSize);
    EVP_MD_CTX_free(context);
    return QByteArray(reinterpret_cast<const char*>(signature), static_cast<qsizetype>(size));
}
