/*
 * Tests writeFileAtomically, AtomicFileWriter and createTemporaryFileBeside against real files in
 * a fresh TemporaryFolder. One parameterized test is driven by a table of TargetCase entries. Each
 * entry builds what sits at the target, the write runs with mode 0640, and the entry's check
 * inspects the Status, the file and the folder's entry count. That count shows no temporary file
 * was left beside the target. The other tests cover permission bits kept when no mode is given,
 * devices and FIFOs written in place, a redirected standard output in a forked child, streamed
 * writes that appear only on commit, a write killed by SIGKILL, and the temporary file's name and
 * flags.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/temporary_file.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using platform::ErrorKind;
using testing_support::TemporaryFolder;

namespace {

// Opened in binary mode so the bytes come back exactly as written, with no newline translation.
std::string contentsOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Sets the mode after writing with fs::permissions, so the file gets exactly the bits given,
// whatever the umask, for example 0444 for a read-only file.
void createFile(const fs::path& file, const std::string& text, fs::perms perms = fs::perms(0644)) {
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, perms);
}

// Uses lstat, not stat, so a symbolic link reports its own type and the S_ISLNK checks work. If
// the call fails, the expectation names the path and the zeroed struct yields mode 0.
mode_t modeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return info.st_mode;
}

// Counts hidden entries too, so a leftover temporary file beside the target shows up as one extra
// entry.
size_t entriesIn(const fs::path& folder) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

// What is at the target before the write, and what must be there afterwards.
struct TargetCase {
    // Doubles as the generated test name, so it must be unique in the table and usable as a test
    // name.
    const char* name;
    // Builds the situation inside the case's own fresh folder and returns the path that is passed
    // as the target.
    std::function<fs::path(const fs::path& folder)> prepare;  // returns the target
    std::function<void(const fs::path& folder, const platform::Status& written)> check;
};

// gtest prints parameters in failure messages; this makes it show only the case name instead of
// the bytes of the std::function members.
void PrintTo(const TargetCase& targetCase, std::ostream* out) {
    *out << targetCase.name;
}

class AtomicFileTargets : public testing::TestWithParam<TargetCase> {};

// Every case writes the same six bytes with mode 0640, so each check compares against "1 2 3\n"
// and 0640.
TEST_P(AtomicFileTargets, FollowTheRulesForWhatIsThere) {
    TemporaryFolder folder;
    const fs::path target = GetParam().prepare(folder.path());
    const platform::Status written = platform::writeFileAtomically(target, "1 2 3\n", 0640);
    GetParam().check(folder.path(), written);
}

const TargetCase kTargetCases[] = {
    {"NewFile", [](const fs::path& folder) { return folder / "cards.txt"; },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_TRUE(written.ok()) << written.error().message;
         EXPECT_EQ(contentsOf(folder / "cards.txt"), "1 2 3\n");
         // The 07777 mask keeps the permission bits plus set-user-id, set-group-id and sticky, and
         // drops the file-type bits.
         EXPECT_EQ(modeOf(folder / "cards.txt") & 07777, 0640u);
         EXPECT_EQ(entriesIn(folder), 1u);
     }},
    {"ExistingFileReplacedWithNewMode",
     [](const fs::path& folder) {
         // The old contents are longer than the new and the mode differs, so the check catches
         // leftover tail bytes or a kept old mode.
         createFile(folder / "cards.txt", "old contents, longer than the new", fs::perms(0600));
         return folder / "cards.txt";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_TRUE(written.ok()) << written.error().message;
         EXPECT_EQ(contentsOf(folder / "cards.txt"), "1 2 3\n");
         EXPECT_EQ(modeOf(folder / "cards.txt") & 07777, 0640u);
         EXPECT_EQ(entriesIn(folder), 1u);
     }},
    {"LinkChainKeptAndItsFileReplaced",
     [](const fs::path& folder) {
         fs::create_directory(folder / "real");
         createFile(folder / "real" / "cards.txt", "old");
         // Builds the chain first → second → real/cards.txt from relative links. Both links must
         // stay links and only real/cards.txt may change, with no extra entry in real/.
         fs::create_symlink("real/cards.txt", folder / "second");
         fs::create_symlink("second", folder / "first");
         return folder / "first";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_TRUE(written.ok()) << written.error().message;
         EXPECT_TRUE(S_ISLNK(modeOf(folder / "first")));
         EXPECT_TRUE(S_ISLNK(modeOf(folder / "second")));
         EXPECT_EQ(contentsOf(folder / "real" / "cards.txt"), "1 2 3\n");
         EXPECT_EQ(entriesIn(folder / "real"), 1u);
     }},
    {"DanglingLinkCreatesTheFileItNames",
     [](const fs::path& folder) {
         // The link's text is absolute and names a file that does not exist yet. The write must
         // create named.txt and leave the link in place.
         fs::create_symlink(folder / "named.txt", folder / "link");
         return folder / "link";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_TRUE(written.ok()) << written.error().message;
         EXPECT_TRUE(S_ISLNK(modeOf(folder / "link")));
         EXPECT_EQ(contentsOf(folder / "named.txt"), "1 2 3\n");
     }},
    {"LinkLoopRefused",
     [](const fs::path& folder) {
         // a and b point at each other, so resolving never ends. The expected kind is
         // tooManyLinks, and two entries afterwards means nothing was created.
         fs::create_symlink("b", folder / "a");
         fs::create_symlink("a", folder / "b");
         return folder / "a";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_FALSE(written.ok());
         EXPECT_EQ(written.error().kind, ErrorKind::tooManyLinks);
         EXPECT_EQ(entriesIn(folder), 2u);
     }},
    {"FolderRefused",
     [](const fs::path& folder) {
         // The folder has something inside, so the check can show it was neither replaced nor
         // emptied.
         fs::create_directories(folder / "cards" / "inside");
         return folder / "cards";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_FALSE(written.ok());
         EXPECT_EQ(written.error().kind, ErrorKind::isFolder);
         EXPECT_EQ(written.error().message, (folder / "cards").string() + ": é uma pasta");
         EXPECT_TRUE(fs::is_directory(folder / "cards" / "inside"));
         EXPECT_EQ(entriesIn(folder), 1u);
     }},
    {"ReadOnlyFileRefusedEvenForRoot",
     [](const fs::path& folder) {
         // The case name requires refusal even when the tests run as root, whose access checks
         // would otherwise let the write through.
         createFile(folder / "cards.txt", "keep", fs::perms(0444));
         return folder / "cards.txt";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_FALSE(written.ok());
         EXPECT_EQ(written.error().kind, ErrorKind::permissionDenied);
         EXPECT_EQ(written.error().message, (folder / "cards.txt").string() + ": permissão negada");
         EXPECT_EQ(contentsOf(folder / "cards.txt"), "keep");
         EXPECT_EQ(entriesIn(folder), 1u);
     }},
    {"LinkToReadOnlyFileRefused",
     [](const fs::path& folder) {
         createFile(folder / "cards.txt", "keep", fs::perms(0444));
         fs::create_symlink("cards.txt", folder / "link");
         return folder / "link";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_FALSE(written.ok());
         EXPECT_EQ(written.error().kind, ErrorKind::permissionDenied);
         EXPECT_EQ(contentsOf(folder / "cards.txt"), "keep");
     }},
    {"FifoWithoutReaderRefusedAtOnce",
     [](const fs::path& folder) {
         // No process holds the FIFO open for reading. The write must fail at once with noReader
         // rather than block, and the FIFO must remain a FIFO.
         EXPECT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
         return folder / "pipe";
     },
     [](const fs::path& folder, const platform::Status& written) {
         ASSERT_FALSE(written.ok());
         EXPECT_EQ(written.error().kind, ErrorKind::noReader);
         EXPECT_TRUE(S_ISFIFO(modeOf(folder / "pipe")));
         EXPECT_EQ(entriesIn(folder), 1u);
     }},
    {"MissingFolder", [](const fs::path& folder) { return folder / "missing" / "cards.txt"; },
     [](const fs::path&, const platform::Status& written) {
         // The folder that would hold the target does not exist.
         ASSERT_FALSE(written.ok());
         EXPECT_EQ(written.error().kind, ErrorKind::notFound);
     }},
    {"NameOfTheLongestAllowedLength",
     [](const fs::path& folder) { return folder / std::string(255, 'n'); },
     [](const fs::path& folder, const platform::Status& written) {
         // 255 bytes is the usual limit for one name. The write succeeds only because the
         // temporary file's name is short and not built from the target's name, as the
         // TemporaryFile test checks.
         ASSERT_TRUE(written.ok()) << written.error().message;
         EXPECT_EQ(contentsOf(folder / std::string(255, 'n')), "1 2 3\n");
     }},
};

// Names each instance after its case, for example
// Targets/AtomicFileTargets.FollowTheRulesForWhatIsThere/NewFile.
INSTANTIATE_TEST_SUITE_P(Targets, AtomicFileTargets, testing::ValuesIn(kTargetCases),
                         [](const testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.name);
                         });

// A file the user made private must not become readable by others because
// a program rewrote it without naming a mode.
TEST(AtomicFile, WithoutAModeAReplacedFileKeepsItsPermissionBits) {
    // before is the existing file's mode (none means no file), throughLink writes via a link named
    // link, given is the mode passed, and after is the expected mode. For example, 04700 with no
    // mode given yields 0700: the permission bits are kept and set-user-id is dropped.
    const struct {
        const char* name;
        std::optional<mode_t> before;  // nothing: no file yet
        bool throughLink;
        std::optional<mode_t> given;
        mode_t after;
    } cases[] = {
        {"new file", std::nullopt, false, std::nullopt, 0644},
        {"new file, mode given", std::nullopt, false, 0600, 0600},
        {"private file", 0600, false, std::nullopt, 0600},
        {"group-readable file", 0640, false, std::nullopt, 0640},
        {"executable file", 0755, false, std::nullopt, 0755},
        {"private file behind a link", 0600, true, std::nullopt, 0600},
        {"private file, mode given", 0600, false, 0644, 0644},
        {"set-user-id bit not passed on", 04700, false, std::nullopt, 0700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so no row sees a file left by another.
        TemporaryFolder folder;
        const fs::path file = folder.path() / "cards.txt";
        if (c.before) createFile(file, "old", fs::perms(*c.before));
        const fs::path target = c.throughLink ? folder.path() / "link" : file;
        if (c.throughLink) fs::create_symlink("cards.txt", target);
        const platform::Status written = platform::writeFileAtomically(target, "1 2 3\n", c.given);
        ASSERT_TRUE(written.ok()) << written.error().message;
        EXPECT_EQ(contentsOf(file), "1 2 3\n");
        // Reads the mode of the real file, not the link, so the through-link row proves the linked
        // file's bits were kept.
        EXPECT_EQ(modeOf(file) & 07777, c.after);
    }
}

TEST(AtomicFile, DevicesAreWrittenInPlaceAndTheirErrorsReported) {
    // /dev/full fails every write with no space left. A diskFull error, a message of the form path
    // + ": disco cheio", and a device still present show it was written in place, not renamed
    // over.
    const platform::Status full = platform::writeFileAtomically("/dev/full", "1 2 3\n");
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.error().kind, ErrorKind::diskFull);
    EXPECT_EQ(full.error().message, "/dev/full: disco cheio");
    EXPECT_EQ(full.error().path, fs::path("/dev/full"));
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/full")));

    EXPECT_TRUE(platform::writeFileAtomically("/dev/null", "1 2 3\n").ok());
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
}

TEST(AtomicFile, FifoWithReaderGetsTheBytes) {
    TemporaryFolder folder;
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Non-blocking, so this open returns without waiting for a writer. Because a reader now
    // exists, the write succeeds, unlike the FifoWithoutReaderRefusedAtOnce case.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(platform::writeFileAtomically(pipe, "1 2 3\n").ok());
    // Zeroed and larger than the six bytes sent, so std::string stops right after what was read.
    char buffer[16] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer), "1 2 3\n");
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(modeOf(pipe)));
}

// `--file /dev/stdout > cards.txt`: the shell's file gets the bytes; a new
// file renamed over it would leave the shell writing to a removed one.
TEST(AtomicFile, StandardOutputSentToAFileIsWrittenThere) {
    TemporaryFolder folder;
    const fs::path output = folder.path() / "output.txt";
    createFile(output, "");
    struct stat before {};
    // The inode is recorded before the write; an unchanged inode afterwards shows the bytes went
    // into the existing file.
    ASSERT_EQ(::stat(output.c_str(), &before), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // In the child, stdout is pointed at output.txt opened for appending. _exit skips the
        // destructors of objects copied from the parent, such as folder, and its status reports
        // whether the write succeeded.
        const int file = ::open(output.c_str(), O_WRONLY | O_APPEND);
        ::dup2(file, STDOUT_FILENO);
        ::_exit(platform::writeFileAtomically("/dev/stdout", "1 2 3\n").ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat after {};
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(contentsOf(output), "1 2 3\n");
}

TEST(AtomicFile, StreamedWriteAppearsOnlyOnCommit) {
    TemporaryFolder folder;
    const fs::path target = folder.path() / "cards.txt";
    createFile(target, "old");
    {
        // The target must stay "old" while the writer is open and data has been appended.
        platform::Result<platform::AtomicFileWriter> writer =
            platform::AtomicFileWriter::open(target);
        ASSERT_TRUE(writer.ok());
        ASSERT_TRUE(writer.value().append("1 2 3\n").ok());
        EXPECT_EQ(contentsOf(target), "old");
        // The bytes are in a file without a name until the commit.
        EXPECT_EQ(entriesIn(folder.path()), 1u);
    }
    // The writer went out of scope without commit: the target is unchanged and nothing is left
    // beside it.
    EXPECT_EQ(contentsOf(target), "old");
    EXPECT_EQ(entriesIn(folder.path()), 1u);

    platform::Result<platform::AtomicFileWriter> writer = platform::AtomicFileWriter::open(target);
    ASSERT_TRUE(writer.ok());
    ASSERT_TRUE(writer.value().append("1 2 3\n").ok());
    ASSERT_TRUE(writer.value().append("4 5 6\n").ok());
    // Both appends become visible together only at this commit, which sets mode 0644.
    ASSERT_TRUE(writer.value().commit(0644).ok());
    EXPECT_EQ(contentsOf(target), "1 2 3\n4 5 6\n");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// A write killed before its commit (a join ended with SIGKILL) leaves the
// folder as it was: the old file or none, and no temporary file beside it.
TEST(AtomicFile, KilledWriteLeavesNothingBehind) {
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "replacing a file" : "creating a file");
        TemporaryFolder folder;
        const fs::path target = folder.path() / "joined.txt";
        if (targetExists) createFile(target, "old");
        // The pipe tells the parent when the child has appended 1 << 20 bytes, so the kill lands
        // after data exists but before any commit.
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(written[0]);
            platform::Result<platform::AtomicFileWriter> writer =
                platform::AtomicFileWriter::open(target);
            if (!writer.ok() || !writer.value().append(std::string(1 << 20, '7')).ok()) ::_exit(1);
            if (::write(written[1], "w", 1) != 1) ::_exit(1);
            // The child then waits forever, so only the SIGKILL ends it.
            for (;;) ::pause();
        }
        ::close(written[1]);
        char byte = 0;
        // Returns 1 once the child writes "w". It returns 0 if the child exits early, because both
        // copies of the write end are then closed.
        const ssize_t told = ::read(written[0], &byte, 1);
        ::close(written[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(told, 1) << "the child did not write";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // One entry when the old file existed, none otherwise; no temporary file may remain.
        EXPECT_EQ(entriesIn(folder.path()), targetExists ? 1u : 0u);
        EXPECT_EQ(fs::exists(target) ? contentsOf(target) : "none", targetExists ? "old" : "none");
        // A later write to the same path must still work and leave exactly one entry.
        ASSERT_TRUE(platform::writeFileAtomically(target, "new").ok());
        EXPECT_EQ(contentsOf(target), "new");
        EXPECT_EQ(entriesIn(folder.path()), 1u);
    }
}

TEST(AtomicFile, FailedAppendFailsTheCommit) {
    // Opening /dev/full succeeds; only the append fails. The commit must still fail with diskFull
    // instead of reporting success.
    platform::Result<platform::AtomicFileWriter> writer =
        platform::AtomicFileWriter::open("/dev/full");
    ASSERT_TRUE(writer.ok());
    EXPECT_FALSE(writer.value().append("1 2 3\n").ok());
    const platform::Status committed = writer.value().commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_EQ(committed.error().kind, ErrorKind::diskFull);
}

TEST(TemporaryFile, ShortPrivateNameBesideTheTargetNotInherited) {
    TemporaryFolder folder;
    // A 255-byte target name, so a temporary name built from it could not fit.
    const fs::path target = folder.path() / std::string(255, 't');
    fs::path made;
    {
        platform::Result<platform::TemporaryFile> temporary =
            platform::createTemporaryFileBeside(target);
        ASSERT_TRUE(temporary.ok()) << temporary.error().message;
        made = temporary.value().path();
        EXPECT_EQ(made.parent_path(), folder.path());
        // The name is 10 characters long, starts with ".vrm", and is recognized by
        // isTemporaryFileName.
        EXPECT_EQ(made.filename().string().size(), 10u);
        EXPECT_EQ(made.filename().string().substr(0, 4), ".vrm");
        EXPECT_TRUE(platform::isTemporaryFileName(made.filename().string()));
        // Only the owner may read it, and FD_CLOEXEC keeps the descriptor out of programs started
        // by exec.
        EXPECT_EQ(modeOf(made) & 0777, 0600u);
        EXPECT_NE(::fcntl(temporary.value().descriptor(), F_GETFD) & FD_CLOEXEC, 0);
    }
    // Destroying the TemporaryFile without keep removes the file.
    EXPECT_FALSE(fs::exists(made));

    {
        platform::Result<platform::TemporaryFile> kept =
            platform::createTemporaryFileBeside(target);
        ASSERT_TRUE(kept.ok());
        made = kept.value().path();
        // After keep, destruction leaves the file in place.
        kept.value().keep();
    }
    EXPECT_TRUE(fs::exists(made));
}
