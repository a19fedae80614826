/*
 * Tests the combined join. LoadFileLists reads each input file into a list of lines,
 * CountCombinations multiplies the list sizes, and GenerateCombinations writes every pick of one
 * line per file to the output, with the last file varying fastest. A combination's lines are
 * joined by spaces, and combinations are separated by CR LF with none after the last. The marking
 * formatter makes the format and sort options visible in the output. Further cases cover
 * cancelling through the progress callback, replacing an old output, writes that fail and leave
 * the old output alone, and inputs that cannot be read.
 */
#include "plugins/filejoin/core/combined_join.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "join_test_files.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using filejoin::FileLists;
using filejoin::JoinEnd;
using filejoin::Lines;
using join_testing::kMarkingFormatter;
using testing::HasSubstr;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

// This progress callback never asks to stop; a callback that returns true makes the run end as
// cancelled, as the cancel test shows.
const filejoin::ProgressCheck kNeverStop = [](int) { return false; };

// Runs the join over files written from `contents` into `folder`.
std::string joinFiles(const fs::path& folder, const std::vector<std::string>& contents,
                      filejoin::CombinedJoinOptions options = {}) {
    // Non-fatal checks are used because the helper returns the output text, and ASSERT cannot be
    // used in a non-void function.
    const std::vector<fs::path> paths = join_testing::writeInputs(folder, contents);
    auto lists = filejoin::LoadFileLists(paths);
    EXPECT_TRUE(lists.ok()) << lists.error().message;
    const fs::path output = folder / "out.txt";
    auto run = filejoin::GenerateCombinations(lists.value(), output, options, kMarkingFormatter,
                                              kNeverStop);
    EXPECT_TRUE(run.ok()) << run.error().message;
    // Any other end would mean the run was stopped, which kNeverStop never asks for.
    EXPECT_EQ(run.value(), JoinEnd::completed);
    return readFile(output);
}

// One parameterised case: the content of each input file, the options, and the exact bytes the
// output must hold.
struct JoinCase {
    const char* name;
    std::vector<std::string> files;
    filejoin::CombinedJoinOptions options;
    std::string expected;
};

// gtest's printing hook, so a failing case is reported by its name rather than as raw bytes.
void PrintTo(const JoinCase& joinCase, std::ostream* out) {
    *out << joinCase.name;
}

class CombinedJoinOutput : public testing::TestWithParam<JoinCase> {};

TEST_P(CombinedJoinOutput, WritesEveryCombinationInFileOrder) {
    TemporaryFolder folder;
    EXPECT_EQ(joinFiles(folder.path(), GetParam().files, GetParam().options), GetParam().expected);
}

