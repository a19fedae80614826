#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <memory>

#include "archive_builder.h"

namespace {

namespace fs = std::filesystem;
using update_testing::ArchiveBuilder;
using update_testing::readFile;
using update_testing::TemporaryFolder;

const std::string kProgramScript = "#!/bin/sh\ntouch \"$0.started\"\n";

// One installed program folder with a downloaded archive waiting for it.
struct Installation {
    explicit Installation(const fs::path& root, const std::string& name)
        : folder(root / name),
          archive(folder / "update" / (name + ".zip")),
          program(folder / name) {
        fs::create_directories(archive.parent_path());
        ArchiveBuilder()
            .file(name, kProgramScript)
            .file("cli\\tool-cli", "new cli", 0755)
            .writeTo(archive);
    }

    fs::path folder;
    fs::path archive;
    fs::path program;
};

std::unique_ptr<QProcess> startUpdater(const char* updater, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QString::fromUtf8(updater), arguments);
    return process;
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

void expectUpdated(QProcess& process, const Installation& installation) {
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(fs::exists(installation.archive));
    EXPECT_EQ(readFile(installation.folder / "cli" / "tool-cli"), "new cli");
    for (int attempt = 0; attempt < 100 && !fs::exists(installation.program.string() + ".started");
         ++attempt)
        QProcess::execute("sleep", {"0.05"});
    EXPECT_TRUE(fs::exists(installation.program.string() + ".started"));
}

TEST(UpdateProgramTest, UpdatesFromEitherProgramFolderWithBothArgumentForms) {
    TemporaryFolder root;
    const Installation tessaro(root.path() / "a", "tessaro64");
    const Installation print(root.path() / "b", "vrm_print");
    // No program of this name runs, so neither updater waits past its first pause.
    const std::string gone = "vrm-gone-" + std::to_string(QCoreApplication::applicationPid());

    // As the desktop programs wrote it: one parameter string, the folder's
    // trailing separator right before its closing quote.
    const std::string parameterString = "pathzip=\"" + tessaro.archive.string() +
                                        "\" pathupdate=\"" + tessaro.folder.string() +
                                        "/\" version=\"2.0\" openupdate=\"" +
                                        tessaro.program.string() + "\" mainexe=\"" + gone + "\"";
    const auto fromString = startUpdater(UPDATE_PROGRAM, {q(parameterString)});

    // As the programs on Linux pass it: one argument per pair.
    const auto fromPairs = startUpdater(
        UPDATE_PROGRAM_COPY,
        {q("pathzip=" + print.archive.string()), q("pathupdate=" + print.folder.string() + "/"),
         "version=2.0", q("openupdate=" + print.program.string()), q("mainexe=" + gone)});

    expectUpdated(*fromString, tessaro);
    expectUpdated(*fromPairs, print);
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
    update_testing::writeFile(folder / "tessaro64", kProgramScript);
    ArchiveBuilder large;
    large.file("tessaro64", "new program", 0755);
    for (int entry = 1; entry <= 40000; ++entry)
        large.file("new-folder/entry-" + std::to_string(entry) + ".txt", "x");
    large.writeTo(archive);
    const auto before = update_testing::snapshotFolder(folder);

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const auto updater = startUpdater(
            UPDATE_PROGRAM, {q("pathzip=" + archive.string()), q("pathupdate=" + folder.string()),
                             "version=2.0", q("openupdate=" + (folder / "tessaro64").string())});
        ASSERT_TRUE(updater->waitForStarted(10000));
        int polls = 0;
        while (!holdsTemporaryNames(folder) && updater->state() == QProcess::Running &&
               polls++ < 30000)
            QThread::msleep(1);
        ASSERT_TRUE(holdsTemporaryNames(folder)) << "the unpacking never began";
        ASSERT_EQ(::kill(static_cast<pid_t>(updater->processId()), signal), 0);

        ASSERT_TRUE(updater->waitForFinished(60000));
        EXPECT_EQ(updater->exitStatus(), QProcess::NormalExit) << "the signal killed the updater";
        EXPECT_EQ(updater->exitCode(), 1);
        EXPECT_EQ(update_testing::snapshotFolder(folder), before);
    }
}

}  // namespace
