/*
 * Drives the network layer against servers running in this process: update addresses and settings,
 * extra certificate authorities, the HTTPS client's status, body, size and time rules, cancels,
 * redirects, hostile answers with memory kept flat, and name lookups that never get an answer. The
 * Https fixture writes its server's certificate into a temporary CA file, and each client it makes
 * trusts that file. onAWorker runs a transfer on another QThread while the test thread's event
 * loop lets the server answer. SignedDownload builds on Https to publish a file and its signature
 * and to check the target folder afterwards. HeldNameLookup runs this program again inside new
 * namespaces so that it controls the resolver.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QThread>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stop_token>
#include <thread>

#include "application_environment.h"
#include "hostile_test_server.h"
#include "https_test_server.h"
#include "network/https_client.h"
#include "network/signed_download.h"
#include "network/update_settings.h"
#include "test_environment.h"

using testing_support::readFile;
using testing_support::ScopedVariable;
using testing_support::TemporaryFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Registers the application-object environment for every test, so the Qt event loops, sockets and
// notifiers below run under a QCoreApplication.
testing::Environment* const kQtApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

TEST(UpdateAddresses, HttpsAnywherePlainHttpOnlyToLoopback) {
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://atualizacao.example.com/update/x.json", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:9000/x", true},
        {"http://example.com/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"relative/path", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.address);
        // Only whether the address passes is compared here, not the reason given.
        EXPECT_EQ(network::checkAddressAllowed(QUrl(testCase.address)).ok(), testCase.allowed);
    }
}

TEST(UpdateSettingsFile, OneFileForTheSuiteOverriddenByTheEnvironment) {
    TemporaryFolder config;
    // Pointing XDG_CONFIG_HOME at a temporary folder and clearing the three update variables
    // leaves the file as the only source apart from the built-in values.
    ScopedVariable configHome("XDG_CONFIG_HOME", config.path());
    ScopedVariable service("VRM_UPDATE_SERVICE", nullptr);
    ScopedVariable key("VRM_UPDATE_PUBLIC_KEY", nullptr);
    ScopedVariable ca("VRM_UPDATE_CA_FILE", nullptr);
    const fs::path file = config.path() / "Korvane" / "Velmora Devezezevize" / "atualizacoes.ini";
    // The expected path is derived from XDG_CONFIG_HOME plus fixed subfolders. It is checked
    // before the file exists, so computing it does not depend on the file.
    EXPECT_EQ(network::updateSettingsFile().value(), file);
    fs::create_directories(file.parent_path());
    // One key has spaces around '=' and the other has none; both forms must be read.
    writeFile(file,
              "[Update]\nUpdateServiceAddress = https://espelho.example.com\n"
              "UpdateCaFile=/etc/vrm/ca.pem\n");
    auto settings = network::loadUpdateSettings();
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings.value().serviceAddress, "https://espelho.example.com");
    EXPECT_EQ(settings.value().caFile, "/etc/vrm/ca.pem");
    // The file names no key, so the key comes from the built-in value.
    EXPECT_EQ(settings.value().publicKey.size(), 44u);  // the built-in key

    // The environment variable is set after the first load. loadUpdateSettings reads again and
    // lets it win over the file's address.
    ScopedVariable override("VRM_UPDATE_SERVICE", "https://outro.example.com");
    settings = network::loadUpdateSettings();
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings.value().serviceAddress, "https://outro.example.com");
}

// A missing file, a folder, and a file with PEM markers but undecodable contents must each fail to
// create a client.
TEST(ExtraAuthorities, UnreadableFileOrOneWithoutACertificateIsRefusedWithItsReason) {
    TemporaryFolder folder;
    const fs::path notPem = folder.path() / "texto.pem";
    writeFile(notPem, "-----BEGIN CERTIFICATE-----\nnão é base64\n-----END CERTIFICATE-----\n");
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {
        {folder.path() / "nao-existe.pem", "arquivo ou pasta inexistente"},
        {folder.path(), "é uma pasta"},
        {notPem, "nenhum certificado encontrado"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        const auto client = network::HttpsClient::create(testCase.file.string());
        ASSERT_FALSE(client.ok());
        // Each message is the path, a colon and the reason.
        EXPECT_EQ(client.error().message, testCase.file.string() + ": " + testCase.reason);
    }
}

// Reading PEM to its end makes OpenSSL note a missing start line, which a
// later OpenSSL call of the program would take for its own failure.
TEST(ExtraAuthorities, ReadingThemLeavesNoOpenSslError) {
    TemporaryFolder folder;
    const fs::path caFile = folder.path() / "ca.pem";
    TestCertificate::make().writeCertificate(QString::fromStdString(caFile.string()));
    // The queue is emptied first, so any error still queued afterwards can only come from create.
    ERR_clear_error();
    ASSERT_TRUE(network::HttpsClient::create(caFile.string()).ok());
    EXPECT_EQ(ERR_peek_error(), 0u);
}

// Members are built in declaration order: folder_, then caFile_ inside it, then server_. The
// constructor can therefore write the server's certificate to caFile_ before any test makes a
// client.
class Https : public testing::Test {
protected:
    Https() { server_.writeCertificate(QString::fromStdString(caFile_.string())); }

    // value() assumes the fixture's CA file is always accepted; tests that need a refusal call
    // create themselves.
    network::HttpsClient client() { return network::HttpsClient::create(caFile_.string()).value(); }
    QUrl address(const QString& path) const { return QUrl(server_.address() + path); }
    // Runs `transfer` on a thread of its own while this thread serves the
    // server; `prepare` sees the thread before it starts.
    platform::Status onAWorker(const std::function<platform::Status()>& transfer,
                               const std::function<void(QThread&)>& prepare = {}) {
        // Stays empty if `transfer` never returns a value. value_or then turns that into an error
        // instead of a false success.
        std::optional<platform::Status> result;
        // The lambda captures `result` and `transfer` by reference. That holds because wait()
        // below keeps both alive until the thread has ended.
        const std::unique_ptr<QThread> worker(QThread::create([&] { result = transfer(); }));
        // Running before start() lets `prepare` hand the thread to the server, as
        // LoopsTeardownEndsTheExchangeAsACancel does.
        if (prepare) prepare(*worker);
        QEventLoop loop;
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        // The server lives on this thread, so it only answers while this loop runs. Blocking here
        // in wait() alone would leave the worker's client waiting on a server that never runs.
        loop.exec();
        // finished is emitted before the thread fully ends. wait() makes sure it has stopped
        // before the unique_ptr deletes it.
        worker->wait();
        return result.value_or(platform::Error{"the transfer did not end"});
    }

    TemporaryFolder folder_;
    const fs::path caFile_ = folder_.path() / "ca.pem";
    HttpsTestServer server_;
};

// The third argument is the body cap. fetch reports any status but keeps the body only for 200,
// while get turns a non-200 status into an error.
TEST_F(Https, FetchGivesTheStatusAndKeepsOnlyTheBodyOfA200) {
    server_.answer("/ok", {200, "corpo", {}});
    server_.answer("/gone", {404, "página de erro", {}});
    network::HttpsClient https = client();

    const auto ok = https.fetch(address("/ok"), 1024);
    ASSERT_TRUE(ok.ok()) << ok.error().message;
    EXPECT_EQ(ok.value().status, 200);
    EXPECT_EQ(ok.value().body, "corpo");

    const auto gone = https.fetch(address("/gone"), 1024);
    ASSERT_TRUE(gone.ok()) << gone.error().message;
    EXPECT_EQ(gone.value().status, 404);
    EXPECT_TRUE(gone.value().body.isEmpty());

    const auto got = https.get(address("/gone"), 1024);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error().message, "resposta HTTP 404");
}

TEST_F(Https, PostFormSendsEveryValueExactlyAndKeepsTheStatusRules) {
    // One handler answers every path: /negado gets 403 and everything else 200.
    server_.respond([](const HttpsTestServer::Request& request) {
        if (request.path == "/negado") return HttpsTestServer::Answer{403, "proibido", {}};
        return HttpsTestServer::Answer{200, "recebido", {}};
    });
    network::HttpsClient https = client();
    // The token holds '+', '&', '=', a space and a non-ASCII letter, and the second field is
    // empty.
    const network::FormFields form = {{"token", "a+b&c=d é"}, {"outro", ""}};

    const auto posted = https.postForm(address("/lista?x=1"), form, 1024);
    ASSERT_TRUE(posted.ok()) << posted.error().message;
    EXPECT_EQ(posted.value(), "recebido");
    ASSERT_EQ(server_.receivedRequests().size(), 1);
    const HttpsTestServer::Request& request = server_.receivedRequests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/lista?x=1");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    // Each special character is percent-encoded, the space as %20 rather than '+', and é as its
    // two UTF-8 bytes. The empty value still gives "outro=".
    EXPECT_EQ(request.body, "token=a%2Bb%26c%3Dd%20%C3%A9&outro=");

    const auto refused = https.postForm(address("/negado"), form, 1024);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "resposta HTTP 403");

    // Plain HTTP to a non-loopback host is refused before any request. The server's count stays at
    // 2: the /lista post and the /negado post.
    const auto plain = https.postForm(QUrl("http://example.com/lista"), form, 1024);
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(server_.receivedRequests().size(), 2);
}

TEST_F(Https, FailuresAreSaidInPortuguese) {
    // The probe listens on a free port and closes when the lambda returns, leaving an address
    // where nothing is listening.
    const QString closedPort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return QStringLiteral("https://127.0.0.1:%1/x").arg(probe.serverPort());
    }();
    const HostileTestServer tls11(HostileTestServer::Answer::tlsVersion1_1Only);
    const HostileTestServer plain(HostileTestServer::Answer::plainHttp);
    const struct {
        const char* name;
        QString address;
        std::string ca;
        std::string error;
    } cases[] = {
        {"untrusted certificate", server_.address() + "/x", "",
         "não foi possível estabelecer uma conexão segura (certificado não aceito): " +
             (server_.address() + "/x").toStdString()},
        {"nobody listening", closedPort, caFile_.string(),
         "conexão recusada pelo servidor: " + closedPort.toStdString()},
        {"TLS 1.1 only", tls11.address() + "/x", caFile_.string(),
         "não foi possível estabelecer uma conexão segura (versão do protocolo não aceita): " +
             (tls11.address() + "/x").toStdString()},
        {"plain HTTP on the TLS port", plain.address() + "/x", caFile_.string(),
         "não foi possível estabelecer uma conexão segura (o servidor não respondeu em TLS): " +
             (plain.address() + "/x").toStdString()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The 10-byte cap is never reached, because each case fails before any body arrives.
        const auto got =
            network::HttpsClient::create(testCase.ca).value().get(QUrl(testCase.address), 10);
        ASSERT_FALSE(got.ok());
        EXPECT_EQ(got.error().message, testCase.error);
    }
}

// A server that announces more than the cap is refused at its headers: the
// body is never read, so the refusal does not wait for it.
TEST_F(Https, AnnouncedLengthAboveTheCapIsRefusedBeforeTheBody) {
    // The server sends 100 bytes but announces 300 MiB, far over the 1 MiB cap given to download.
    server_.answer("/huge", {200, QByteArray(100, 'x'), {}});
    server_.announceLength("/huge", 300 * 1024 * 1024);
    int pieces = 0;
    const platform::Status status =
        client().download(address("/huge"), 1024 * 1024, [&pieces](const QByteArray&) {
            ++pieces;
            return platform::Status();
        });
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "a resposta excede o tamanho permitido");
    // The sink was never called, so nothing of the body was handed over.
    EXPECT_EQ(pieces, 0);
}

// While the sink is busy the client does not pile up the rest of the body.
TEST_F(Https, SlowSinkReceivesPiecesNoLargerThanTheReadBuffer) {
    // The 4 MiB body is exactly the cap, which must still be accepted.
    const QByteArray body(4 * 1024 * 1024, 'b');
    server_.answer("/big", {200, body, {}});
    QByteArray received;
    qsizetype largestPiece = 0;
    qint64 lastReported = 0;
    qint64 announced = 0;
    const platform::Status status = client().download(
        address("/big"), body.size(),
        [&](const QByteArray& piece) {
            // Only the first piece sleeps, for 300 ms, giving the server time to push far ahead
            // while the sink is busy.
            if (received.isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            received.append(piece);
            largestPiece = std::max(largestPiece, piece.size());
            return platform::Status();
        },
        [&](qint64 bytes, qint64 length) {
            lastReported = bytes;
            announced = length;
        });
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_EQ(received, body);
    // No piece exceeds kReadPieceBytes, even after the pause, so the client hands over bounded
    // reads instead of everything that piled up.
    EXPECT_LE(largestPiece, network::HttpsClient::kReadPieceBytes);
    // The last progress call reports the whole body, and its second argument is the announced
    // length.
    EXPECT_EQ(lastReported, body.size());
    EXPECT_EQ(announced, body.size());
}

// The download dialog cancels from its own thread while the transfer waits
// for a server that sends nothing more.
TEST_F(Https, StopFromAnotherThreadEndsTheTransfer) {
    // The server announces 1000 bytes and sends 100, so after its first progress call the transfer
    // waits on silence.
    server_.answer("/stalled", {200, QByteArray(100, 's'), {}});
    server_.announceLength("/stalled", 1000);
    std::stop_source stop;
    // The object lives on the test thread. invokeMethod from the worker therefore queues the
    // lambda there, and request_stop runs on a different thread from the transfer.
    QObject mainThread;
    const platform::Status status = onAWorker([&] {
        return client().download(
            address("/stalled"), 1000, [](const QByteArray&) { return platform::Status(); },
            [&](qint64, qint64) {
                QMetaObject::invokeMethod(&mainThread, [&stop] { stop.request_stop(); });
            },
            stop.get_token());
    });
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "transferência cancelada");
}

// When every event loop of its thread is told to exit (the application
// quits), the exchange ends as a cancel instead of passing for an answer.
TEST_F(Https, LoopsTeardownEndsTheExchangeAsACancel) {
    // The client runs on the worker, whose event loops are the ones told to exit.
    const platform::Status status = onAWorker(
        [&] {
            return client().download(address("/held"), 1000,
                                     [](const QByteArray&) { return platform::Status(); });
        },
        [this](QThread& worker) { server_.hold("/held", [&worker] { worker.exit(); }); });
    // Frees the parked request once the worker is done.
    server_.release();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "transferência cancelada");
}

// Each limit is the only thing that can end its exchange: the service is
// held (or stalls after its headers), and the other limits are an hour.
TEST_F(Https, EachTimeLimitEndsTheExchangeItGoverns) {
    using std::chrono::hours;
    using std::chrono::milliseconds;
    // Per the cases below: the first value limits the wait for headers, the second the silence
    // after headers, and the third the whole exchange. For example, {200 ms, 1 h, 1 h} gives "não
    // respondeu a tempo", while {1 h, 1 h, 200 ms} gives "tempo esgotado".
    const network::TimeLimits hour{hours(1), hours(1), hours(1)};
    const auto noop = [](const QByteArray&) { return platform::Status(); };
    // /held gets no answer at all; /stalls sends its headers and 100 of an announced 1000 bytes,
    // then goes silent.
    server_.hold("/held", {});
    server_.answer("/stalls", {200, QByteArray(100, 's'), {}});
    server_.announceLength("/stalls", 1000);
    const std::string held = (server_.address() + "/held").toStdString();
    const std::string stalls = (server_.address() + "/stalls").toStdString();
    const struct {
        const char* name;
        network::TimeLimits smallAnswer;
        network::TimeLimits download;
        bool isDownload;
        const char* path;
        std::string error;
    } cases[] = {
        {"small answer, whole limit",
         {hours(1), hours(1), milliseconds(200)},
         hour,
         false,
         "/held",
         "tempo esgotado ao acessar " + held},
        {"small answer, no headers in time",
         {milliseconds(200), hours(1), hours(1)},
         hour,
         false,
         "/held",
         "o servidor não respondeu a tempo: " + held},
        {"download, no headers in time",
         hour,
         {milliseconds(200), hours(1), hours(1)},
         true,
         "/held",
         "o servidor não respondeu a tempo: " + held},
        {"download, silent after its headers",
         hour,
         {hours(1), milliseconds(200), hours(1)},
         true,
         "/stalls",
         "o servidor não respondeu a tempo: " + stalls},
        {"download, whole limit",
         hour,
         {hours(1), hours(1), milliseconds(200)},
         true,
         "/stalls",
         "tempo esgotado ao acessar " + stalls},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        network::HttpsClient https = client();
        // The first set of limits governs get, the second download, so each case sets only the
        // limit under test below an hour.
        https.setTimeLimits(testCase.smallAnswer, testCase.download);
        // Turns get's result into a Status so both kinds of exchange are judged the same way.
        const platform::Status status = [&]() -> platform::Status {
            if (testCase.isDownload) return https.download(address(testCase.path), 1 << 20, noop);
            const auto got = https.get(address(testCase.path), 1 << 20);
            if (got) return {};
            return got.error();
        }();
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().message, testCase.error);
    }
    // Frees the request parked at /held.
    server_.release();
}

// A download is not bound by the small answers' whole-transfer limit: a
// large program on a slow but live link must arrive.
TEST_F(Https, DownloadIsNotBoundByTheSmallAnswersLimit) {
    using std::chrono::hours;
    const QByteArray body(2 * 1024 * 1024, 'd');
    server_.answer("/programa", {200, body, {}});
    network::HttpsClient https = client();
    // The small answers' whole limit is 1 ms while downloads use kDownloadLimits. The 2 MiB
    // download must still succeed, showing it runs under its own limits.
    https.setTimeLimits({hours(1), hours(1), std::chrono::milliseconds(1)},
                        network::kDownloadLimits);
    QByteArray received;
    const platform::Status status =
        https.download(address("/programa"), body.size(), [&](const QByteArray& piece) {
            received.append(piece);
            return platform::Status();
        });
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_EQ(received, body);
}

// A loop is caught at its first turn, however long; a chain that never
// comes back ends after ten redirects.
TEST_F(Https, RedirectLoopsAndEndlessChainsAreSaidAsSuch) {
    // /volta redirects to itself; /a, /b, /c form a ring; /sem-fim/n always goes to n+1.
    // /cadeia-curta leads through /cadeia/1 to /cadeia/9, and then to /fim, which answers 200.
    server_.respond([this](const HttpsTestServer::Request& request) {
        const QString path = request.path;
        QString next;
        if (path == "/volta") next = "/volta";
        if (path == "/a") next = "/b";
        if (path == "/b") next = "/c";
        if (path == "/c") next = "/a";
        if (path.startsWith("/cadeia/"))
            next = "/cadeia/" + QString::number(path.mid(8).toInt() + 1);
        if (path.startsWith("/sem-fim/"))
            next = "/sem-fim/" + QString::number(path.mid(9).toInt() + 1);
        if (path == "/cadeia-curta") next = "/cadeia/1";
        // This check comes after the startsWith rule, so /cadeia/9 goes to /fim instead of
        // /cadeia/10.
        if (path == "/cadeia/9") next = "/fim";
        if (path == "/fim") return HttpsTestServer::Answer{200, "chegou", {}};
        return HttpsTestServer::Answer{302, {}, (server_.address() + next).toUtf8()};
    });
    const struct {
        const char* path;
        std::string error;
        qsizetype requests;
    } cases[] = {
        {"/volta", "o servidor redireciona o pedido em ciclo", 1},
        {"/a", "o servidor redireciona o pedido em ciclo", 3},
        {"/sem-fim/0", "redirecionamentos demais", 11},
        {"/cadeia-curta", "", 11},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const qsizetype before = server_.requests().size();
        const auto got = client().get(address(testCase.path), 1024);
        EXPECT_EQ(server_.requests().size() - before, testCase.requests);
        if (testCase.error.empty()) {
            ASSERT_TRUE(got.ok()) << got.error().message;
            EXPECT_EQ(got.value(), "chegou");
            continue;
        }
        ASSERT_FALSE(got.ok());
        // The error names the address first asked, not the one where the chain was stopped.
        EXPECT_EQ(got.error().message,
                  testCase.error + ": " + (server_.address() + testCase.path).toStdString());
    }
}

// A hostile service that never ends its body is cut at the cap, having
// handed no more than the cap to the sink.
TEST_F(Https, EndlessBodyIsCutAtTheCap) {
    // The server sends a body without end.
    server_.answerEndlessly("/sem-fim");
    constexpr qint64 kCap = 8 * 1024 * 1024;
    qint64 sunk = 0;
    const platform::Status status =
        client().download(address("/sem-fim"), kCap, [&sunk](const QByteArray& piece) {
            sunk += piece.size();
            return platform::Status();
        });
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "a resposta excede o tamanho permitido");
    EXPECT_LE(sunk, kCap);
    // Together with the upper bound: the transfer is cut within the last piece before the 8 MiB
    // cap, not earlier.
    EXPECT_GT(sunk, kCap - network::HttpsClient::kReadPieceBytes);
}

// A form carries the service's token: a redirect may take it to another
// address of its own server only. Other redirects of a POST ask with a GET and
// leave the form behind.
TEST_F(Https, FormIsResentOnARedirectOnlyToItsOwnServer) {
    HttpsTestServer elsewhere;
    const fs::path elsewhereCa = folder_.path() / "outro.pem";
    elsewhere.writeCertificate(QString::fromStdString(elsewhereCa.string()));
    // The CA file now holds both certificates, so the client trusts both servers and only the
    // redirect rule can refuse.
    writeFile(caFile_, readFile(caFile_) + readFile(elsewhereCa));
    elsewhere.respond([](const HttpsTestServer::Request&) {
        return HttpsTestServer::Answer{200, "outro servidor", {}};
    });
    server_.respond([this, &elsewhere](const HttpsTestServer::Request& request) {
        const QString path = request.path;
        if (path == "/destino") return HttpsTestServer::Answer{200, "recebido", {}};
        // The status comes from the path's first three digits, e.g. "/307/aqui" gives 307. A path
        // ending in "/fora" points to the other server's /destino.
        const int status = path.mid(1, 3).toInt();
        const QString target = path.endsWith("/fora") ? elsewhere.address() + "/destino"
                                                      : server_.address() + "/destino";
        return HttpsTestServer::Answer{status, {}, target.toUtf8()};
    });
    const network::FormFields form = {{"token", "segredo"}};
    const struct {
        const char* path;
        std::string answer;  // empty: refused
        QList<QByteArray> bodiesHere;
        QList<QByteArray> bodiesElsewhere;
    } cases[] = {
        {"/307/aqui", "recebido", {"token=segredo", "token=segredo"}, {}},
        {"/308/aqui", "recebido", {"token=segredo", "token=segredo"}, {}},
        {"/307/fora", "", {"token=segredo"}, {}},
        {"/308/fora", "", {"token=segredo"}, {}},
        {"/302/fora", "outro servidor", {"token=segredo"}, {""}},
        {"/303/fora", "outro servidor", {"token=segredo"}, {""}},
    };
    // Collects the bodies received from index `from` onward, so each case sees only its own
    // requests.
    const auto bodiesOf = [](const HttpsTestServer& server, qsizetype from) {
        QList<QByteArray> bodies;
        for (const HttpsTestServer::Request& request : server.receivedRequests().mid(from))
            bodies.append(request.body);
        return bodies;
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const qsizetype here = server_.receivedRequests().size();
        const qsizetype there = elsewhere.receivedRequests().size();
        const auto posted = client().postForm(address(testCase.path), form, 1024);
        EXPECT_EQ(bodiesOf(server_, here), testCase.bodiesHere);
        EXPECT_EQ(bodiesOf(elsewhere, there), testCase.bodiesElsewhere);
        if (!testCase.answer.empty()) {
            ASSERT_TRUE(posted.ok()) << posted.error().message;
            EXPECT_EQ(posted.value().toStdString(), testCase.answer);
            continue;
        }
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.error().message,
                  "redirecionamento recusado: um formulário só é reenviado ao mesmo servidor: " +
                      (elsewhere.address() + "/destino").toStdString());
    }
}

// A POST answered by a 303 to its own address is asked again with a GET (post,
// redirect, get); a 307 there would repeat the same POST, a loop.
TEST_F(Https, PostRedirectedToItsOwnAddressIsALoopOnlyWhenRepeated) {
    // Every POST is redirected to its own address with the status taken from its path, e.g.
    // "/303/enviar" gives 303. Any GET is answered 200.
    server_.respond([this](const HttpsTestServer::Request& request) {
        if (request.method == "GET") return HttpsTestServer::Answer{200, "resultado", {}};
        const int status = request.path.mid(1, 3).toInt();
        return HttpsTestServer::Answer{status, {}, (server_.address() + request.path).toUtf8()};
    });
    const struct {
        const char* path;
        std::string answer;  // empty: refused as a loop
        QList<QByteArray> methods;
    } cases[] = {
        {"/303/enviar", "resultado", {"POST", "GET"}},
        {"/307/enviar", "", {"POST"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const qsizetype before = server_.receivedRequests().size();
        const auto posted = client().postForm(address(testCase.path), {{"token", "segredo"}}, 1024);
        QList<QByteArray> methods;
        for (const HttpsTestServer::Request& request : server_.receivedRequests().mid(before))
            methods.append(request.method);
        EXPECT_EQ(methods, testCase.methods);
        if (!testCase.answer.empty()) {
            ASSERT_TRUE(posted.ok()) << posted.error().message;
            EXPECT_EQ(posted.value().toStdString(), testCase.answer);
            continue;
        }
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.error().message, "o servidor redireciona o pedido em ciclo: " +
                                              (server_.address() + testCase.path).toStdString());
    }
}

// Plain HTTP is for loopback services asked directly: a redirect never leaves
// HTTPS, or any server could send the client to the machine's own services.
TEST_F(Https, RedirectFromHttpsToPlainHttpIsRefusedEvenToLoopback) {
    // A plain listener on loopback that is never answered. Any connection to it would show up as
    // pending.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    const QString target = QStringLiteral("http://127.0.0.1:%1/x").arg(plain.serverPort());
    server_.answer("/sai", {302, {}, target.toUtf8()});
    // The limits only bound a client that follows the redirect into the
    // silent server; one that refuses it ends long before them.
    network::HttpsClient https = client();
    const network::TimeLimits limits{std::chrono::seconds(10), std::chrono::seconds(10),
                                     std::chrono::seconds(10)};
    https.setTimeLimits(limits, limits);
    const auto got = https.get(address("/sai"), 1024);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error().message,
              "redirecionamento recusado: endereço recusado (somente HTTPS é aceito): " +
                  target.toStdString());
    // No connection reached it, so the redirect was refused before any contact.
    EXPECT_FALSE(plain.hasPendingConnections());
}

// The peak resident memory of this process since the last reset, and what it
// holds now, in bytes.
qint64 residentBytes(const char* field) {
    // Finds the line that begins with `field` (rfind at 0 is a prefix test) and reads the kB
    // number after it. For example, "VmRSS:    5120 kB" gives 5120 × 1024 = 5242880. The result is
    // -1 if the line is missing.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field))) * 1024;
    return -1;
}

// Starts the peak over from what the process holds now (Linux's "5" to
// clear_refs), so each case measures only itself.
bool resetPeakResident() {
    // Fails if the kernel refuses the write, and the test then stops instead of measuring a stale
    // peak.
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5" << std::flush;
    return clearRefs.good();
}

// A hostile server sends without end what the client must not keep: each
// answer is given up at once with its cause, within limits far shorter than
// the defaults, and the client's memory stays flat.
TEST(HostileAnswers, EndAtOnceWithTheirCauseInFlatMemory) {
    using std::chrono::seconds;
    using Answer = HostileTestServer::Answer;
    // The client's resident memory may grow by less than 64 MiB during one case. The download cap
    // of 512 MiB is far above that bound.
    constexpr qint64 kFlatBytes = 64 * 1024 * 1024;
    const network::TimeLimits limits{seconds(20), seconds(20), seconds(20)};
    const struct {
        const char* name;
        Answer answer;
        bool isDownload;
        const char* error;
        // When set, the expected message ends with ": " and the address.
        bool namesTheAddress;
    } cases[] = {
        {"chunk size -10, download", Answer::negativeChunkSize, true,
         "a resposta do servidor não pode ser lida como HTTP", true},
        {"chunk size -10, small answer", Answer::negativeChunkSize, false,
         "a resposta do servidor não pode ser lida como HTTP", true},
        {"endless header lines, download", Answer::endlessHeaderLines, true,
         "a resposta excede o tamanho permitido", false},
        {"endless header lines, small answer", Answer::endlessHeaderLines, false,
         "a resposta excede o tamanho permitido", false},
        {"gzip bomb, download", Answer::endlessGzipBody, true,
         "o servidor enviou uma resposta comprimida que não foi pedida", false},
        {"gzip bomb, small answer", Answer::endlessGzipBody, false,
         "o servidor enviou uma resposta comprimida que não foi pedida", false},
        {"one endless header line, download", Answer::endlessHeaderLine, true,
         "a resposta excede o tamanho permitido", false},
        {"one endless header line, small answer", Answer::endlessHeaderLine, false,
         "a resposta excede o tamanho permitido", false},
        {"corrupt TLS record in the body, download", Answer::corruptTlsRecordInBody, true,
         "o servidor encerrou a conexão", true},
        {"corrupt TLS record in the body, small answer", Answer::corruptTlsRecordInBody, false,
         "o servidor encerrou a conexão", true},
        {"unencrypted alert in the body, download", Answer::plainAlertInBody, true,
         "o servidor encerrou a conexão", true},
        {"unencrypted alert in the body, small answer", Answer::plainAlertInBody, false,
         "o servidor encerrou a conexão", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryFolder folder;
        const HostileTestServer server(testCase.answer);
        server.writeCertificate(QString::fromStdString((folder.path() / "ca.pem").string()));
        network::HttpsClient https =
            network::HttpsClient::create((folder.path() / "ca.pem").string()).value();
        https.setTimeLimits(limits, limits);
        const QUrl address(server.address() + "/x");
        qint64 sunk = 0;
        // The peak is reset just before measuring, so earlier cases and the server setup do not
        // count.
        ASSERT_TRUE(resetPeakResident());
        const qint64 before = residentBytes("VmRSS:");
        const platform::Status status = [&]() -> platform::Status {
            if (testCase.isDownload)
                return https.download(address, 512 * 1024 * 1024, [&sunk](const QByteArray& piece) {
                    sunk += piece.size();
                    return platform::Status();
                });
            const auto got = https.get(address, 16 * 1024 * 1024);
            if (got) return {};
            return got.error();
        }();
        const qint64 peak = residentBytes("VmHWM:");
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(
            status.error().message,
            testCase.error + (testCase.namesTheAddress ? ": " + address.toString().toStdString()
                                                       : std::string()));
        // No hostile body reaches the sink in any case.
        EXPECT_EQ(sunk, 0);
        EXPECT_LT(peak - before, kFlatBytes);
    }
}

// Where "localhost" also names ::1 (the second run of this program), a
// server at 127.0.0.1 only is reached after ::1 refuses: the answer ends the
// same way as from a server at both addresses, a cut-short body said as
// such.
TEST(LocalhostAddresses, CutShortAnswerIsSaidAsSuchWhicheverAddressServes) {
    // The same cut-short answer is checked once with a server at both loopback addresses and once
    // with IPv4 only.
    for (const auto loopbacks :
         {HttpsTestServer::Loopbacks::both, HttpsTestServer::Loopbacks::version4Only}) {
        SCOPED_TRACE(loopbacks == HttpsTestServer::Loopbacks::both ? "both" : "IPv4 only");
        TemporaryFolder folder;
        HttpsTestServer server(loopbacks);
        server.writeCertificate(QString::fromStdString((folder.path() / "ca.pem").string()));
        server.answer("/parte", {200, QByteArray(100, 'p'), {}});
        // The server announces 1000 bytes, sends the 100 it has, then closes.
        server.cutShort("/parte", 1000);
        const QUrl address(server.address() + "/parte");
        const platform::Status status =
            network::HttpsClient::create((folder.path() / "ca.pem").string())
                .value()
                .download(address, 1000, [](const QByteArray&) { return platform::Status(); });
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().message,
                  "o servidor encerrou a conexão: " + address.toString().toStdString());
    }
}

// Inside the namespace made for `HeldNameLookup`: the only name server is a
// socket of this process at 127.0.0.1:53 that reads queries and never answers.
constexpr char kHeldLookupVariable[] = "VRM_TEST_HELD_NAME_LOOKUP";

// Brings up the namespace's loopback, which starts down.
bool bringLoopbackUp() {
    // A throwaway socket only to carry the interface ioctls. If it cannot be made, the ioctls fail
    // and the result is false.
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strcpy(request.ifr_name, "lo");
    // The comma expression writes the flags back with IFF_UP added only after reading them has
    // succeeded.
    const bool up = ioctl(control, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP, ioctl(control, SIOCSIFFLAGS, &request) == 0);
    close(control);
    return up;
}

// A UDP socket at 127.0.0.1:53, or -1.
int silentNameServer() {
    // Port 53 needs privilege, which unshare's -r gives by mapping the user to root in the new
    // user namespace.
    const int server = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return server;
    close(server);
    return -1;
}

// A lookup the name server never answers holds the exchange only until a
// stop or the connect limit: the client does not wait for the resolver (the
// resolver's own time-out is set far beyond what the test allows). The
// program runs itself again in a user, mount and network namespace of its
// own, where /etc/resolv.conf names the silent server.
TEST(HeldNameLookup, StopAndConnectLimitEndTheExchangeAtOnce) {
    // In the outer run, a trial unshare of user, mount and network namespaces decides whether the
    // test can run here at all; if not, it is skipped.
    if (qEnvironmentVariableIsEmpty(kHeldLookupVariable)) {
        QProcess probe;
        probe.start("unshare", {"-rmn", "true"});
        if (!probe.waitForFinished(-1) || probe.exitCode() != 0)
            GTEST_SKIP() << "no namespace for the test: "
                         << probe.readAllStandardError().toStdString();
        QProcess inside;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kHeldLookupVariable, "1");
        inside.setProcessEnvironment(environment);
        inside.setProcessChannelMode(QProcess::MergedChannels);
        // The copy runs only this test. It must exit 0 and report exactly one test passed, so a
        // skip inside it does not count as success.
        inside.start("unshare", {"-rmn", QCoreApplication::applicationFilePath(),
                                 "--gtest_filter=HeldNameLookup.*"});
        ASSERT_TRUE(inside.waitForFinished(-1));
        const std::string output = inside.readAll().toStdString();
        EXPECT_EQ(inside.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    TemporaryFolder folder;
    const fs::path resolvConf = folder.path() / "resolv.conf";
    // The resolver's own wait is 30 s with a single attempt, far past the 5 s the test allows.
    writeFile(resolvConf, "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n");
    ASSERT_TRUE(bringLoopbackUp());
    // The bind mount covers /etc/resolv.conf only in this mount namespace, so the host's file is
    // untouched.
    ASSERT_EQ(mount(resolvConf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
    const int nameServer = silentNameServer();
    ASSERT_GE(nameServer, 0) << std::strerror(errno);
    const QUrl address("https://servico-mudo.example/x");
    using std::chrono::hours;
    using std::chrono::milliseconds;
    const struct {
        const char* name;
        network::TimeLimits limits;
        bool stops;
        std::string error;
    } cases[] = {
        {"stop", {hours(1), hours(1), hours(1)}, true, "transferência cancelada"},
        {"connect limit",
         {milliseconds(300), hours(1), hours(1)},
         false,
         "o servidor não respondeu a tempo: " + address.toString().toStdString()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // No extra certificates: the exchange never gets past the name lookup.
        network::HttpsClient https = network::HttpsClient::create("").value();
        https.setTimeLimits(testCase.limits, testCase.limits);
        std::stop_source stop;
        QElapsedTimer sinceQuery;
        QSocketNotifier query(nameServer, QSocketNotifier::Read);
        // Each datagram is read off so the notifier does not fire again for it. Only the first
        // query starts the timer and, in the stop case, requests the stop.
        QObject::connect(&query, &QSocketNotifier::activated, [&] {
            char datagram[512];
            recv(nameServer, datagram, sizeof datagram, 0);
            if (sinceQuery.isValid()) return;
            sinceQuery.start();
            if (testCase.stops) stop.request_stop();
        });
        QElapsedTimer sinceStart;
        sinceStart.start();
        const auto got = https.get(address, 1024, stop.get_token());
        ASSERT_FALSE(got.ok());
        EXPECT_EQ(got.error().message, testCase.error);
        // The notifier firing at all shows the lookup really went to the silent server.
        ASSERT_TRUE(sinceQuery.isValid()) << "the name server was never asked";
        // Far below the resolver's 30 s, with room for a loaded machine.
        EXPECT_LT(testCase.stops ? sinceQuery.elapsed() : sinceStart.elapsed(), 5000);
    }
    close(nameServer);
}

// Reuses the Https fixture's server and CA file, adding a target file and a signing key.
class SignedDownload : public Https {
protected:
    // The file and its signature sit at fixed paths; the signature's address is the file's with
    // ".sig" added.
    void publish(const QByteArray& file, const QByteArray& signature) {
        server_.answer("/files/programa", {200, file, {}});
        server_.answer("/files/programa.sig", {200, signature, {}});
    }
    platform::Result<network::VerifiedDownload> download(qint64 maxBytes = 1024 * 1024) {
        network::HttpsClient https = client();
        // The public key is passed in base64, so the signature is checked against this fixture's
        // key.
        return network::downloadSignedFile(https, {address("/files/programa"), target_, maxBytes,
                                                   key_.publicKeyBase64().toStdString()});
    }
    // The target's folder holds the target and nothing else.
    void expectOnlyTheTarget(const std::string& contents) {
        EXPECT_EQ(readFile(target_), contents);
        // Exactly one entry in the folder: a leftover temporary file would make it two.
        EXPECT_EQ(
            std::distance(fs::directory_iterator(target_.parent_path()), fs::directory_iterator()),
            1);
    }

    // Built after the base members, so folder_ already exists. The target starts as "antigo",
    // letting a test see whether it was replaced.
    const fs::path target_ = [this] {
        fs::create_directories(folder_.path() / "programas");
        const fs::path target = folder_.path() / "programas" / "programa";
        writeFile(target, "antigo");
        return target;
    }();
    TestSigningKey key_;
};

TEST_F(SignedDownload, VerifiedFileIsInstalledWithItsMode) {
    const QByteArray program = "#!/bin/sh\necho novo\n";
    publish(program, key_.sign(program));
    auto downloaded = download();
    ASSERT_TRUE(downloaded.ok()) << downloaded.error().message;
    EXPECT_EQ(readFile(target_), "antigo");  // nothing changes before the install
    // install writes the new contents and applies the mode; only the permission bits are compared
    // below.
    ASSERT_TRUE(downloaded.value().install(0750).ok());
    expectOnlyTheTarget(program.toStdString());
    struct stat info {};
    ASSERT_EQ(::stat(target_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
}

TEST_F(SignedDownload, FailuresLeaveTheTargetAndNoTemporaryFile) {
    const QByteArray program = "novo";
    TestSigningKey otherKey;
    const struct {
        const char* name;
        QByteArray signature;
        qint64 maxBytes;
        std::string error;
    } cases[] = {
        {"signed by another key", otherKey.sign(program), 1024,
         "a assinatura do arquivo baixado não confere"},
        {"larger than allowed", key_.sign(program), 3, "a resposta excede o tamanho permitido"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        publish(program, testCase.signature);
        {
            // The inner scope destroys the result before the folder is checked, so whatever it
            // held is already gone.
            const auto downloaded = download(testCase.maxBytes);
            ASSERT_FALSE(downloaded.ok());
            EXPECT_EQ(downloaded.error().message, testCase.error);
        }
        expectOnlyTheTarget("antigo");
    }
}

TEST_F(SignedDownload, MissingSignatureStopsBeforeTheFileIsFetched) {
    publish("novo", {});
    // Replaces the signature just published with a 404.
    server_.answer("/files/programa.sig", {404, {}, {}});
    const auto downloaded = download();
    ASSERT_FALSE(downloaded.ok());
    EXPECT_EQ(downloaded.error().message, "assinatura: resposta HTTP 404");
    // Only the signature was asked for, so a missing signature stops the file from being fetched.
    EXPECT_EQ(server_.requests(), QStringList{"/files/programa.sig"});
    expectOnlyTheTarget("antigo");
}

// The signature's small cap is for the signature: the body of a redirect or
// of an error page, however large, is not read against it, and the status
// decides.
TEST_F(SignedDownload, LargeRedirectOrErrorPageOfTheSignatureIsJudgedByItsStatus) {
    const QByteArray program = "novo";
    publish(program, {});
    server_.answer("/assinatura", {200, key_.sign(program), {}});
    // A 302 with a 2000-byte body leads to the real signature. Its body must not count against the
    // signature's cap.
    server_.answer("/files/programa.sig",
                   {302, QByteArray(2000, 'r'), (server_.address() + "/assinatura").toUtf8()});
    {
        auto downloaded = download();
        ASSERT_TRUE(downloaded.ok()) << downloaded.error().message;
        ASSERT_TRUE(downloaded.value().install(0644).ok());
    }
    expectOnlyTheTarget("novo");

    // A 404 with a 5000-byte page is reported by its status, not as an oversized answer.
    server_.answer("/files/programa.sig", {404, QByteArray(5000, 'p'), {}});
    const auto missing = download();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "assinatura: resposta HTTP 404");
}

TEST_F(SignedDownload, UninstalledDownloadIsDiscarded) {
    const QByteArray program = "novo";
    publish(program, key_.sign(program));
    { ASSERT_TRUE(download().ok()); }
    expectOnlyTheTarget("antigo");
}

}  // namespace
