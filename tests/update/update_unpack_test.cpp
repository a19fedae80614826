#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "archive_builder.h"
#include "file_size_limit.h"
#include "named_process.h"
#include "recording_program.h"
#include "update/core/archive_unpacker.h"
#include "update/core/update_job.h"
#include "update/core/update_texts.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using testing_support::FileSizeLimit;
using update_testing::ArchiveBuilder;
using update_testing::readFile;
using update_testing::snapshotFolder;
using update_testing::TemporaryFolder;
using update_testing::writeFile;

class RecordingObserver final : public update::UnpackObserver {
public:
    void entryStarted(const std::string& archiveName) override { names.push_back(archiveName); }
    void progressChanged(int percent) override { percents.push_back(percent); }
    void folderUpdated() override {}

    std::vector<std::string> names;
    std::vector<int> percents;
};

mode_t permissionsOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// A target folder with an older installation in it, and an archive beside it.
class UnpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::umask(022);
        fs::create_directories(target / "sub");
        writeFile(target / "a.txt", "old a");
        writeFile(target / "sub" / "kept.txt", "old kept");
    }

    platform::Status unpack(const update::UnpackOptions& options = {}) {
        return update::unpackArchive(archive, target, options, observer, stop);
    }

    // The job with an updated program that starts and ends at once.
    update::UpdateJobStatus runJob(const fs::path& targetFolder) {
        const update::UpdateJob job{archive, targetFolder, "", "/bin/true", {{}, {}}};
        return update::runUpdateJob(job, observer, stop);
    }

    TemporaryFolder temporary;
    const fs::path target = temporary.path() / "Tessaro 64";
    const fs::path archive = temporary.path() / "tessaro64.zip";
    RecordingObserver observer;
    update::StopSignal stop;
};

struct ProgressCase {
    int entries;
    std::vector<int> percents;
};

