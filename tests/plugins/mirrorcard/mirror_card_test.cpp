/*
 * Tests the mirror card. MirrorLine gives, for one bet line, the two-digit numbers 00 to 99 that
 * the line does not hold. writeMirrorFile reads a source file and writes its lines, their mirrors
 * or both in the order set by MirrorMode, with CRLF endings, to "<stem>_espelho.txt" beside the
 * source, and returns that path. numbers() builds the expected lines. Other tests cover the file's
 * name, replacing an earlier mirror file and keeping it when a write fails. They also cover
 * refusing a mirror file that is the source through a link, and an unreadable source.
 */
#include "plugins/mirrorcard/core/mirror_card.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using mirrorcard::MirrorLine;
using mirrorcard::MirrorMode;
using testing::HasSubstr;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

// The two-digit numbers from `first` to `last`, joined by blanks.
std::string numbers(int first, int last) {
    // n / 10 and n % 10 give the two digits, so 5 becomes "05". This holds only for 0 to 99. A
    // range with first > last gives "".
    std::string text;
    for (int n = first; n <= last; ++n) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n / 10) + std::to_string(n % 10);
    }
    return text;
}

// In "100" both 10 and 00 count as present, so the mirror has neither. "5" alone matches nothing
// and gets a full mirror. In "01|02 x3" 01 and 02 are found but "x3" does not count as 03. Blanks
// and control characters alone also give a full mirror.
TEST(MirrorLine, GivesTheNumbersAbsentFromTheBet) {
    const struct {
        std::string line;
        std::string mirror;
    } cases[] = {
        {numbers(0, 49), numbers(50, 99)},
        {numbers(50, 99), numbers(0, 49)},
        {"", numbers(0, 99)},
        {"  \t\x01", numbers(0, 99)},
        {numbers(0, 99), ""},
        {" 99 00 ", numbers(1, 98)},
        // Characters are looked for in pairs, not as whole numbers.
        {"100", "01 02 03 04 05 06 07 08 09 " + numbers(11, 99)},
        {"5", numbers(0, 99)},
        {"01|02 x3", numbers(0, 0) + " " + numbers(3, 99)},
    };
    for (const auto& [line, mirror] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(MirrorLine(line), mirror);
    }
}

// expected lists the output lines. The test appends CRLF to each one.
struct ModeCase {
    const char* name;
    MirrorMode mode;
    std::vector<std::string> expected;
};

void PrintTo(const ModeCase& modeCase, std::ostream* out) {
    *out << modeCase.name;
}

class MirrorFile : public testing::TestWithParam<ModeCase> {};

const std::string kBet1 = "  " + numbers(0, 49);  // leading blanks are kept in copies
const std::string kBet2 = numbers(50, 99);

// The source mixes a CRLF ending and an LF ending, and the output still uses CRLF on every line.
// The last check shows the source was left as it was.
TEST_P(MirrorFile, WritesTheLinesOfTheModeBesideTheSource) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "jogos.txt";
    writeFile(source, kBet1 + "\r\n" + kBet2 + "\n");
    auto written = mirrorcard::writeMirrorFile(source, GetParam().mode);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(written.value(), folder.path() / "jogos_espelho.txt");
    std::string expected;
    for (const std::string& line : GetParam().expected) expected += line + "\r\n";
    EXPECT_EQ(readFile(written.value()), expected);
    EXPECT_EQ(readFile(source), kBet1 + "\r\n" + kBet2 + "\n");
}

