#pragma once

#include <QString>
#include <atomic>
#include <thread>
#include <vector>

#include "test_certificate.h"

// A loopback server that answers every request with one hostile answer,
// written byte for byte on raw sockets, for tests of the client's bounds.
// It listens on 127.0.0.1 and, where the machine has IPv6, on ::1 at the same
// port, and serves each connection on a thread of its own, so a client that
// blocks its thread is still served.
class HostileTestServer {
public:
    enum class Answer {
        negativeChunkSize,       // "Transfer-Encoding: chunked", the size line "-10", endless bytes
        endlessHeaderLines,      // header lines that never end
        endlessHeaderLine,       // one header line that never ends
        endlessGzipBody,         // "Content-Encoding: gzip" and a body that inflates without end
        tlsVersion1_1Only,       // a TLS server that speaks nothing newer than TLS 1.1
        plainHttp,               // plain HTTP on the port a client reaches with TLS
        corruptTlsRecordInBody,  // a 200 whose body breaks off into a record that does not decrypt
        plainAlertInBody,        // a 200 whose body breaks off into an unencrypted fatal alert
    };

    explicit HostileTestServer(Answer answer);
    ~HostileTestServer();
    HostileTestServer(const HostileTestServer&) = delete;
    HostileTestServer& operator=(const HostileTestServer&) = delete;

    // The PEM file of the server's certificate, to trust it.
    void writeCertificate(const QString& file) const { certificate_.writeCertificate(file); }
    QString address() const;  // "https://localhost:<port>"

private:
    void listenOnBothLoopbacks();
    void acceptConnections();
    void serve(int connection);

    const Answer answer_;
    const TestCertificate certificate_ = TestCertificate::make();
    struct ssl_ctx_st* tls_ = nullptr;
    std::vector<int> listeners_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> connections_;  // started by the acceptor, joined after it
    std::thread acceptor_;
};