class UnpackProgressTest : public UnpackTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(UnpackProgressTest, ReportsEachEntryWithPercentRoundedHalfToEven) {
    update_testing::writeArchiveOfFiles(archive, GetParam().entries);
    ASSERT_TRUE(unpack());
    EXPECT_EQ(observer.percents, GetParam().percents);
    ASSERT_EQ(observer.names.size(), static_cast<size_t>(GetParam().entries));
    for (int number = 1; number <= GetParam().entries; ++number) {
        const std::string name = "entry-" + std::to_string(number) + ".txt";
        EXPECT_EQ(observer.names[static_cast<size_t>(number - 1)], name);
        EXPECT_EQ(readFile(target / name), "entry " + std::to_string(number));
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, UnpackProgressTest,
                         ::testing::Values(ProgressCase{8, {12, 25, 38, 50, 62, 75, 88, 100}},
                                           ProgressCase{3, {33, 67, 100}}, ProgressCase{0, {}}));

TEST_F(UnpackTest, KeepsSubFoldersReadsBackslashesAsSeparatorsAndReplacesFiles) {
    ArchiveBuilder()
        .file("a.txt", "new a")
        .folder("docs/")
        .file("cli\\tessaro64-cli", "cli")
        .file("templates/deep/t.tivrm", "template")
        .writeTo(archive);
    ASSERT_TRUE(unpack());
    EXPECT_EQ(readFile(target / "a.txt"), "new a");
    EXPECT_TRUE(fs::is_directory(target / "docs"));
    EXPECT_EQ(readFile(target / "cli" / "tessaro64-cli"), "cli");
    EXPECT_EQ(readFile(target / "templates" / "deep" / "t.tivrm"), "template");
    EXPECT_EQ(readFile(target / "sub" / "kept.txt"), "old kept");
    // Nothing of the temporary or set-aside files stays behind.
    EXPECT_EQ(snapshotFolder(target).size(), 9u);
}

// File names on Linux tell case apart, so these are two files, not one
// written twice.
TEST_F(UnpackTest, NamesThatDifferOnlyInCaseAreTwoFiles) {
    ArchiveBuilder().file("Leia-me.txt", "upper").file("leia-me.txt", "lower").writeTo(archive);
    ASSERT_TRUE(unpack());
    EXPECT_EQ(readFile(target / "Leia-me.txt"), "upper");
    EXPECT_EQ(readFile(target / "leia-me.txt"), "lower");
}

TEST_F(UnpackTest, KeepsExecuteBitsAndMakesTheUpdatedProgramExecutable) {
    ArchiveBuilder()
        .file("cli/tessaro64-cli", "#!/bin/sh\n", 0755)
        .file("notes.txt", "notes", 0640)
        .file("tessaro64", "#!/bin/sh\n")  // made on Windows: no permission bits
        .file("readme.txt", "readme")
        .writeTo(archive);
    update::UnpackOptions options;
    options.executable = target / "tessaro64";
    ASSERT_TRUE(unpack(options));
    EXPECT_EQ(permissionsOf(target / "cli" / "tessaro64-cli"), 0755u);
    EXPECT_EQ(permissionsOf(target / "notes.txt"), 0640u);
    EXPECT_EQ(permissionsOf(target / "tessaro64"), 0755u);
    EXPECT_EQ(permissionsOf(target / "readme.txt"), 0644u);
    EXPECT_EQ(::access((target / "tessaro64").c_str(), X_OK), 0);
}

TEST_F(UnpackTest, ProgramIsRecognisedThroughAnOtherwiseWrittenPath) {
    ArchiveBuilder().file("bin\\vrm_print", "#!/bin/sh\n", 0600).writeTo(archive);
    update::UnpackOptions options;
    options.executable = target / "sub" / ".." / "bin" / "vrm_print";
    ASSERT_TRUE(unpack(options));
    EXPECT_EQ(permissionsOf(target / "bin" / "vrm_print"), 0700u);
}

struct HostileCase {
    const char* name;
    std::function<void(const fs::path&)> writeArchive;
    std::string expectedReason;
};

void PrintTo(const HostileCase& hostile, std::ostream* out) {
    *out << hostile.name;
}

// Every archive starts with a harmless entry that would replace a.txt, so a
// half-done unpacking shows.
ArchiveBuilder startingHarmlessly() {
    return std::move(ArchiveBuilder().file("a.txt", "new a").file("fresh/new.txt", "new"));
}

void damageStoredPayload(const fs::path& archive, const std::string& payload) {
    std::string bytes = readFile(archive);
    const size_t at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    bytes[at] ^= 0x20;
    writeFile(archive, bytes);
}

// libzip writes no two entries of one name: the second entry's stored name,
// in its local header and in the central directory, is made the first's.
void repeatStoredName(const fs::path& archive, const std::string& first,
                      const std::string& second) {
    ASSERT_EQ(first.size(), second.size());
    std::string bytes = readFile(archive);
    size_t replaced = 0;
    for (size_t at = bytes.find(second); at != std::string::npos; at = bytes.find(second, at)) {
        bytes.replace(at, second.size(), first);
        ++replaced;
    }
    ASSERT_EQ(replaced, 2u);
    writeFile(archive, bytes);
}

const HostileCase kHostileCases[] = {
    {"AbsolutePath",
     [](const fs::path& a) { startingHarmlessly().file("/tmp/evil.txt", "x").writeTo(a); },
     update::texts::kAbsoluteEntry},
    {"DriveLetterPath",
     [](const fs::path& a) { startingHarmlessly().file("C:\\evil.txt", "x").writeTo(a); },
     update::texts::kAbsoluteEntry},
    {"DotDot", [](const fs::path& a) { startingHarmlessly().file("../evil.txt", "x").writeTo(a); },
     update::texts::kEntryLeavesTarget},
    {"DotDotInTheMiddle",
     [](const fs::path& a) { startingHarmlessly().file("sub/../../evil.txt", "x").writeTo(a); },
     update::texts::kEntryLeavesTarget},
    {"BackslashDotDot",
     [](const fs::path& a) { startingHarmlessly().file("sub\\..\\..\\evil.txt", "x").writeTo(a); },
     update::texts::kEntryLeavesTarget},
    {"ControlCharacterInName",
     [](const fs::path& a) { startingHarmlessly().file("evil\x1b[2J.txt", "x").writeTo(a); },
     update::texts::kControlCharacterEntry},
    {"NewLineInFolderName",
     [](const fs::path& a) { startingHarmlessly().file("docs\n/evil.txt", "x").writeTo(a); },
     update::texts::kControlCharacterEntry},
    {"SymbolicLink",
     [](const fs::path& a) {
         startingHarmlessly().symbolicLink("passwd", "/etc/passwd").writeTo(a);
     },
     update::texts::kSymbolicLinkEntry},
    {"TwoEntriesOfOneName",
     [](const fs::path& a) {
         startingHarmlessly().file("tessaro64", "first").file("tessaro65", "second").writeTo(a);
         repeatStoredName(a, "tessaro64", "tessaro65");
     },
     update::texts::kDuplicateEntries},
    {"NamesThatDifferInTheirSeparator",
     [](const fs::path& a) {
         startingHarmlessly()
             .file("cli/tessaro64-cli", "first")
             .file("cli\\tessaro64-cli", "second")
             .writeTo(a);
     },
     std::string(update::texts::kDuplicateEntries) + ": cli\\tessaro64-cli"},
    {"NamesThatDifferInDoubledSeparators",
     [](const fs::path& a) { startingHarmlessly().file("fresh//new.txt", "second").writeTo(a); },
     std::string(update::texts::kDuplicateEntries) + ": fresh//new.txt"},
    {"NamesThatDifferInADotPart",
     [](const fs::path& a) { startingHarmlessly().file(".\\a.txt", "second").writeTo(a); },
     std::string(update::texts::kDuplicateEntries) + ": .\\a.txt"},
    {"FolderEntryWhereAFileEntryGoes",
     [](const fs::path& a) { startingHarmlessly().folder("fresh/new.txt/").writeTo(a); },
     std::string(update::texts::kDuplicateEntries) + ": fresh/new.txt/"},
    {"EntryProtectedByAPassword",
     [](const fs::path& a) {
         startingHarmlessly().encryptedFile("secret.txt", "secret", "password").writeTo(a);
     },
     std::string(update::texts::kEncryptedEntry) + "secret.txt"},
    {"TruncatedArchive",
     [](const fs::path& a) {
         startingHarmlessly().file("b.txt", "bbbb").writeTo(a);
         const std::string bytes = readFile(a);
         writeFile(a, bytes.substr(0, bytes.size() / 2));
     },
     "não é um arquivo ZIP válido"},
    {"DamagedEntryData",
     [](const fs::path& a) {
         startingHarmlessly().file("b.txt", "PAYLOAD-OF-B").writeTo(a);
         damageStoredPayload(a, "PAYLOAD-OF-B");
     },
     "b.txt: não é um arquivo ZIP válido"},
};

class HostileArchiveTest : public UnpackTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileArchiveTest, ChangesNothingAndKeepsTheArchive) {
    GetParam().writeArchive(archive);
    const auto before = snapshotFolder(temporary.path());
    const std::string error = runJob(target).message;
    EXPECT_THAT(error, StartsWith(update::texts::kUnpackFailed));
    EXPECT_THAT(error, HasSubstr(GetParam().expectedReason));
    EXPECT_EQ(snapshotFolder(temporary.path()), before);
    EXPECT_FALSE(fs::exists(temporary.path().parent_path() / "evil.txt"));
}

