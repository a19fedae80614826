// The shared-file update's rule (lock, fresh read, no write after a failed
// read, damaged files set aside when asked) and the claiming of free names.

#include "platform/shared_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_lock.h"
#include "platform/free_name.h"
#include "platform/text_trim.h"
#include "test_environment.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

using Answer = platform::Result<std::optional<std::string>>;

// One row of the update table: how the file is prepared before the call, the damaged-file policy,
// what the change answers, and what must follow.
struct UpdateCase {
    const char* name;
    std::function<void(const fs::path& file)> prepare;
    platform::DamagedFile damaged;
    // Returned by the change: a string to write, an empty optional to leave the file as it is, or
    // an Error that makes the update fail.
    Answer answer;
    bool succeeds;
    std::optional<std::string> seen;       // what the change found; unset: not called
    std::optional<std::string> after;      // the file afterwards; unset: no file
    std::optional<std::string> keptAside;  // the ".bak" copy; unset: none
};

// Each row runs in its own temporary folder, so no file, lock or ".bak" copy carries over into the
// next row.
TEST(SharedFile, UpdateReadsUnderTheLockAndNeverWritesAfterAFailedRead) {
    // Any bytes that start with "{" count as damaged. So "{ damaged" goes aside under SetAside,
    // while "old" and "fine" reach the change; under Refused they would reach it too.
    const auto damagedText = [](std::string_view bytes) { return bytes.starts_with("{"); };
    // Trace of the folder rows: a folder at the file's path makes the read fail. Under Refused the
    // change never runs and the folder stays. Under SetAside the folder is moved to
    // shared.json.bak, the change sees no bytes, and "new" is written.
    const UpdateCase cases[] = {
        {"no file: the change starts from nothing", [](const fs::path&) {},
         platform::DamagedFile::Refused, std::optional<std::string>("new"), true, "(none)", "new",
         std::nullopt},
        {"the change sees the bytes as they are now",
         [](const fs::path& file) { writeFile(file, "old"); }, platform::DamagedFile::Refused,
         std::optional<std::string>("new"), true, "old", "new", std::nullopt},
        {"a change that answers nothing writes nothing",
         [](const fs::path& file) { writeFile(file, "old"); }, platform::DamagedFile::Refused,
         std::optional<std::string>(), true, "old", "old", std::nullopt},
        {"a change that fails writes nothing", [](const fs::path& file) { writeFile(file, "old"); },
         platform::DamagedFile::Refused, platform::Error{"não"}, false, "old", "old", std::nullopt},
        {"an unreadable file is refused and kept",
         [](const fs::path& file) { fs::create_directory(file); }, platform::DamagedFile::Refused,
         std::optional<std::string>("new"), false, std::nullopt, std::nullopt, std::nullopt},
        {"an unreadable file is set aside when asked",
         [](const fs::path& file) { fs::create_directory(file); }, platform::DamagedFile::SetAside,
         std::optional<std::string>("new"), true, "(none)", "new", "(folder)"},
        {"damaged bytes are set aside when asked",
         [](const fs::path& file) { writeFile(file, "{ damaged"); },
         platform::DamagedFile::SetAside, std::optional<std::string>("new"), true, "(none)", "new",
         "{ damaged"},
        {"bytes the caller accepts stay", [](const fs::path& file) { writeFile(file, "fine"); },
         platform::DamagedFile::SetAside, std::optional<std::string>("new"), true, "fine", "new",
         std::nullopt},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        const fs::path file = folder.path() / "shared.json";
        // Whatever prepare leaves at the path is what the fresh read under the lock must find.
        c.prepare(file);
        // seen stays unset and setAside stays empty unless the change is called; this is what lets
        // an unset seen in a row mean "not called".
        std::optional<std::string> seen;
        fs::path setAside;
        // largest caps the bytes read at 1024, and texts.readFailed becomes the prefix of a read
        // failure's message.
        const platform::Result<bool> written = platform::updateSharedFile(
            {.path = file,
             .largest = 1024,
             .damaged = c.damaged,
             .isDamaged = damagedText,
             .texts = {.readFailed = "leitura: "}},
            [&](const platform::SharedFileContents& contents) {
                // The lock is held while the change runs.
                EXPECT_TRUE(platform::isLockHeld(file.string() + ".lock"));
                // A missing file is recorded as "(none)", so the table can tell it apart from an
                // empty file.
                seen = contents.bytes.value_or("(none)");
                // The path the damaged file was moved to; it stays empty when nothing was moved.
                setAside = contents.setAside;
                return c.answer;
            });
        EXPECT_EQ(written.ok(), c.succeeds);
        // Only the refused-folder row fails without the change running, so only its message must
        // start with the read prefix; rfind(prefix, 0) returns 0 only for a leading match. The
        // change's own Error is not checked here.
        if (!written.ok() && !c.seen) {
            EXPECT_EQ(written.error().message.rfind("leitura: ", 0), 0u);
        }
        EXPECT_EQ(seen, c.seen);
        // after is unset only in the refused row, where the folder must still stand at the path.
        if (c.after) {
            EXPECT_EQ(readFile(file), *c.after);
        } else {
            EXPECT_TRUE(fs::is_directory(file));
        }
        // The set-aside path is empty exactly when the row expects no ".bak" copy.
        EXPECT_EQ(setAside.empty(), !c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(setAside, file.string() + ".bak");
            // A moved folder is shown as "(folder)"; a moved file is compared by its bytes.
            EXPECT_EQ(fs::is_directory(setAside) ? "(folder)" : readFile(setAside), *c.keptAside);
        }
    }
}

