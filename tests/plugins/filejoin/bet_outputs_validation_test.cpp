// Bet files written by the two plug-ins pass the print manager's validation
// for their lottery: a combined join of Mega-Sena halves, formatted by the
// support library, and the mixed mirror file of Lotomania bets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "join_test_files.h"
#include "plugins/filejoin/core/combined_join.h"
#include "plugins/mirrorcard/core/mirror_card.h"
#include "pluginsupport/client/sdk_calls.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_validation.h"
#include "print/core/sqlite_helper.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

// Validates `file` as a bet file of `loteria`; the number of bets read.
std::size_t expectValidBets(const fs::path& file, print::TLoteria loteria) {
    // Each step records a non-fatal failure and returns 0 instead of asserting, because gtest's
    // ASSERT macros only work in functions that return void.
    auto catalogue = print::TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
    EXPECT_TRUE(catalogue.ok()) << catalogue.error().message;
    if (!catalogue) return 0;
    const auto lines = print::readBetFile(file.string());
    EXPECT_TRUE(lines.ok()) << lines.error().message;
    if (!lines) return 0;
    const auto validation =
        print::ValidarJogos(catalogue.value().get(), print::IdCatalogo(loteria), lines.value());
    EXPECT_TRUE(validation.ok()) << validation.error().message;
    if (!validation) return 0;
    std::string report;
    // Gathers the validator's report entries one per line, so a failed Valido check prints every
    // reason at once.
    for (const std::string& entry : validation.value().Relatorio) report += entry + "\n";
    EXPECT_TRUE(validation.value().Valido) << report;
    // Returns the number of lines read from the file, not the number of bets accepted; validity
    // itself is checked just above.
    return lines.value().size();
}

TEST(BetOutputs, CombinedMegaSenaHalvesValidate) {
    TemporaryFolder folder;
    const auto inputs =
        join_testing::writeInputs(folder.path(), {"9 1 5\r\n2 4 6\r\n", "45 60 33\r\n31 32 30"});
    auto lists = filejoin::LoadFileLists(inputs);
    ASSERT_TRUE(lists.ok()) << lists.error().message;
    const fs::path output = folder.path() / "megasena.txt";
    // Formats through the support library's AutoFormatting and passes on the sort flag the join
    // gives for each line.
    const filejoin::LineFormatter supportLibrary = [](const std::string& line, bool sorted) {
        return sdkcalls::AutoFormatting(QString::fromStdString(line), sorted).toStdString();
    };
    auto run = filejoin::GenerateCombinations(lists.value(), output,
                                              {.autoFormat = true, .sortEachLine = true},
                                              supportLibrary, [](int) { return false; });
    ASSERT_TRUE(run.ok()) << run.error().message;
    // The first combination joins "9 1 5" with "45 60 33". Formatted and sorted, that is "01 05 09
    // 33 45 60" (17 bytes), and CR LF brings it to 19.
    EXPECT_EQ(testing_support::readFile(output).substr(0, 19), "01 05 09 33 45 60\r\n");
    EXPECT_EQ(expectValidBets(output, print::TLoteria::lMegaSena), 4u);
}

TEST(BetOutputs, LotomaniaMirrorsValidate) {
    TemporaryFolder folder;
    const fs::path source = folder.path() / "lotomania.txt";
    std::string evens;
    std::string lows;
    // Line one holds the 50 even numbers 00 to 98 and line two the 50 numbers 00 to 49, each
    // padded to two digits and followed by a space.
    for (int n = 0; n < 100; n += 2) evens += (n < 10 ? "0" : "") + std::to_string(n) + " ";
    for (int n = 0; n < 50; ++n) lows += (n < 10 ? "0" : "") + std::to_string(n) + " ";
    writeFile(source, evens + "\r\n" + lows + "\r\n");
    auto written = mirrorcard::writeMirrorFile(source, mirrorcard::MirrorMode::mixedByLine);
    ASSERT_TRUE(written.ok()) << written.error().message;
    // The mixed mirror file of the two source lines is expected to hold four lines, all valid
    // Lotomania bets.
    EXPECT_EQ(expectValidBets(written.value(), print::TLoteria::lLotomania), 4u);
}

}  // namespace
