#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>

#include "archive_builder.h"
#include "shared/core/updater_handover.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using update_testing::ArchiveBuilder;
using update_testing::readFile;
using update_testing::snapshotFolder;
using update_testing::TemporaryFolder;
using update_testing::writeFile;

const std::string kProgramScript = "#!/bin/sh\ntouch \"$0.started\"\n";

// Bounds every wait: far more than any step takes on a loaded machine, so
// that only a fault reaches it.
constexpr int kPatienceMs = 60000;

// One installed program folder with a downloaded archive waiting for it.
struct Installation {
    Installation(fs::path programFolder, const std::string& programName)
        : folder(std::move(programFolder)),
          archive(folder / "update" / (programName + ".zip")),
          program(folder / programName) {
        fs::create_directories(archive.parent_path());
        ArchiveBuilder()
            .file(programName, kProgramScript)
            .file("cli\\tool-cli", "new cli", 0755)
            .writeTo(archive);
    }

    fs::path folder;
    fs::path archive;
    fs::path program;
};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The updater with its trace on: its steps come on its standard error.
std::unique_ptr<QProcess> startUpdater(const char* updater, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", "vrm.updater.info=true");
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process->setReadChannel(QProcess::StandardError);
    process->start(QString::fromUtf8(updater), arguments);
    return process;
}

// Reads the updater's trace until a line holds `step`; false when the
// updater ended first.
bool reachesStep(QProcess& updater, const QString& step) {
    do {
        while (updater.canReadLine()) {
            if (QString::fromUtf8(updater.readLine()).contains(step)) return true;
        }
    } while (updater.waitForReadyRead(kPatienceMs));
    return false;
}

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(10);
    }
    return true;
}

void expectUpdated(QProcess& process, const Installation& installation) {
    ASSERT_TRUE(process.waitForFinished(kPatienceMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(fs::exists(installation.archive));
    EXPECT_EQ(readFile(installation.folder / "cli" / "tool-cli"), "new cli");
    EXPECT_TRUE(eventually([&] { return fs::exists(installation.program.string() + ".started"); }));
}

// Ended by itself with `status`: 0 for an updated folder, 1 for one that
// was not.
void expectEndedByItself(QProcess& process, int status) {
    ASSERT_TRUE(process.waitForFinished(kPatienceMs)) << "the updater did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the signal killed the updater";
    EXPECT_EQ(process.exitCode(), status);
}

void expectNotUpdated(QProcess& process) {
    expectEndedByItself(process, 1);
}

TEST(UpdateProgramTest, UpdatesFromEitherProgramFolderWithBothArgumentForms) {
    TemporaryFolder root;
    const Installation tessaro(root.path() / "a" / "tessaro64", "tessaro64");
    const Installation print(root.path() / "b" / "vrm_print", "vrm_print");
    // No program of this name runs, so neither updater waits past its first pause.
    const std::string gone = "vrm-gone-" + std::to_string(QCoreApplication::applicationPid());

    // As the desktop programs wrote it: one parameter string, the folder's
    // trailing separator right before its closing quote.
    const std::string parameterString = "pathzip=\"" + tessaro.archive.string() +
                                        "\" pathupdate=\"" + tessaro.folder.string() +
                                        "/\" version=\"2.0\" openupdate=\"" +
                                        tessaro.program.string() + "\" mainexe=\"" + gone + "\"";
    const auto fromString = startUpdater(UPDATE_PROGRAM, {q(parameterString)});

    // One argument per pair, without quotes.
    const auto fromPairs = startUpdater(
        UPDATE_PROGRAM_COPY,
        {q("pathzip=" + print.archive.string()), q("pathupdate=" + print.folder.string() + "/"),
         "version=2.0", q("openupdate=" + print.program.string()), q("mainexe=" + gone)});

    expectUpdated(*fromString, tessaro);
    expectUpdated(*fromPairs, print);
}

// Any name Linux allows for the program folder reaches the updater intact
// from the hand-over the desktop programs make.
TEST(UpdateProgramTest, UpdatesAProgramFolderWhoseNameHoldsQuotesBlanksAndABackslash) {
    TemporaryFolder root;
    const Installation installation(root.path() / "Tessaro \"64\" \\ \"beta\"", "tessaro64");
    const shared::UpdaterHandOver handOver = shared::handOverFor(
        installation.folder, "tessaro64", q(installation.archive.string()), "\"2.0\"");
    const auto updater = startUpdater(UPDATE_PROGRAM, shared::updaterArguments(handOver));
    expectUpdated(*updater, installation);
}

QStringList argumentsFor(const fs::path& folder, const fs::path& archive) {
    return {q("pathzip=" + archive.string()), q("pathupdate=" + folder.string()), "version=2.0",
            q("openupdate=" + (folder / "tessaro64").string())};
}

bool holdsTemporaryNames(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".vrm", 0) == 0) return true;
    }
    return false;
}