// MixedByLine puts each bet and then its mirror. MixedAtEnd puts all bets and then all mirrors in
// the same order. MirrorsOnly writes just the mirrors. kBet1 is copied with its leading blanks,
// and its mirror is 50 to 99.
INSTANTIATE_TEST_SUITE_P(
    Modes, MirrorFile,
    testing::Values(
        ModeCase{"MixedByLine",
                 MirrorMode::mixedByLine,
                 {kBet1, numbers(50, 99), kBet2, numbers(0, 49)}},
        ModeCase{
            "MixedAtEnd", MirrorMode::mixedAtEnd, {kBet1, kBet2, numbers(50, 99), numbers(0, 49)}},
        ModeCase{"MirrorsOnly", MirrorMode::mirrorsOnly, {numbers(50, 99), numbers(0, 49)}}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// The empty first line gets the full mirror and the full second line gets an empty mirror, giving
// the line of all 100 numbers and then an empty line.
TEST(MirrorFile, EmptyLinesGetAFullMirror) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "jogos.txt";
    writeFile(source, "\r\n" + numbers(0, 99));
    auto written = mirrorcard::writeMirrorFile(source, MirrorMode::mirrorsOnly);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(readFile(written.value()), numbers(0, 99) + "\r\n\r\n");
}

TEST(MirrorFile, NamedAfterTheSourceWithoutItsExtension) {
    EXPECT_EQ(mirrorcard::mirrorFilePath("/bets/jogos.txt"), fs::path("/bets/jogos_espelho.txt"));
    // Only the last extension is dropped, whatever its letter case, and the new name always ends
    // in lowercase ".txt", even with no extension at first.
    EXPECT_EQ(mirrorcard::mirrorFilePath("/bets/a.b.TXT"), fs::path("/bets/a.b_espelho.txt"));
    EXPECT_EQ(mirrorcard::mirrorFilePath("/bets/jogos"), fs::path("/bets/jogos_espelho.txt"));
}

// The first run writes four lines. The second, from a one-line source, must leave exactly one
// line, so the file is replaced, not appended to.
TEST(MirrorFile, RunningAgainReplacesTheEarlierMirrorFile) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "jogos.txt";
    writeFile(source, numbers(0, 49) + "\r\n" + numbers(0, 49));
    ASSERT_TRUE(mirrorcard::writeMirrorFile(source, MirrorMode::mixedByLine).ok());
    writeFile(source, numbers(0, 49));
    auto written = mirrorcard::writeMirrorFile(source, MirrorMode::mirrorsOnly);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(readFile(written.value()), numbers(50, 99) + "\r\n");
}

TEST(MirrorFile, FailedWriteLeavesTheEarlierMirrorFile) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "jogos.txt";
    std::string bets;
    // Each line is 151 bytes, and the mirror doubles the 100 lines to about 30000 bytes, far past
    // the 4096-byte limit, so the write fails.
    for (int i = 0; i < 100; ++i) bets += numbers(0, 49) + "\r\n";
    writeFile(source, bets);
    const fs::path output = folder.path() / "jogos_espelho.txt";
    writeFile(output, "old");
    platform::Result<fs::path> written = fs::path();
    {
        testing_support::FileSizeLimit limit(4096);
        written = mirrorcard::writeMirrorFile(source, MirrorMode::mixedByLine);
    }
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.error().message, HasSubstr("jogos_espelho.txt"));
    EXPECT_EQ(readFile(output), "old");
}

// jogos_espelho.txt made a link to jogos.txt: "Espelho" would put the
// mirrors in place of the player's bets.
TEST(MirrorFile, AMirrorFileThatIsTheSourceIsRefused) {
    const struct {
        const char* name;
        void (*link)(const fs::path& source, const fs::path& mirror);
    } cases[] = {
        {"symbolic link",
         [](const fs::path&, const fs::path& mirror) { fs::create_symlink("jogos.txt", mirror); }},
        {"hard link", [](const fs::path& source,
                         const fs::path& mirror) { fs::create_hard_link(source, mirror); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const fs::path source = folder.path() / "jogos.txt";
        const fs::path mirror = folder.path() / "jogos_espelho.txt";
        writeFile(source, numbers(0, 49));
        c.link(source, mirror);
        auto written = mirrorcard::writeMirrorFile(source, MirrorMode::mirrorsOnly);
        ASSERT_FALSE(written.ok());
        // The message names the mirror path first and the source second.
        EXPECT_EQ(written.error().message,
                  "O arquivo a gerar, " + mirror.string() + ", é o mesmo arquivo que " +
                      source.string() +
                      ", um dos arquivos lidos: gravá-lo substituiria os jogos lidos. Nada foi "
                      "gravado.");
        EXPECT_EQ(readFile(source), numbers(0, 49));
    }
}

TEST(MirrorFile, UnreadableSourceWritesNothing) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "jogos.txt";
    // A folder in place of the source makes reading fail, and no mirror file may appear.
    fs::create_directory(source);
    auto written = mirrorcard::writeMirrorFile(source, MirrorMode::mirrorsOnly);
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.error().message, HasSubstr(source.string()));
    EXPECT_FALSE(fs::exists(folder.path() / "jogos_espelho.txt"));
}

}  // namespace
