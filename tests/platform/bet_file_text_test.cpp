/*
 * Tests readBetFileLines, which turns a text file into UTF-8 lines whatever encoding it was saved
 * in. It also checks that IniFile::parse decodes the same raw bytes to the same values. Each test
 * writes exact bytes into a TemporaryFolder with writeFile and reads them back with a second
 * argument of 100. A smaller value makes the read fail.
 */
#include "platform/bet_file_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini_files.h"
#include "test_environment.h"

namespace platform {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Five files hold the same three lines in different encodings, with both CRLF and LF endings. All
// must give the same strings, keeping the empty middle line and the leading space of " 01".
TEST(BetFileReading, EveryEncodingGivesTheSameLinesEmptyOnesKept) {
    testing_support::TemporaryFolder folder;
    const struct {
        const char* name;
        // The entries split into pieces use the s suffix, which makes them std::string literals so
        // their zero bytes are kept rather than ending the string.
        std::string bytes;
    } files[] = {
        {"utf8.txt", "S\xC3\xA3o\r\n\r\n 01\n"},
        {"utf8-bom.txt", "\xEF\xBB\xBFS\xC3\xA3o\r\n\r\n 01\n"},
        {"ansi.txt", "S\xE3o\r\n\r\n 01\n"},
        {"utf16le.txt",
         "\xFF\xFES\0\xE3\0o\0\r\0\n\0\r\0\n\0 \0"
         "0\0"
         "1\0\n\0"s},
        {"utf16be.txt",
         "\xFE\xFF\0S\0\xE3\0o\0\r\0\n\0\r\0\n\0 \0"
         "0\0"
         "1\0\n"s},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        testing_support::writeFile(folder.path() / name, bytes);
        auto lines = readBetFileLines(folder.path() / name, 100);
        ASSERT_TRUE(lines.ok()) << lines.error().message;
        EXPECT_EQ(lines.value(), (Lines{"S\xC3\xA3o", "", " 01"}));
    }
    // The same utf8.txt read with 5 instead of 100 must fail.
    EXPECT_FALSE(readBetFileLines(folder.path() / "utf8.txt", 5).ok());
}

// A copy that stopped inside the last character loses that character only,
// not every accent before it.
TEST(BetFileReading, Utf8FileCutInItsLastCharacterKeepsItsAccents) {
    testing_support::TemporaryFolder folder;
    // The file ends partway into its last character. Only that character becomes U+FFFD, and the
    // earlier accented characters still decode, so the file is still read as UTF-8.
    testing_support::writeFile(folder.path() / "cut.txt",
                               "01 02|S\xC3\xA3o Paulo\r\n03 04|Gr\xC3\xAAmio\r\n05 06|Cear\xC3");
    auto lines = readBetFileLines(folder.path() / "cut.txt", 100);
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    EXPECT_EQ(lines.value(), (Lines{"01 02|São Paulo", "03 04|Grêmio", "05 06|Cear\uFFFD"}));
}

// The host program's config.ini comes from the same Windows programs and
// editors as the bet files, so it is decoded by the same rule.
TEST(BetFileReading, IniFilesAreDecodedAsBetFilesAre) {
    testing_support::TemporaryFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        // The value Nome must decode to, in UTF-8.
        std::string value;
    } files[] = {
        {"utf8.txt", "[Time]\r\nNome=S\xC3\xA3o", "São"},
        {"ansi.txt", "[Time]\r\nNome=Jos\xE9", "José"},
        {"utf8-bom-damaged.txt", "\xEF\xBB\xBF[Time]\r\nNome=S\xE3o", "S\uFFFDo"},
        {"utf16le.txt", "\xFF\xFE[\0T\0i\0m\0e\0]\0\r\0\n\0N\0o\0m\0e\0=\0S\0\xE3\0o\0"s, "São"},
        {"utf16be.txt", "\xFE\xFF\0[\0T\0i\0m\0e\0]\0\r\0\n\0N\0o\0m\0e\0=\0S\0\xE3\0o"s, "São"},
    };
    for (const auto& [name, bytes, value] : files) {
        SCOPED_TRACE(name);
        testing_support::writeFile(folder.path() / name, bytes);
        auto lines = readBetFileLines(folder.path() / name, 100);
        ASSERT_TRUE(lines.ok()) << lines.error().message;
        EXPECT_EQ(lines.value(), (Lines{"[Time]", "Nome=" + value}));
        // IniFile::parse gets the undecoded bytes. It must find section "time" and key "nome"
        // although the file writes [Time] and Nome.
        EXPECT_EQ(IniFile::parse(bytes).value("time", "nome"), value);
    }
}

}  // namespace
}  // namespace platform