INSTANTIATE_TEST_SUITE_P(Archives, HostileArchiveTest, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UnpackTest, RefusesArchivesOverTheLimitsBeforeWriting) {
    update_testing::writeArchiveOfFiles(archive, 3);
    const auto before = snapshotFolder(target);

    update::UnpackOptions fewEntries;
    fewEntries.limits.maxEntries = 2;
    platform::Status status = unpack(fewEntries);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, update::texts::kTooManyEntries);

    update::UnpackOptions fewBytes;
    fewBytes.limits.maxUnpackedBytes = 20;  // the three files hold 21 bytes
    status = unpack(fewBytes);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, update::texts::kTooLarge);

    EXPECT_THAT(observer.names, IsEmpty());
    EXPECT_EQ(snapshotFolder(target), before);
}

TEST_F(UnpackTest, FileWhereAFolderMustGoChangesNothing) {
    writeFile(target / "cli", "a file, not a folder");
    startingHarmlessly().file("cli/tessaro64-cli", "cli").writeTo(archive);
    const auto before = snapshotFolder(target);
    ASSERT_FALSE(unpack());
    EXPECT_EQ(snapshotFolder(target), before);
}

TEST_F(UnpackTest, FailedRenameIntoPlacePutsReplacedFilesBack) {
    // "c.txt" is both a file and a folder of the archive: only the last
    // rename, once the others are in place, finds out.
    startingHarmlessly()
        .file("sub/kept.txt", "new kept")
        .file("c.txt", "c")
        .file("c.txt/inner.txt", "inner")
        .writeTo(archive);
    const auto before = snapshotFolder(target);
    const platform::Status status = unpack();
    ASSERT_FALSE(status);
    EXPECT_THAT(status.error().message, HasSubstr("c.txt"));
    EXPECT_EQ(snapshotFolder(target), before);
    EXPECT_THAT(observer.percents, ElementsAre(20, 40, 60, 80, 100));
}

