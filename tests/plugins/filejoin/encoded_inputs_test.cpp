// The join and mirror plug-ins read a bet file that Windows editors saved
// with a byte-order mark, as UTF-16 or in Windows-1252 exactly as the same
// bets saved as plain UTF-8: every output is byte for byte the one of the
// plain file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "join_test_files.h"
#include "plugins/filejoin/core/combined_join.h"
#include "plugins/filejoin/core/plain_join.h"
#include "plugins/mirrorcard/core/mirror_card.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using join_testing::kMarkingFormatter;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

// Leading blanks, an empty line, accents and a missing last line end: what
// the outputs copy unchanged.
constexpr std::u16string_view kBets = u"01 02 03\r\n  04 05 06|São Paulo\r\n\r\n07 08 09|Março";
constexpr std::string_view kPlainBets =
    "01 02 03\r\n  04 05 06|S\xC3\xA3o Paulo\r\n\r\n07 08 09|Mar\xC3\xA7o";

std::string utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

struct Encoding {
    const char* name;
    std::string bytes;
};

const Encoding kEncodings[] = {
    {"utf8-bom", "\xEF\xBB\xBF" + std::string(kPlainBets)},
    {"utf16le", "\xFF\xFE" + utf16(kBets, true)},
    {"utf16be", "\xFE\xFF" + utf16(kBets, false)},
};

// The outputs of every run over one bet file, each read back as bytes.
struct Outputs {
    std::string plainJoin;
    std::string combinedJoin;
    std::string formattedCombinedJoin;
    std::string mirror;
};

// Joins the file with itself (so a mark shows at the start and in the
// middle), combines it with itself, and mirrors it.
Outputs outputsOf(const fs::path& folder, std::string_view bytes) {
    const fs::path bets = folder / "jogos.txt";
    writeFile(bets, std::string(bytes));
    const std::vector<fs::path> twice{bets, bets};
    Outputs outputs;

    const fs::path plain = folder / "plain.txt";
    const platform::Status joined =
        filejoin::runPlainJoin(twice, plain, {}, kMarkingFormatter, [] {});
    EXPECT_TRUE(joined.ok()) << joined.error().message;
    outputs.plainJoin = readFile(plain);

    const auto lists = filejoin::LoadFileLists(twice);
    EXPECT_TRUE(lists.ok()) << lists.error().message;
    const auto combine = [&](const char* name, filejoin::CombinedJoinOptions options) {
        const fs::path output = folder / name;
        const auto run = filejoin::GenerateCombinations(
            lists.value(), output, options, kMarkingFormatter, [](int) { return false; });
        EXPECT_TRUE(run.ok()) << run.error().message;
        return readFile(output);
    };
    outputs.combinedJoin = combine("combined.txt", {});
    outputs.formattedCombinedJoin = combine("formatted.txt", {.autoFormat = true});

    const auto mirror = mirrorcard::writeMirrorFile(bets, mirrorcard::MirrorMode::mixedByLine);
    EXPECT_TRUE(mirror.ok()) << mirror.error().message;
    outputs.mirror = readFile(mirror.value());
    return outputs;
}

TEST(EncodedBetFiles, JoinAndMirrorAsThePlainFile) {
    TemporaryFolder plainFolder;
    const Outputs expected = outputsOf(plainFolder.path(), kPlainBets);
    ASSERT_EQ(expected.plainJoin.substr(0, 10), "01 02 03\r\n");
    for (const Encoding& encoding : kEncodings) {
        SCOPED_TRACE(encoding.name);
        TemporaryFolder folder;
        const Outputs outputs = outputsOf(folder.path(), encoding.bytes);
        EXPECT_EQ(outputs.plainJoin, expected.plainJoin);
        EXPECT_EQ(outputs.combinedJoin, expected.combinedJoin);
        EXPECT_EQ(outputs.formattedCombinedJoin, expected.formattedCombinedJoin);
        EXPECT_EQ(outputs.mirror, expected.mirror);
    }
}

// Windows-1252 files whose accents a look at their first bytes alone would
// miss: the outputs hold the accents, never U+FFFD.
TEST(EncodedBetFiles, Windows1252AccentsAnywhereJoinAndMirrorAsUtf8) {
    // 110 bets of 50 numbers fill more than the first 16 KiB.
    std::string bets;
    for (int line = 0; line < 110; ++line) {
        for (int number = 0; number < 50; ++number)
            bets += (number < 10 ? "0" : "") + std::to_string(number) + " ";
        bets += "\r\n";
    }
    const struct {
        const char* name;
        std::string windows1252;
        std::string utf8;
    } cases[] = {
        {"first accent on line 111", bets + "11 12|S\xE3o Paulo/SP\r\n",
         bets + "11 12|S\xC3\xA3o Paulo/SP\r\n"},
        {"accent in the last byte, no line end", "01 02|Jos\xE9", "01 02|Jos\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder plainFolder;
        const Outputs expected = outputsOf(plainFolder.path(), c.utf8);
        TemporaryFolder folder;
        const Outputs outputs = outputsOf(folder.path(), c.windows1252);
        EXPECT_EQ(outputs.plainJoin.find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_TRUE(outputs.plainJoin == expected.plainJoin);
        EXPECT_TRUE(outputs.combinedJoin == expected.combinedJoin);
        EXPECT_TRUE(outputs.mirror == expected.mirror);
    }
}

}  // namespace
