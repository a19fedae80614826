/*
 * Tests the update client against a loopback HTTPS service. It covers parsing the update manifest,
 * fetching it over HTTPS, downloading and verifying the signed archive on a TDownloadThread, and
 * handing over to an external updater through its argument list. While a download runs, the test
 * thread runs a Qt event loop, which lets progress reports reach the test. FlushGate, with the
 * fsync defined after it, lets one test stop the archive's flush to disk and cancel meanwhile.
 * Failures are checked by their exact message and by the files left in the data folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>

#include "application_environment.h"
#include "file_size_limit.h"
#include "loopback_update_service.h"
#include "network/update_settings.h"
#include "recording_program.h"
#include "shared/core/download_thread.h"
#include "shared/core/json_update.h"
#include "shared/core/update_product.h"
#include "shared/core/updater_handover.h"
#include "test_environment.h"

// Holds a flush of a file of a given size until the test releases it, so
// that a test can act while a large file is on its way to the disk.
class FlushGate {
public:
    // The next flush of a regular file of `bytes` bytes waits, after calling
    // `onHeld` on the flushing thread.
    void hold(off_t bytes, std::function<void()> onHeld) {
        // hold runs on the test thread while passThrough runs on the download thread, hence the
        // lock.
        const std::lock_guard lock(mutex_);
        heldSize_ = bytes;
        onHeld_ = std::move(onHeld);
        // Cleared here, so the next matching flush waits until release sets it again.
        released_ = false;
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        // Notifying after the lock is dropped lets the woken thread take it at once.
        releasedChanged_.notify_all();
    }

    void passThrough(int descriptor) {
        struct stat file {};
        std::unique_lock lock(mutex_);
        // Only an armed gate stops a flush, and only for a regular file of exactly the held size;
        // any other flush, or one whose fstat fails, goes straight through.
        if (!onHeld_ || ::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode) ||
            file.st_size != heldSize_)
            return;
        // The callback is taken out before it runs, so the gate stops one flush only. It runs with
        // the mutex held, so it must not call hold or release.
        std::exchange(onHeld_, {})();
        // wait gives up the mutex while blocked, so release can take it and set the flag.
        releasedChanged_.wait(lock, [this] { return released_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable releasedChanged_;
    // -1 matches no file size.
    off_t heldSize_ = -1;
    std::function<void()> onHeld_;
    bool released_ = true;
};

// Global because fsync, a free function, has to reach it.
FlushGate flushGate;

// Every flush of this test program passes the gate.
extern "C" int fsync(int descriptor) {
    flushGate.passThrough(descriptor);
    // The system call is made directly, because calling fsync here would call this function again.
    return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

namespace {

namespace fs = std::filesystem;
using testing_support::LoopbackUpdateService;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

// Creates one QCoreApplication for the whole program, which the event loops and threads below run
// under.
testing::Environment* const kQtApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

// The product that every address and file name below is derived from, by its key.
const shared::UpdateProduct kProduct{"Tessaro 64", "Tessaro 64", "tessaro64", 1};

TEST(UpdateManifest, ReadsAnObjectWithAllThreeFields) {
    const auto manifest = shared::parseUpdateManifest(
        R"({"code": 2, "date": "01/02/2025", "version": "1.0.1.0", "notes": "ignorado"})");
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;
    EXPECT_EQ(manifest.value().code, 2);
    EXPECT_EQ(manifest.value().date, "01/02/2025");
    EXPECT_EQ(manifest.value().version, "1.0.1.0");
}

// Whatever is not a whole manifest is an error, never a current build.
TEST(UpdateManifest, AnythingButAWholeManifestIsAnError) {
    const std::string prefix = "a resposta do serviço de atualização é inválida: ";
    // code must be a whole number: a string, 2.5 and 4294967296, which is 2^32, are each refused.
    // date and version must be text.
    const struct {
        const char* body;
        const char* reason;
    } cases[] = {
        {"", "não é um JSON válido"},
        {"<html>erro</html>", "não é um JSON válido"},
        {R"([{"code": 2}])", "não é um objeto JSON"},
        {"2", "não é um objeto JSON"},
        {R"({"date": "x", "version": "y"})", "falta o campo code"},
        {R"({"code": 2, "version": "y"})", "falta o campo date"},
        {R"({"code": 2, "date": "x"})", "falta o campo version"},
        {R"({"code": "2", "date": "x", "version": "y"})", "o campo code não é um número de versão"},
        {R"({"code": 2.5, "date": "x", "version": "y"})", "o campo code não é um número de versão"},
        {R"({"code": 4294967296, "date": "x", "version": "y"})",
         "o campo code não é um número de versão"},
        {R"({"code": 2, "date": 20250201, "version": "y"})", "o campo date não é um texto"},
        {R"({"code": 2, "date": "x", "version": null})", "o campo version não é um texto"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.body);
        const auto manifest = shared::parseUpdateManifest(testCase.body);
        ASSERT_FALSE(manifest.ok());
        EXPECT_EQ(manifest.error().message, prefix + testCase.reason);
    }
}

class UpdateServiceTest : public testing::Test {
protected:
    // Settings are loaded again on each call. The client trusts the CA file the settings name,
    // which is what lets it accept the loopback service.
    network::UpdateSettings settings() const { return network::loadUpdateSettings().value(); }
    network::HttpsClient client() const {
        return network::HttpsClient::create(settings().caFile).value();
    }

    // A fixture member, so each test gets its own service.
    LoopbackUpdateService service_;
};

TEST_F(UpdateServiceTest, ManifestIsFetchedFromTheProgramsAddress) {
    service_.publishManifest("tessaro64", R"({"code":2,"date":"01/02/2025","version":"1.1"})");
    shared::TJSONUpdate manifest;
    network::HttpsClient https = client();
    const platform::Status loaded = manifest.CarregarDoJSON(
        https, shared::manifestAddress(settings().serviceAddress, kProduct));
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(manifest.Code(), 2);
    EXPECT_EQ(manifest.Version(), "1.1");
    // The manifest comes from /update/ plus the product key plus .json, in a single request.
    EXPECT_EQ(service_.server().requests(), QStringList{"/update/tessaro64.json"});
}

TEST_F(UpdateServiceTest, FailedFetchKeepsTheFieldsAndSaysWhy) {
    const struct {
        const char* name;
        int status;
        QByteArray body;
        std::string error;
    } cases[] = {
        {"not found", 404, "não há", "Erro ao carregar JSON. Status: 404"},
        {"garbage", 200, "\x89PNG lixo",
         "a resposta do serviço de atualização é inválida: não é um JSON válido"},
        {"an array", 200, R"([1,2])",
         "a resposta do serviço de atualização é inválida: não é um objeto JSON"},
    };
    network::HttpsClient https = client();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case republishes the manifest with its own status and body. A new TJSONUpdate each
        // time shows that a failed load leaves Code at 0 and Version empty.
        service_.publishManifest("tessaro64", testCase.body, testCase.status);
        shared::TJSONUpdate manifest;
        const platform::Status loaded = manifest.CarregarDoJSON(
            https, shared::manifestAddress(settings().serviceAddress, kProduct));
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message, testCase.error);
        EXPECT_EQ(manifest.Code(), 0);
        EXPECT_TRUE(manifest.Version().isEmpty());
    }
}

TEST_F(UpdateServiceTest, UntrustedCertificateIsRefused) {
    service_.publishManifest("tessaro64", R"({"code":2,"date":"x","version":"y"})");
    shared::TJSONUpdate manifest;
    // A client made with no CA file refuses the loopback certificate, and the message ends with
    // the address.
    network::HttpsClient https = network::HttpsClient::create("").value();
    const QUrl address = shared::manifestAddress(settings().serviceAddress, kProduct);
    const platform::Status loaded = manifest.CarregarDoJSON(https, address);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().message,
              "não foi possível estabelecer uma conexão segura (certificado não aceito): " +
                  address.toString().toStdString());
    EXPECT_EQ(manifest.Code(), 0);
}

TEST_F(UpdateServiceTest, PlainHttpToAnotherHostIsRefused) {
    shared::TJSONUpdate manifest;
    network::HttpsClient https = client();
    // A plain http address is refused, and the message repeats the address.
    const platform::Status loaded =
        manifest.CarregarDoJSON(https, QUrl("http://atualizacao.example.com/update/x.json"));
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().message,
              "endereço recusado (somente HTTPS é aceito): "
              "http://atualizacao.example.com/update/x.json");
}

// Runs a download to its end while the test thread serves the server.
struct DownloadOutcome {
    bool success = false;
    QString error;
    // One pair per progress signal: bytes received, then the announced length, which is -1 when
    // the server sends none.
    std::vector<std::pair<qint64, qint64>> reports;
};

class ArchiveDownloadTest : public UpdateServiceTest {
protected:
    fs::path target() const {
        return shared::downloadedArchivePath(service_.dataFolder("Tessaro 64"), kProduct);
    }

    DownloadOutcome download(const std::function<void(shared::TDownloadThread&)>& onProgress = {}) {
        fs::create_directories(target().parent_path());
        shared::TDownloadThread thread({shared::archiveAddress(settings().serviceAddress, kProduct),
                                        target(), 1 << 20, settings().publicKey},
                                       settings().caFile);
        DownloadOutcome outcome;
        // The thread object lives on this thread, so a progress signal from the worker is queued
        // here and runs inside loop.exec. That lets onProgress call Cancel from the test thread
        // while the download runs.
        QObject::connect(&thread, &shared::TDownloadThread::progress, &thread,
                         [&](qint64 received, qint64 announced) {
                             outcome.reports.emplace_back(received, announced);
                             if (onProgress) onProgress(thread);
                         });
        QEventLoop loop;
        // The loop quits when the worker finishes, and only then are Success and ErrorMessage
        // read.
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        thread.start();
        loop.exec();
        outcome.success = thread.Success();
        outcome.error = thread.ErrorMessage();
        return outcome;
    }

    // The archive is the only file below the data folder, or there is none.
    void expectArchive(const std::optional<QByteArray>& archive) {
        const std::string relative =
            "Brisklow/Velmora Devezezevize/Tessaro 64/updates/tessaro64.zip";
        if (archive) {
            // Exactly one file means no partial or temporary file is left beside the archive.
            EXPECT_EQ(service_.filesInDataFolder(), std::vector<std::string>{relative});
            EXPECT_EQ(testing_support::readFile(target()), archive->toStdString());
        } else {
            EXPECT_EQ(service_.filesInDataFolder(), std::vector<std::string>{});
        }
    }

    // 200 KiB, 204800 bytes.
    const QByteArray archive_ = QByteArray(200 * 1024, 'z');
};

TEST_F(ArchiveDownloadTest, WithOrWithoutALengthTheVerifiedArchiveArrives) {
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "length announced" : "no length");
        service_.publishArchive("tessaro64", archive_);
        // The second pass sends no length, so the last report has -1 as its announced size.
        if (!announced) service_.server().omitLength("/update/tessaro64.zip");
        const DownloadOutcome outcome = download();
        ASSERT_TRUE(outcome.success) << outcome.error.toStdString();
        ASSERT_FALSE(outcome.reports.empty());
        EXPECT_EQ(outcome.reports.back().first, archive_.size());
        EXPECT_EQ(outcome.reports.back().second, announced ? archive_.size() : -1);
        expectArchive(archive_);
    }
}

TEST_F(ArchiveDownloadTest, FailuresLeaveNoFileNotEvenAnEarlierArchive) {
    // Signs with a key other than the settings' public key.
    TestSigningKey otherKey;
    const struct {
        const char* name;
        std::function<void()> publish;
        QString error;
    } cases[] = {
        {"signed by another key",
         [&] { service_.publishArchive("tessaro64", archive_, otherKey.sign(archive_)); },
         "a assinatura do arquivo baixado não confere"},
        {"archive missing",
         [&] {
             service_.publishArchive("tessaro64", archive_);
             service_.server().answer("/update/tessaro64.zip", {404, "não há", {}});
         },
         "resposta HTTP 404"},
        {"signature missing",
         [&] {
             service_.publishArchive("tessaro64", archive_);
             service_.server().answer("/update/tessaro64.zip.sig", {404, "não há", {}});
         },
         "assinatura: resposta HTTP 404"},
        {"cut short",
         [&] {
             service_.publishArchive("tessaro64", archive_);
             // cutShort gets a length 1000 bytes above the archive's size, and the download sees
             // the connection end early.
             service_.server().cutShort("/update/tessaro64.zip", archive_.size() + 1000);
         },
         "o servidor encerrou a conexão: " +
             shared::archiveAddress(settings().serviceAddress, kProduct).toString()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fs::create_directories(target().parent_path());
        // A file from an earlier attempt is put in place first, so expectArchive(std::nullopt)
        // shows that a failure removes it too.
        writeFile(target(), "arquivo de uma tentativa anterior");
        testCase.publish();
        const DownloadOutcome outcome = download();
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.error, testCase.error);
        expectArchive(std::nullopt);
    }
}

TEST_F(ArchiveDownloadTest, StalledDownloadCancelledLeavesNoFile) {
    service_.publishArchive("tessaro64", QByteArray(100, 's'));
    // 5000 bytes are announced but only 100 are sent, so the download waits; the Cancel from the
    // first progress report ends it.
    service_.server().announceLength("/update/tessaro64.zip", 5000);
    const DownloadOutcome outcome =
        download([](shared::TDownloadThread& thread) { thread.Cancel(); });
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.error, "Download cancelado pelo usuário");
    expectArchive(std::nullopt);
}

// A failure to write the archive names the archive, whatever name it has
// on its way to the disk.
TEST_F(ArchiveDownloadTest, ArchiveThatCannotBeWrittenIsNamed) {
    service_.publishArchive("tessaro64", archive_);
    DownloadOutcome outcome;
    {
        // Writes are limited to half the archive, so writing it fails. The limit object is
        // destroyed at the end of the block, before the checks.
        const testing_support::FileSizeLimit limit(archive_.size() / 2);
        outcome = download();
    }
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.error.toStdString(), target().string() + ": arquivo grande demais");
    expectArchive(std::nullopt);
}

// A cancel while the verified archive is flushed to disk returns at once,
// without waiting for the flush, and the archive is not installed after it.
TEST_F(ArchiveDownloadTest, CancelDoesNotWaitForTheArchiveToReachTheDisk) {
    service_.publishArchive("tessaro64", archive_);
    fs::create_directories(target().parent_path());
    // The thread is built here rather than through download, because the test must act between the
    // flush starting and the thread finishing.
    shared::TDownloadThread thread({shared::archiveAddress(settings().serviceAddress, kProduct),
                                    target(), 1 << 20, settings().publicKey},
                                   settings().caFile);
    QEventLoop serving;
    std::atomic<bool> flushHeld = false;
    // The callback runs on the download thread with the gate's mutex held, so it only sets the
    // flag and queues a quit for the serving loop.
    flushGate.hold(archive_.size(), [&] {
        flushHeld = true;
        QMetaObject::invokeMethod(&serving, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Also quitting on finished keeps a download that never flushes from hanging the test; the
    // assert below then fails.
    QObject::connect(&thread, &QThread::finished, &serving, &QEventLoop::quit);
    thread.start();
    serving.exec();
    ASSERT_TRUE(flushHeld) << "the download ended without flushing the archive";

    // Cancel runs on another thread, so that if it blocks on the flush the wait below times out
    // instead of hanging the test.
    std::future<void> cancelled = std::async(std::launch::async, [&] { thread.Cancel(); });
    const bool returnedDuringTheFlush =
        cancelled.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Releasing the gate before anything can end the test lets the download thread finish, and a
    // blocked Cancel with it.
    flushGate.release();
    EXPECT_TRUE(returnedDuringTheFlush) << "Cancel waited for the flush";
    cancelled.get();
    // Allows 60000 milliseconds for the thread to end once the flush is released.
    ASSERT_TRUE(thread.wait(QDeadlineTimer(60000)));
    EXPECT_FALSE(thread.Success());
    EXPECT_EQ(thread.ErrorMessage(), "Download cancelado pelo usuário");
    expectArchive(std::nullopt);
}

TEST(UpdaterHandOver, OneArgumentPerPairInTheUpdatersOrder) {
    // The folder gets a trailing separator. Each argument is key=value in the order pathzip,
    // pathupdate, version, openupdate, mainexe, where openupdate is the folder followed by the
    // program name. Spaces and quotes stay inside one argument.
    const shared::UpdaterHandOver handOver =
        shared::handOverFor("/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64",
                            "tessaro64", "/tmp/x y/tessaro64.zip", "1.1 \"beta\"");
    const QString folder = "/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/";
    EXPECT_EQ(shared::updaterArguments(handOver),
              (QStringList{"pathzip=/tmp/x y/tessaro64.zip", "pathupdate=" + folder,
                           "version=1.1 \"beta\"", "openupdate=" + folder + "tessaro64",
                           "mainexe=tessaro64"}));
    // A folder given with its separator gets no second one.
    EXPECT_EQ(shared::handOverFor(folder.toStdString(), "vrm_print", "a.zip", "2").pathUpdate,
              folder);
}

TEST(UpdaterHandOver, StartedUpdaterReceivesExactlyTheArguments) {
    TemporaryFolder folder;
    const fs::path updater = folder.path() / "update";
    const fs::path received = folder.path() / "argumentos";
    // The expected record has one line per argument, so a split or merged argument would change
    // it.
    testing_support::writeRecordingProgram(updater, received);
    const shared::UpdaterHandOver handOver =
        shared::handOverFor(folder.path() / "Tessaro 64", "tessaro64", "/tmp/a b.zip", "1.1");
    ASSERT_TRUE(shared::startUpdater(QString::fromStdString(updater.string()), handOver).ok());
    const QString data = QString::fromStdString((folder.path() / "Tessaro 64/").string());
    EXPECT_EQ(testing_support::awaitRecord(received),
              ("pathzip=/tmp/a b.zip\npathupdate=" + data + "\nversion=1.1\nopenupdate=" + data +
               "tessaro64\nmainexe=tessaro64\n")
                  .toStdString());
}

TEST(UpdaterHandOver, AnUpdaterThatCannotStartIsAnError) {
    TemporaryFolder folder;
    const fs::path notExecutable = folder.path() / "update";
    writeFile(notExecutable, "#!/bin/sh\n");
    // Read and write only: the file exists but has no execute permission.
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    // A missing path reports not found, while a file without execute permission and a directory
    // both report that it cannot be executed; each message ends with the path.
    const struct {
        fs::path program;
        std::string error;
    } cases[] = {
        {folder.path() / "ausente", "o atualizador não foi encontrado: "},
        {notExecutable, "o atualizador não pode ser executado: "},
        {folder.path(), "o atualizador não pode ser executado: "},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.program);
        const platform::Status started =
            shared::startUpdater(QString::fromStdString(testCase.program.string()),
                                 shared::handOverFor(folder.path(), "tessaro64", "a.zip", "1"));
        ASSERT_FALSE(started.ok());
        EXPECT_EQ(started.error().message, testCase.error + testCase.program.string());
    }
}

}  // namespace