// What stands in the program folder where an entry goes is refused, before
// anything is written, unless it is what the entry replaces.
TEST_F(UnpackTest, RefusesWhatStandsInTheWayOfAnEntry) {
    const fs::path outside = temporary.path() / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, target / "linked");
    fs::create_directory_symlink(target / "sub", target / "inner-link");
    struct Case {
        const char* name;
        const char* entry;
        bool folder;
        std::string reason;
    };
    const Case cases[] = {
        {"folder entry where a file is", "sub/kept.txt/", true, update::texts::kFileInTheWay},
        {"file below a file", "sub/kept.txt/deeper.txt", false, update::texts::kFileInTheWay},
        {"file entry where a folder is", "sub", false, update::texts::kFolderInTheWay},
        {"link to a folder outside", "linked/evil.txt", false, update::texts::kLinkInTheWay},
        {"link to a folder inside", "inner-link/new.txt", false, update::texts::kLinkInTheWay},
        {"folder entry through a link", "linked/deeper/", true, update::texts::kLinkInTheWay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveBuilder builder = startingHarmlessly();
        if (c.folder)
            builder.folder(c.entry);
        else
            builder.file(c.entry, "x");
        builder.writeTo(archive);
        const auto before = snapshotFolder(temporary.path());
        const update::UpdateJobStatus status = runJob(target);
        EXPECT_EQ(status.outcome, update::UpdateOutcome::UnpackFailed);
        EXPECT_THAT(status.message, HasSubstr(c.reason));
        EXPECT_EQ(snapshotFolder(temporary.path()), before);
    }
}

TEST_F(UnpackTest, SymbolicLinkInAFilesPlaceIsReplacedNotFollowed) {
    const fs::path outside = temporary.path() / "outside.txt";
    writeFile(outside, "outside");
    fs::create_symlink(outside, target / "tessaro64");
    ArchiveBuilder().file("tessaro64", "new program", 0755).writeTo(archive);
    ASSERT_TRUE(unpack());
    EXPECT_FALSE(fs::is_symlink(target / "tessaro64"));
    EXPECT_EQ(readFile(target / "tessaro64"), "new program");
    EXPECT_EQ(readFile(outside), "outside");
}

// The temporary names do not grow with the entry's name, so every name the
// file system takes can be installed, at the top and in new folders.
TEST_F(UnpackTest, InstallsNamesUpToTheFileSystemsLimit) {
    ArchiveBuilder builder;
    std::vector<std::string> names;
    for (const size_t length : {236u, 237u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".txt";
        names.push_back(name);
        names.push_back(std::string(255, 'd') + "/" + name);
        names.push_back("sub/" + name);
    }
    for (const std::string& name : names) builder.file(name, name.substr(0, 8));
    builder.writeTo(archive);
    const platform::Status status = unpack();
    ASSERT_TRUE(status) << status.error().message;
    for (const std::string& name : names) EXPECT_EQ(readFile(target / name), name.substr(0, 8));
}

TEST_F(UnpackTest, OwnerMayAlwaysReadAndWriteAnUnpackedFile) {
    struct Case {
        const char* name;
        mode_t recorded;
        mode_t expected;
    };
    const Case cases[] = {
        {"none.txt", 0000, 0600},
        {"read-only.txt", 0444, 0644},
        {"execute-only", 0111, 0711},
        {"private.txt", 0600, 0600},
    };
    ArchiveBuilder builder;
    for (const Case& c : cases) builder.file(c.name, "x", c.recorded);
    builder.writeTo(archive);
    ASSERT_TRUE(unpack());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(permissionsOf(target / c.name), c.expected);
    }
}

