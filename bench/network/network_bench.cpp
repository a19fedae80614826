// Measures the peak memory of a signed download whose service sends an
// endless body: the download streams to its file and hashes on the way, so
// the peak should stay flat (under 64 MiB) whatever the cap the body runs
// into. Each cap runs in a child process of its own, so that the peak is the
// download's alone; the hostile service runs in this process, on a thread
// of its own.
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "child_case.h"
#include "https_test_server.h"
#include "network/https_client.h"
#include "network/signed_download.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFlatMiB = 64;

// The case: downloads "<service>/sem-fim" into `folder` with the cap given,
// and prints the error it ends with and how long it took.
int runCase(const QString& service, const std::string& caFile, qint64 capMiB,
            const fs::path& folder) {
    platform::Result<network::HttpsClient> client = network::HttpsClient::create(caFile);
    if (!client) return std::fprintf(stderr, "%s\n", client.error().message.c_str()), 1;
    const TestSigningKey key;
    const Clock::time_point start = Clock::now();
    const auto downloaded = network::downloadSignedFile(
        client.value(), {QUrl(service + "/sem-fim"), folder / "pacote.zip", capMiB << 20,
                         key.publicKeyBase64().toStdString()});
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.1f s, %s", seconds,
                downloaded ? "accepted (wrong)" : downloaded.error().message.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 6 && std::string(argv[1]) == "--case")
        return runCase(argv[2], argv[3], std::stoll(argv[4]), argv[5]);

    const fs::path folder = fs::temp_directory_path() /
                            ("network_bench-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(folder);
    const fs::path caFile = folder / "ca.pem";
    std::promise<QString> address;
    QThread* service = QThread::create([&] {
        HttpsTestServer server;
        server.writeCertificate(QString::fromStdString(caFile.string()));
        server.answerEndlessly("/sem-fim");
        server.answer("/sem-fim.sig", {200, QByteArray(64, 's'), {}});
        address.set_value(server.address());
        QEventLoop loop;
        loop.exec();
    });
    service->start();
    const std::string serviceAddress = address.get_future().get().toStdString();

    int status = 0;
    std::printf("endless archive body, signed download cut at the cap:\n");
    for (const qint64 capMiB : {64, 512}) {
        const auto result = bench_support::runChildCase(
            argv[0],
            {"--case", serviceAddress, caFile.string(), std::to_string(capMiB), folder.string()});
        if (!result) {
            std::printf("  cap %4lld MiB: the case failed\n", static_cast<long long>(capMiB));
            status = 1;
            continue;
        }
        std::printf("  cap %4lld MiB: peak %.1f MiB, %s\n", static_cast<long long>(capMiB),
                    result->peakMiB, result->output.c_str());
        if (result->peakMiB >= kFlatMiB) status = 1;
    }
    service->exit();
    service->wait();
    delete service;
    fs::remove_all(folder);
    return status;
}