// The last lambda names each test after its case. Worked through: the files {"01 02","03 04"} and
// {"05","06"} give 01 02 05, 01 02 06, 03 04 05, 03 04 06. An empty middle line is joined as empty
// text, which leaves two spaces. The sort flag alone, without formatting, changes nothing. A
// single empty file means zero combinations and an empty output.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombinedJoinOutput,
    testing::Values(
        JoinCase{"TwoByTwo",
                 {"01 02\r\n03 04", "05\r\n06"},
                 {},
                 "01 02 05\r\n01 02 06\r\n03 04 05\r\n03 04 06"},
        JoinCase{"LineEndsOfEveryKindAndTrimmedLines",
                 {" 01 \n\t02\r", "03\r\n04 \r\n"},
                 {},
                 "01 03\r\n01 04\r\n02 03\r\n02 04"},
        JoinCase{"EmptyLineTakesPartAsEmptyText", {"01", "\r\n02", "03"}, {}, "01  03\r\n01 02 03"},
        JoinCase{"FormattedWithTheSortFlag",
                 {"1", "2"},
                 {.autoFormat = true, .sortEachLine = true},
                 "<1 2|sorted>"},
        JoinCase{
            "FormattedWithoutSorting", {"1\r\n3", "2"}, {.autoFormat = true}, "<1 2>\r\n<3 2>"},
        JoinCase{"SortFlagAloneFormatsNothing", {"3", "2"}, {.sortEachLine = true}, "3 2"},
        JoinCase{"AnEmptyFileGivesAnEmptyOutput", {"01\r\n02", ""}, {}, ""}),
    [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

TEST(CombinedJoin, SevenFilesOfSixLinesGiveEveryCombinationOnce) {
    TemporaryFolder folder;
    std::vector<std::string> files;
    // Writes kMaxCombinedFiles files (seven, per the test name) of six lines each; line l of file
    // f is the two-digit text "fl".
    for (int file = 0; file < filejoin::kMaxCombinedFiles; ++file) {
        std::string lines;
        for (int line = 0; line < 6; ++line)
            lines += std::to_string(file) + std::to_string(line) + "\r\n";
        files.push_back(lines);
    }
    const std::string output = joinFiles(folder.path(), files);
    // 6^7 lines of 7 two-digit numbers: 20 characters each, CR LF between.
    EXPECT_EQ(output.size(), 279936u * 20 + 279935u * 2);
    // The last file varies fastest, so the second line differs from the first only in its final
    // number.
    EXPECT_EQ(output.substr(0, 42), "00 10 20 30 40 50 60\r\n00 10 20 30 40 50 61");
    // The last combination takes the sixth line of every file, and no CR LF follows it.
    EXPECT_EQ(output.substr(output.size() - 20), "05 15 25 35 45 55 65");
}

TEST(CombinedJoin, CountsCombinationsInSixtyFourBits) {
    // Builds lists with the given numbers of empty lines; only their sizes matter to the count.
    const auto files = [](std::vector<std::size_t> counts) {
        FileLists lists;
        for (std::size_t count : counts) lists.emplace_back(count);
        return lists;
    };
    // With no files, or with only one, the count is zero rather than the line count.
    EXPECT_EQ(filejoin::CountCombinations(files({})), 0u);
    EXPECT_EQ(filejoin::CountCombinations(files({5})), 0u);
    EXPECT_EQ(filejoin::CountCombinations(files({3, 4})), 12u);
    // Any empty file makes the product zero.
    EXPECT_EQ(filejoin::CountCombinations(files({3, 0, 4})), 0u);
    // Beyond 32 bits: 1000^4.
    EXPECT_EQ(filejoin::CountCombinations(files({1000, 1000, 1000, 1000})), 1000000000000u);
    // 600^7 is about 2.8e19, beyond 64 bits; so is a product that wraps to 0.
    EXPECT_EQ(filejoin::CountCombinations(files({600, 600, 600, 600, 600, 600, 600})),
              std::nullopt);
    // 65536 is 2^16, so four of them make 2^64, which is exactly one past the 64-bit range.
    EXPECT_EQ(filejoin::CountCombinations(files({65536, 65536, 65536, 65536})), std::nullopt);
}

// Line k of the join of three files whose line i is the number i.
std::string referenceLine(std::uint64_t k, std::uint64_t size2, std::uint64_t size3) {
    // Decodes k in mixed radix. With size2 = size3 = 3000 and k = 9000001: 9000001 / 9000000 = 1,
    // 9000001 / 3000 % 3000 = 3000 % 3000 = 0, and 9000001 % 3000 = 1, which gives "1 0 1".
    return std::to_string(k / (size2 * size3)) + " " + std::to_string(k / size3 % size2) + " " +
           std::to_string(k % size3);
}

TEST(CombinedJoin, CancelWithinTheFirstLineOfFileOneKeepsAPrefixOfTheOutput) {
    TemporaryFolder folder;
    Lines numbers;
    // 3000 × 3000 = 9,000,000 combinations, enough that the run is expected to be stopped before
    // it finishes.
    for (int i = 0; i < 3000; ++i) numbers.push_back(std::to_string(i));
    // One line in file 1: cancelling must not wait for the whole of it.
    const FileLists files{{"0"}, numbers, numbers};
    int calls = 0;
    const fs::path output = folder.path() / "out.txt";
    auto run =
        filejoin::GenerateCombinations(files, output, {}, kMarkingFormatter, [&calls](int percent) {
            EXPECT_GE(percent, 0);
            EXPECT_LE(percent, 100);
            // Asks to stop on the second call, so one progress report goes by before the cancel.
            return ++calls == 2;
        });
    ASSERT_TRUE(run.ok()) << run.error().message;
    EXPECT_EQ(run.value(), JoinEnd::cancelled);
    const std::string written = readFile(output);
    ASSERT_FALSE(written.empty());
    std::uint64_t k = 0;
    std::size_t start = 0;
    // Compares every written line with the reference, including a last one without CR LF, so a
    // partly written last line would fail.
    for (;; ++k) {
        const std::size_t end = written.find("\r\n", start);
        ASSERT_EQ(written.substr(start, end - start), referenceLine(k, 3000, 3000)) << k;
        if (end == std::string::npos) break;
        start = end + 2;
    }
    // k + 1 lines were written; fewer than all 9,000,000 shows the stop took effect inside the
    // single line of file 1.
    EXPECT_LT(k + 1, 3000u * 3000u) << "the run ended without being stopped";
}

TEST(CombinedJoin, ReplacesAnOldOutputAndNeverAppendsToIt) {
    TemporaryFolder folder;
    writeFile(folder.path() / "out.txt", "old line 1\r\nold line 2");
    // Both old lines are gone, and nothing of them comes before the new output.
    EXPECT_EQ(joinFiles(folder.path(), {"01", "02"}), "01 02");
}

TEST(CombinedJoin, AnOldOutputThatCannotBeReplacedIsNotAppendedTo) {
    TemporaryFolder folder;
    const fs::path output = folder.path() / "out.txt";
    writeFile(output, "old");
    // An append-only file can be neither removed nor truncated, only appended to.
    const std::string appendOnly = "chattr +a '" + output.string() + "' 2>/dev/null";
    // Setting the attribute needs privileges, so without them the test is skipped rather than
    // failed.
    if (std::system(appendOnly.c_str()) != 0) GTEST_SKIP() << "chattr +a needs root";
    auto run =
        filejoin::GenerateCombinations({{"01"}, {"02"}}, output, {}, kMarkingFormatter, kNeverStop);
    // Clears the attribute before the checks so the temporary folder can be deleted, since an
    // append-only file cannot be removed.
    std::system(("chattr -a '" + output.string() + "'").c_str());
    EXPECT_FALSE(run.ok());
    // The run fails, and the old content is neither replaced nor added to.
    EXPECT_EQ(readFile(output), "old");
}

TEST(CombinedJoin, FailedWriteLeavesTheOldOutput) {
    TemporaryFolder folder;
    const fs::path output = folder.path() / "out.txt";
    writeFile(output, "old");
    // Each combination is "01 02 03 04 05 01 02 03 04 05", 29 bytes, and there are 2000 × 2000 of
    // them, far past the 4096-byte limit, so the write fails partway.
    Lines many(2000, "01 02 03 04 05");
    // Declared outside the block so the result outlives the limit's scope.
    platform::Result<JoinEnd> run = JoinEnd::completed;
    {
        // The block ends the limit's scope before the output is read back and the folder is
        // listed.
        testing_support::FileSizeLimit limit(4096);
        run =
            filejoin::GenerateCombinations({many, many}, output, {}, kMarkingFormatter, kNeverStop);
    }
    ASSERT_FALSE(run.ok());
    EXPECT_THAT(run.error().message, HasSubstr("out.txt"));
    EXPECT_EQ(readFile(output), "old");
    // The folder holds exactly one entry: the old out.txt.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "the temporary file was left behind";
}

TEST(CombinedJoin, LoadStopsAtAFileThatCannotBeRead) {
    TemporaryFolder folder;
    const fs::path good = folder.path() / "good.txt";
    writeFile(good, "01\r\n02");
    const fs::path fifo = folder.path() / "fifo.txt";
    // Makes a named pipe. Loading it is expected to fail, with an error that names it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = folder.path() / "link.txt";
    fs::create_symlink(good, link);

    // A symbolic link to a regular file loads exactly like the file itself.
    auto linked = filejoin::LoadFileLists({good, link});
    ASSERT_TRUE(linked.ok()) << linked.error().message;
    EXPECT_EQ(linked.value(), (FileLists{{"01", "02"}, {"01", "02"}}));

    // A missing file, a FIFO and an endless device file each make the whole load fail, and the
    // message names the path that could not be read.
    for (const fs::path& bad : {folder.path() / "missing.txt", fifo, fs::path("/dev/zero")}) {
        auto lists = filejoin::LoadFileLists({good, bad});
        ASSERT_FALSE(lists.ok()) << bad;
        EXPECT_THAT(lists.error().message, HasSubstr(bad.string()));
    }
}

}  // namespace