// A run that was killed leaves files and folders under temporary names; the
// next run removes them, and nothing else: not a name that only looks alike,
// and not a temporary file that is being written right now.
TEST_F(UnpackTest, JobRemovesWhatAKilledRunLeftBehind) {
    const std::vector<fs::path> leftovers = {
        target / ".vrma1B2c3",
        target / "sub" / ".vrmZZ9zz9",
        target / ".vrmQ7w8E9",
    };
    writeFile(leftovers[0], "half written");
    writeFile(leftovers[1], "kept aside");
    fs::create_directories(leftovers[2] / "deep");
    writeFile(leftovers[2] / "deep" / ".vrm000000", "inside a new folder");
    const std::vector<fs::path> lookAlikes = {
        target / ".vrma1B2c",    // too short
        target / ".vrma1B2c3d",  // too long
        target / ".vrma1B2c!",   // not a letter or digit
        target / "vrma1B2c3x",   // no leading dot
        target / ".VRMa1B2c3",   // another prefix
    };
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::path& lookAlike : lookAlikes) writeFile(lookAlike, "mine");
    for (const fs::path& path : leftovers) fs::last_write_time(path, longAgo);
    for (const fs::path& path : lookAlikes) fs::last_write_time(path, longAgo);
    const fs::path beingWritten = target / ".vrmNow123";
    writeFile(beingWritten, "another program's");
    ArchiveBuilder().file("a.txt", "new a").writeTo(archive);

    EXPECT_EQ(runJob(target).outcome, update::UpdateOutcome::Updated);
    for (const fs::path& leftover : leftovers) EXPECT_FALSE(fs::exists(leftover)) << leftover;
    for (const fs::path& lookAlike : lookAlikes) EXPECT_TRUE(fs::exists(lookAlike)) << lookAlike;
    EXPECT_TRUE(fs::exists(beingWritten));
    EXPECT_EQ(readFile(target / "a.txt"), "new a");
    EXPECT_EQ(readFile(target / "sub" / "kept.txt"), "old kept");
}

TEST_F(UnpackTest, UnwritableTargetChangesNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    startingHarmlessly().writeTo(archive);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::remove);
    const auto before = snapshotFolder(target);
    EXPECT_THAT(runJob(target).message, StartsWith(update::texts::kUnpackFailed));
    EXPECT_EQ(snapshotFolder(target), before);
    EXPECT_TRUE(fs::exists(archive));
}

TEST_F(UnpackTest, FileThatCannotBeWrittenInFullChangesNothing) {
    // A file-size limit stands in for a full disk.
    startingHarmlessly().file("big.bin", std::string(4096, 'x')).writeTo(archive);
    const auto before = snapshotFolder(temporary.path());
    std::string error;
    {
        const FileSizeLimit limit(1024);
        error = runJob(target).message;
    }

    EXPECT_THAT(error, StartsWith(update::texts::kUnpackFailed));
    EXPECT_THAT(error, HasSubstr("big.bin"));
    EXPECT_EQ(snapshotFolder(temporary.path()), before);
}

TEST_F(UnpackTest, StopRequestLeavesTheTargetAsItWas) {
    update_testing::writeArchiveOfFiles(archive, 3);
    const auto before = snapshotFolder(target);
    stop.request();
    EXPECT_FALSE(unpack());
    EXPECT_EQ(snapshotFolder(target), before);
}

// Requests a stop as the entry of a given name begins.
class StopAtEntry final : public update::UnpackObserver {
public:
    StopAtEntry(update::StopSignal& stop, std::string name) : stop_(stop), name_(std::move(name)) {}
    void entryStarted(const std::string& archiveName) override {
        if (archiveName == name_) stop_.request();
    }
    void progressChanged(int) override {}
    void folderUpdated() override {}

private:
    update::StopSignal& stop_;
    const std::string name_;
};

// A stop acts while an entry is written, not once it is whole: the entry is
// larger than this process may write, so writing on would fail for that
// instead. The folder is as it was.
TEST_F(UnpackTest, StopDuringALargeEntryEndsTheUnpackingBeforeTheEntryIsWhole) {
    constexpr size_t kEntryBytes = 8 << 20;
    startingHarmlessly().file("large.bin", std::string(kEntryBytes, 'x')).writeTo(archive);
    const auto before = snapshotFolder(temporary.path());
    StopAtEntry stopping(stop, "large.bin");
    platform::Status status;
    {
        const FileSizeLimit limit(kEntryBytes / 8);
        status = update::unpackArchive(archive, target, {}, stopping, stop);
    }
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, update::texts::kInterrupted);
    EXPECT_EQ(snapshotFolder(temporary.path()), before);
}

// Whoever asks for a stop learns whether the job is changing files: during
// the unpacking it is, and the job undoes what it wrote; before and after,
// nothing is being changed, and the asker may end the program outright.
TEST_F(UnpackTest, StopRequestTellsWhetherTheJobIsChangingFiles) {
    update_testing::writeArchiveOfFiles(archive, 3);
    const auto before = snapshotFolder(temporary.path());
    class StoppingObserver final : public update::UnpackObserver {
    public:
        explicit StoppingObserver(update::StopSignal& stop) : stop_(stop) {}
        void entryStarted(const std::string&) override {
            if (++started_ == 2) answer = stop_.request();
        }
        void progressChanged(int) override {}
        void folderUpdated() override {}
        std::optional<bool> answer;

    private:
        update::StopSignal& stop_;
        int started_ = 0;
    } stopping(stop);

    update::StopSignal idle;
    EXPECT_FALSE(idle.request());
    const update::UpdateJob job{archive, target, "", "/bin/true", {{}, {}}};
    EXPECT_EQ(update::runUpdateJob(job, stopping, stop).outcome,
              update::UpdateOutcome::Interrupted);
    EXPECT_EQ(stopping.answer, std::optional<bool>(true));
    EXPECT_FALSE(stop.request());
    EXPECT_EQ(snapshotFolder(temporary.path()), before);
}

