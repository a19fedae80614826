// Measures the memory and time of the HTTPS client against hostile
// services, with the limits the programs use: a signed download whose body
// never ends (it streams to its file and hashes on the way, so its peak
// stays flat whatever the cap it runs into), and answers that a client
// must not keep (a chunk size of -10 followed by endless bytes, endless header
// lines, one endless header line, a gzip bomb), each as an archive download and as a manifest
// check. Each case runs in a child process of its own and reports its peak resident memory above
// what it held before the transfer; the peak must stay under 64 MiB. The services run in this
// process, on threads of their own.
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>

#include "child_case.h"
#include "hostile_test_server.h"
#include "https_test_server.h"
#include "network/https_client.h"
#include "network/signed_download.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFlatMiB = 64;
constexpr qint64 kArchiveCap = 512LL << 20;
constexpr qint64 kManifestCap = 64 << 10;

double residentMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}

// "manifest" fetches a small answer, as the update check does; "archive"
// streams a body to a sink that keeps nothing, as an archive download does
// after its signature; "signed" is the whole signed download.
platform::Status transfer(network::HttpsClient& client, const std::string& road,
                          const QUrl& address, qint64 cap, const fs::path& folder) {
    if (road == "manifest") {
        const auto answer = client.fetch(address, kManifestCap);
        if (answer) return {};
        return answer.error();
    }
    if (road == "archive")
        return client.download(address, cap, [](const QByteArray&) { return platform::Status(); });
    const TestSigningKey key;
    const auto downloaded = network::downloadSignedFile(
        client, {address, folder / "pacote.zip", cap, key.publicKeyBase64().toStdString()});
    if (downloaded) return {};
    return downloaded.error();
}

// The case: fetches `address` by `road` with the
// cap given, and prints how long it took, its peak above idle and the error
// it ended with.
int runCase(const std::string& road, const QString& address, const std::string& caFile, qint64 cap,
            const fs::path& folder) {
    platform::Result<network::HttpsClient> client = network::HttpsClient::create(caFile);
    if (!client) return std::fprintf(stderr, "%s\n", client.error().message.c_str()), 1;
    const double idle = residentMiB("VmRSS:");
    const Clock::time_point start = Clock::now();
    const platform::Status outcome = transfer(client.value(), road, QUrl(address), cap, folder);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.1f MiB above idle, %.1f s, %s", residentMiB("VmHWM:") - idle, seconds,
                outcome ? "accepted (wrong)" : outcome.error().message.c_str());
    return 0;
}

// Runs one case in a child process and prints its line; false when it failed
// or its peak was not flat.
bool measure(const char* self, const char* label, const std::string& road, const QString& address,
             const fs::path& caFile, qint64 cap, const fs::path& folder) {
    const auto result =
        bench_support::runChildCase(self, {"--case", road, address.toStdString(), caFile.string(),
                                           std::to_string(cap), folder.string()});
    if (!result) {
        std::printf("  %-42s the case failed\n", label);
        return false;
    }
    std::printf("  %-42s %s\n", label, result->output.c_str());
    const double aboveIdle = std::stod(result->output);
    return aboveIdle < kFlatMiB;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 7 && std::string(argv[1]) == "--case")
        return runCase(argv[2], argv[3], argv[4], std::stoll(argv[5]), argv[6]);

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
    const QString serviceAddress = address.get_future().get();

    bool flat = true;
    std::printf("endless archive body, signed download cut at the cap:\n");
    for (const qint64 capMiB : {64, 512}) {
        const std::string label = "cap " + std::to_string(capMiB) + " MiB:";
        flat &= measure(argv[0], label.c_str(), "signed", serviceAddress + "/sem-fim", caFile,
                        capMiB << 20, folder);
    }
    service->exit();
    service->wait();
    delete service;

    using Answer = HostileTestServer::Answer;
    const std::map<Answer, const char*> hostileAnswers = {
        {Answer::negativeChunkSize, "chunk size -10, endless bytes"},
        {Answer::endlessHeaderLines, "endless header lines"},
        {Answer::endlessHeaderLine, "one endless header line"},
        {Answer::endlessGzipBody, "gzip bomb"},
    };
    std::printf("hostile answers (peak above idle, time, message):\n");
    for (const auto& [answer, name] : hostileAnswers) {
        const HostileTestServer hostile(answer);
        const fs::path hostileCa = folder / "hostile.pem";
        hostile.writeCertificate(QString::fromStdString(hostileCa.string()));
        for (const char* road : {"archive", "manifest"}) {
            const std::string label = std::string(name) + ", " + road + ":";
            flat &= measure(argv[0], label.c_str(), road, hostile.address() + "/update/x",
                            hostileCa, kArchiveCap, folder);
        }
    }
    fs::remove_all(folder);
    return flat ? 0 : 1;
}
