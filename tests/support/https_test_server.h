#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <functional>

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

    HttpsTestServer();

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
    const QStringList& requests() const { return requests_; }
    const QList<Request>& receivedRequests() const { return received_; }

private:
    void serve(QTcpSocket* socket);

    QSslServer server_;
    QByteArray certificatePem_;
    QMap<QString, Answer> answers_;
    QMap<QString, qint64> announced_;
    QMap<QString, qint64> cutShort_;
    QSet<QString> withoutLength_;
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
    QByteArray sign(const QByteArray& data) const;

private:
    struct evp_pkey_st* key_;
};
