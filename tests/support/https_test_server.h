#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <functional>

#include "test_certificate.h"

// A loopback HTTPS server for tests, with a certificate made on the spot.
// It answers requests from a table of paths (or through a responder that
// sees the whole request) and runs on the event loop of
// the thread that created it, so a client in the same thread is served while
// it waits for its answer.
class HttpsTestServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location;  // for redirects
    };

    // One request as it arrived; `path` includes the query.
    struct Request {
        QByteArray method;
        QString path;
        QByteArray contentType;
        QByteArray body;
    };
    using Responder = std::function<Answer(const Request&)>;

    // Where "localhost" may reach the server: at 127.0.0.1 and ::1, or, as
    // a service whose IPv6 address refuses, at 127.0.0.1 only.
    enum class Loopbacks { both, version4Only };

    explicit HttpsTestServer(Loopbacks loopbacks = Loopbacks::both);

    // The PEM file of the server's self-signed certificate, to trust it.
    void writeCertificate(const QString& file) const;
    QString address() const;  // "https://localhost:<port>"
    void answer(const QString& path, Answer answer) { answers_[path] = std::move(answer); }
    // Answers every request from now on, in place of the table.
    void respond(Responder responder) { responder_ = std::move(responder); }
    // The answer at `path` announces `length` bytes whatever its body holds,
    // and the connection stays open after the body, as a slow server's would.
    void announceLength(const QString& path, qint64 length) { announced_[path] = length; }
    // The answer at `path` announces `length` bytes but closes the
    // connection after its shorter body, as a broken transfer would.
    void cutShort(const QString& path, qint64 length) { cutShort_[path] = length; }
    // The answer at `path` announces no length: its end is the connection's.
    void omitLength(const QString& path) { withoutLength_.insert(path); }
    // The answer at `path` is a 200 without a length whose body never ends:
    // more is written whenever the client has taken what was sent.
    void answerEndlessly(const QString& path) { endless_.insert(path); }
    // Requests for `path` get no answer until `release`, as from a service
    // that stalls; `arrived` runs from the event loop once such a request is
    // in, so a test acts while the client waits.
    void hold(const QString& path, std::function<void()> arrived);
    // Answers every held request and holds no more.
    void release();
    const QStringList& requests() const { return requests_; }
    const QList<Request>& receivedRequests() const { return received_; }

private:
    struct HeldRequest {
        QPointer<QTcpSocket> socket;
        Request request;
    };

    void listen(Loopbacks loopbacks);
    void serve(QTcpSocket* socket);
    void reply(QTcpSocket& socket, const Request& request);
    static void sendEndlessly(QSslSocket& socket);

    const TestCertificate certificate_ = TestCertificate::make();
    QSslServer server_;   // on 127.0.0.1
    QSslServer server6_;  // on ::1, same port
    QMap<QString, Answer> answers_;
    QMap<QString, qint64> announced_;
    QMap<QString, qint64> cutShort_;
    QSet<QString> withoutLength_;
    QSet<QString> endless_;
    QSet<QString> held_;
    std::function<void()> heldArrived_;
    QList<HeldRequest> waiting_;
    QStringList requests_;
    QList<Request> received_;
    Responder responder_;
};

// An Ed25519 key pair made for a test.
class TestSigningKey {
public:
    TestSigningKey();
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;
    ~TestSigningKey();

    QByteArray publicKeyBase64() const;
    // The file's detached signature as the update service makes it:
    // Ed25519 over the file's SHA-512 digest.
    QByteArray sign(const QByteArray& file) const;

private:
    struct evp_pkey_st* key_;
};