// tasks.json and profiles.json name no mode: a user who made one private
// keeps it private; the plug-in settings name 0600 and always get it.
TEST(SharedFile, TheModeNamedElseTheModeTheFileHad) {
    const struct {
        const char* name;
        std::optional<mode_t> before;  // unset: no file
        // Passed as .mode; when it is unset, the update keeps the mode the existing file had.
        std::optional<mode_t> named;
        mode_t after;
    } cases[] = {
        {"new file, no mode named", std::nullopt, std::nullopt, 0644},
        {"new file, mode named", std::nullopt, 0600, 0600},
        {"private file, no mode named", 0600, std::nullopt, 0600},
        {"public file, private mode named", 0644, 0600, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        const fs::path file = folder.path() / "shared.json";
        // The file is first given the row's mode, so the rewrite must carry that mode over to the
        // new bytes.
        if (c.before) {
            writeFile(file, "old");
            fs::permissions(file, fs::perms(*c.before));
        }
        // Every row's change writes "new", so only the resulting permission bits are under test.
        const platform::Result<bool> written =
            platform::updateSharedFile({.path = file, .largest = 1024, .mode = c.named},
                                       [](const platform::SharedFileContents&) -> Answer {
                                           return std::optional<std::string>("new");
                                       });
        ASSERT_TRUE(written.ok()) << written.error().message;
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(c.after));
    }
}