// A termination signal during the unpacking of a large archive: the updater
// undoes what it began and ends; the program folder is exactly as before,
// archive included, without temporary files or the new folder.
TEST(UpdateProgramTest, TerminationSignalDuringUnpackingLeavesTheFolderAsItWas) {
    TemporaryFolder root;
    const fs::path folder = root.path() / "tessaro64";
    const fs::path archive = folder / "updates" / "tessaro64.zip";
    fs::create_directories(archive.parent_path());
    writeFile(folder / "tessaro64", kProgramScript);
    ArchiveBuilder large;
    large.file("tessaro64", "new program", 0755);
    for (int entry = 1; entry <= 40000; ++entry)
        large.file("new-folder/entry-" + std::to_string(entry) + ".txt", "x");
    large.writeTo(archive);
    const auto before = snapshotFolder(folder);

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const auto updater = startUpdater(UPDATE_PROGRAM, argumentsFor(folder, archive));
        // The entry after the first: by now the first is written.
        ASSERT_TRUE(reachesStep(*updater, "unpacking new-folder/entry-1.txt"));
        ASSERT_TRUE(holdsTemporaryNames(folder));
        ASSERT_EQ(::kill(static_cast<pid_t>(updater->processId()), signal), 0);

        ASSERT_NO_FATAL_FAILURE(expectNotUpdated(*updater));
        EXPECT_EQ(snapshotFolder(folder), before);
    }
}

// While the updater shows why it refused an update nothing is being
// changed: a termination signal ends it at once, and the folder stays as it
// is.
TEST(UpdateProgramTest, TerminationSignalEndsTheUpdaterWhileItShowsAnError) {
    TemporaryFolder root;
    const fs::path folder = root.path() / "tessaro64";
    const fs::path archive = folder / "update" / "tessaro64.zip";
    fs::create_directories(archive.parent_path());
    writeFile(folder / "tessaro64", kProgramScript);
    writeFile(folder / "dados", "a file where the archive holds a folder");
    ArchiveBuilder().file("tessaro64", "new program", 0755).folder("dados").writeTo(archive);
    const auto before = snapshotFolder(folder);

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const auto updater = startUpdater(UPDATE_PROGRAM, argumentsFor(folder, archive));
        ASSERT_TRUE(reachesStep(*updater, "window shown QMessageBox"));
        ASSERT_EQ(::kill(static_cast<pid_t>(updater->processId()), signal), 0);

        ASSERT_NO_FATAL_FAILURE(expectNotUpdated(*updater));
        EXPECT_EQ(snapshotFolder(folder), before);
    }
}

// Once the folder is updated the exit status says so, also when a
// termination signal ends the updater while it tells why the updated
// program did not start.
TEST(UpdateProgramTest, TerminationSignalAfterTheFolderIsUpdatedEndsWithTheUpdatedStatus) {
    TemporaryFolder root;
    const fs::path folder = root.path() / "tessaro64";
    const fs::path archive = folder / "update" / "tessaro64.zip";
    fs::create_directories(archive.parent_path());

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Neither the archive nor the folder holds the program to start.
        const std::string cli = "new cli " + std::to_string(signal);
        ArchiveBuilder().file("cli\\tool-cli", cli).writeTo(archive);
        const auto updater = startUpdater(UPDATE_PROGRAM, argumentsFor(folder, archive));
        ASSERT_TRUE(reachesStep(*updater, "window shown QMessageBox"));
        ASSERT_EQ(::kill(static_cast<pid_t>(updater->processId()), signal), 0);

        ASSERT_NO_FATAL_FAILURE(expectEndedByItself(*updater, 0));
        EXPECT_EQ(readFile(folder / "cli" / "tool-cli"), cli);
        EXPECT_FALSE(fs::exists(archive));
    }
}

}  // namespace