// Once every file is in place the update stands: a stop requested then (a
// termination signal) is left to the job, which still deletes the archive
// and starts the updated program; whoever asks afterwards learns that the
// folder was updated.
TEST_F(UnpackTest, StopOnceTheFolderIsUpdatedStillStartsTheProgram) {
    ArchiveBuilder().file("a.txt", "new a").writeTo(archive);
    const fs::path program = temporary.path() / "program";
    const fs::path record = temporary.path() / "started";
    testing_support::writeRecordingProgram(program, record);
    class StopWhenUpdated final : public update::UnpackObserver {
    public:
        explicit StopWhenUpdated(update::StopSignal& stop) : stop_(stop) {}
        void entryStarted(const std::string&) override {}
        void progressChanged(int) override {}
        void folderUpdated() override { answer = stop_.request(); }
        std::optional<bool> answer;

    private:
        update::StopSignal& stop_;
    } stopping(stop);

    const update::UpdateJob job{archive, target, "", program, {{}, {}}};
    EXPECT_EQ(update::runUpdateJob(job, stopping, stop).outcome, update::UpdateOutcome::Updated);
    EXPECT_EQ(stopping.answer, std::optional<bool>(true)) << "the asker would end the updater";
    testing_support::awaitRecord(record);
    EXPECT_TRUE(fs::exists(record)) << "the updated program did not start";
    EXPECT_EQ(readFile(target / "a.txt"), "new a");
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_FALSE(stop.request());
    EXPECT_TRUE(stop.changeCommitted());
}

TEST_F(UnpackTest, ReplacesTheFileOfAProgramThatIsRunning) {
    // The archive may carry a new updater while the updater runs.
    update_testing::NamedProcess running(target, "update");
    ASSERT_TRUE(running.running());
    ArchiveBuilder().file("update", "new updater", 0755).writeTo(archive);
    ASSERT_TRUE(unpack());
    EXPECT_EQ(readFile(target / "update"), "new updater");
}

TEST_F(UnpackTest, JobCreatesAMissingTargetFolderAndUnpacks) {
    ArchiveBuilder().file("cli\\tessaro64-cli", "cli").writeTo(archive);
    const fs::path fresh = temporary.path() / "new" / "Tessaro 64/";
    EXPECT_EQ(runJob(fresh).outcome, update::UpdateOutcome::Updated);
    EXPECT_EQ(readFile(fresh / "cli" / "tessaro64-cli"), "cli");
}

TEST_F(UnpackTest, JobRemovesTheTargetFolderItCreatedWhenUnpackingFails) {
    startingHarmlessly().file("../evil.txt", "x").writeTo(archive);
    const fs::path fresh = temporary.path() / "new" / "deeper";
    EXPECT_THAT(runJob(fresh).message, StartsWith(update::texts::kUnpackFailed));
    EXPECT_FALSE(fs::exists(temporary.path() / "new"));
}

TEST_F(UnpackTest, JobReportsAMissingArchive) {
    const update::UpdateJobStatus status = runJob(target);
    EXPECT_EQ(status.outcome, update::UpdateOutcome::ArchiveMissing);
    EXPECT_EQ(status.message, update::texts::kArchiveMissing + archive.string());
}

TEST_F(UnpackTest, JobReportsATargetFolderThatCannotBeCreated) {
    update_testing::writeArchiveOfFiles(archive, 1);
    writeFile(temporary.path() / "blocker", "a file");
    const fs::path impossible = temporary.path() / "blocker" / "Tessaro 64";
    const update::UpdateJobStatus status = runJob(impossible);
    EXPECT_EQ(status.outcome, update::UpdateOutcome::TargetNotCreated);
    EXPECT_EQ(status.message, update::texts::kTargetNotCreated + impossible.string());
    EXPECT_TRUE(fs::exists(archive));
}

}  // namespace