// What the update writes its readers must be able to read back, or every
// later read and change of the file fails.
TEST(SharedFile, ARefusedSizeIsNeverWritten) {
    // The same 1024 appears literally in the expected message below.
    constexpr std::size_t kLargest = 1024;
    const struct {
        const char* name;
        std::optional<std::string> before;  // unset: no file
        // Length of the all-'x' text the change answers. The limit is inclusive: exactly kLargest
        // bytes are written, kLargest + 1 are refused.
        std::size_t size;
        bool written;
    } cases[] = {
        {"new file of the largest size", std::nullopt, kLargest, true},
        {"new file one byte larger", std::nullopt, kLargest + 1, false},
        {"file grown to the largest size", "old", kLargest, true},
        {"file grown one byte beyond", "old", kLargest + 1, false},
        {"file grown far beyond", "old", 3 * kLargest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        const fs::path file = folder.path() / "shared.json";
        if (c.before) writeFile(file, *c.before);
        const platform::Result<bool> written = platform::updateSharedFile(
            {.path = file, .largest = kLargest, .texts = {.writeFailed = "gravação: "}},
            [&](const platform::SharedFileContents&) -> Answer {
                return std::optional<std::string>(std::string(c.size, 'x'));
            });
        // ASSERT here means error() is only read below on a refused write.
        ASSERT_EQ(written.ok(), c.written);
        if (c.written) {
            EXPECT_EQ(readFile(file).size(), c.size);
            continue;
        }
        EXPECT_EQ(written.error().kind, platform::ErrorKind::tooLarge);
        // The message is the writeFailed prefix, then the path, then the answered size and the
        // limit; for a 1025-byte answer it names 1025.
        EXPECT_EQ(written.error().message,
                  "gravação: " + file.string() + ": a alteração deixaria o arquivo com " +
                      std::to_string(c.size) +
                      " bytes, mais que os 1024 bytes que se consegue ler; o arquivo não foi "
                      "alterado");
        // After a refusal a missing file stays missing and "old" stays "old".
        EXPECT_EQ(fs::exists(file) ? readFile(file) : "(none)", c.before.value_or("(none)"));
    }
}

TEST(FreeName, ClaimsTheFirstNameNothingTakesAndFollowsNoLink) {
    const TemporaryFolder folder;
    // Attempt n names copyN.txt in the folder.
    const auto nameAt = [&](int attempt) {
        return folder.path() / ("copy" + std::to_string(attempt) + ".txt");
    };
    writeFile(nameAt(0), "taken");
    // A dangling link at copy1.txt must count as taken and must not be followed, or claiming it
    // would create elsewhere.txt.
    fs::create_symlink(folder.path() / "elsewhere.txt", nameAt(1));
    // copy0 and copy1 are taken, so the third name, copy2.txt, is claimed and created empty.
    const platform::Result<fs::path> claimed = platform::claimFreeName(nameAt, 5);
    ASSERT_TRUE(claimed.ok()) << claimed.error().message;
    EXPECT_EQ(claimed.value(), nameAt(2));
    EXPECT_EQ(readFile(nameAt(2)), "");
    EXPECT_EQ(readFile(nameAt(0)), "taken");
    EXPECT_FALSE(fs::exists(folder.path() / "elsewhere.txt"));

    // Three attempts reach only copy0 to copy2, which are all taken now.
    const platform::Result<fs::path> exhausted = platform::claimFreeName(nameAt, 3);
    ASSERT_FALSE(exhausted.ok());
    EXPECT_EQ(exhausted.error().kind, platform::ErrorKind::alreadyExists);
}

TEST(TextTrim, CutsTheBlanksOfEachKindAtBothEnds) {
    struct Case {
        std::string_view text;
        std::string_view controlsAndBlanks;  // trimmed(text)
        std::string_view iniBlanks;          // trimmed(text, " \t\r")
    };
    // With no set given, control bytes are cut as well, so "\x01\x1f 7 \n\v" trims to "7". The set
    // " \t\r" cuts nothing there, because neither end begins with one of its bytes. The bytes of a
    // multi-byte character are never cut.
    const Case cases[] = {
        {"", "", ""},
        {" \t\r ", "", ""},
        {"a", "a", "a"},
        {"\t a b \r", "a b", "a b"},
        {"\x01\x1f 7 \n\v", "7", "\x01\x1f 7 \n\v"},
        {"\xC3\xA9 ", "\xC3\xA9", "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        // PrintToString shows the control and high bytes escaped in the trace.
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(platform::trimmed(c.text), c.controlsAndBlanks);
        EXPECT_EQ(platform::trimmed(c.text, " \t\r"), c.iniBlanks);
    }
}

}  // namespace
