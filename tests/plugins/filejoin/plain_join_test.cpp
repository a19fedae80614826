/*
 * Tests the plain join of bet text files: runPlainJoin reads every input, may pass each line
 * through a caller-given formatter, may drop repeated lines and sort, and writes the result with
 * CRLF endings, calling a message-break callback as it goes. A parameterised suite runs one fixed
 * pair of inputs through each set of options. Its formatter tags each line, so the expected text
 * shows which lines were formatted and with which sort flag. Separate tests cover
 * RemoveRepeatedLines on its own and repeats that appear only after formatting. Others cover
 * refusing an output that is one of the inputs, and failures that must keep the old output or
 * write nothing.
 */
#include "plugins/filejoin/core/plain_join.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "join_test_files.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using filejoin::Lines;
using filejoin::PlainJoinOptions;
using join_testing::kMarkingFormatter;
using join_testing::writeInputs;
using testing::HasSubstr;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

// One row of the suite: the test's name suffix, the options given to runPlainJoin and the exact
// output text expected from the two fixed inputs.
struct PlainCase {
    const char* name;
    PlainJoinOptions options;
    std::string expected;
};

// gtest calls this to print a failing parameter, so the case shows by its name.
void PrintTo(const PlainCase& plainCase, std::ostream* out) {
    *out << plainCase.name;
}

class PlainJoinOutput : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainJoinOutput, JoinsTheFilesOneAfterTheOther) {
    TemporaryFolder folder;
    // The first input has CRLF endings and an empty line, and the second has an LF ending and no
    // final newline. Together they hold five lines with "01 02" twice, so every case shows the
    // endings turned into CRLF, the empty line and the repeat.
    const auto inputs = writeInputs(folder.path(), {"03 04\r\n01 02\r\n\r\n", "01 02\n05 06"});
    const fs::path output = folder.path() / "out.txt";
    int messageBreaks = 0;
    const platform::Status joined =
        filejoin::runPlainJoin(inputs, output, GetParam().options, kMarkingFormatter,
                               [&messageBreaks] { ++messageBreaks; });
    // Stops the test before reading an output that a failed run may not have written, and shows
    // the run's message.
    ASSERT_TRUE(joined.ok()) << joined.error().message;
    EXPECT_EQ(readFile(output), GetParam().expected);
    // Once per file, and once per line when formatting.
    EXPECT_EQ(messageBreaks, GetParam().options.autoFormat ? 2 + 5 : 2);
}

// With removeRepeated the second "01 02" is dropped and the empty line sorts first. With
// autoFormat even the empty line goes through the formatter and comes out as "<>".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainJoinOutput,
    testing::Values(
        PlainCase{"RepeatsAndEmptyLinesKept", {}, "03 04\r\n01 02\r\n\r\n01 02\r\n05 06\r\n"},
        PlainCase{
            "RepeatsRemovedAndSorted", {.removeRepeated = true}, "\r\n01 02\r\n03 04\r\n05 06\r\n"},
        PlainCase{"Formatted",
                  {.autoFormat = true},
                  "<03 04>\r\n<01 02>\r\n<>\r\n<01 02>\r\n<05 06>\r\n"},
        PlainCase{"FormattedWithSortedNumbers",
                  {.autoFormat = true, .sortEachLine = true},
                  "<03 04|sorted>\r\n<01 02|sorted>\r\n<|sorted>\r\n<01 02|sorted>\r\n"
                  "<05 06|sorted>\r\n"}),
    [](const testing::TestParamInfo<PlainCase>& info) { return info.param.name; });

// "Abc" comes before "ABC" and "abc", and "b" comes before "B", so those are the ones kept. The
// result is in alphabetical order with letter case ignored.
TEST(PlainJoin, RemovingRepeatsIgnoresLetterCaseAndKeepsTheFirstMet) {
    Lines lines{"b", "Abc", "a", "ABC", "abc", "B"};
    filejoin::RemoveRepeatedLines(lines);
    EXPECT_EQ(lines, (Lines{"a", "Abc", "b"}));
}

// The formatter turns "1 2" into "01 02", which equals the second line only after formatting. A
// single "01 02" in the output shows that repeats are compared on the formatted text.
TEST(PlainJoin, RepeatsAreFoundAfterFormatting) {
    TemporaryFolder folder;
    const fs::path input = folder.path() / "in.txt";
    writeFile(input, "1 2\r\n01 02\r\n3 4");
    const fs::path output = folder.path() / "out.txt";
    const filejoin::LineFormatter padding = [](const std::string& line, bool) {
        return line == "1 2" ? std::string("01 02") : line == "3 4" ? std::string("03 04") : line;
    };
    const platform::Status joined = filejoin::runPlainJoin(
        {input}, output, {.autoFormat = true, .removeRepeated = true}, padding, [] {});
    ASSERT_TRUE(joined.ok()) << joined.error().message;
    EXPECT_EQ(readFile(output), "01 02\r\n03 04\r\n");
}

// With "Eliminar Jogos Repetidos Ordenando" an output written onto an input
// would sort the bets of that input and drop its repeats for good.
TEST(PlainJoin, AnOutputThatIsOneOfTheInputsIsRefused) {
    // Each case names inputs[1] as the output in its own way: the same path, a path with a "."
    // segment, a symbolic link or a hard link.
    const struct {
        const char* name;
        fs::path (*output)(const std::vector<fs::path>& inputs);
    } cases[] = {
        {"the same name", [](const std::vector<fs::path>& inputs) { return inputs[1]; }},
        {"another name for it",
         [](const std::vector<fs::path>& inputs) {
             return inputs[1].parent_path() / "." / inputs[1].filename();
         }},
        {"a symbolic link to it",
         [](const std::vector<fs::path>& inputs) {
             const fs::path link = inputs[1].parent_path() / "link.txt";
             fs::create_symlink(inputs[1], link);
             return link;
         }},
        {"a hard link to it",
         [](const std::vector<fs::path>& inputs) {
             const fs::path link = inputs[1].parent_path() / "link.txt";
             fs::create_hard_link(inputs[1], link);
             return link;
         }},
    };
    // Each case gets a fresh folder, so the link.txt of one case does not clash with the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const auto inputs = writeInputs(folder.path(), {"03\r\n01", "02\r\n01"});
        const fs::path output = c.output(inputs);
        const platform::Status joined = filejoin::runPlainJoin(
            inputs, output, {.removeRepeated = true}, kMarkingFormatter, [] {});
        ASSERT_FALSE(joined.ok());
        EXPECT_THAT(
            joined.error().message,
            HasSubstr("é o mesmo arquivo que " + inputs[1].string() + ", um dos arquivos lidos"));
        // Both inputs still hold their text, so the refusal came before anything was written.
        EXPECT_EQ(readFile(inputs[0]), "03\r\n01");
        EXPECT_EQ(readFile(inputs[1]), "02\r\n01");
    }
}

TEST(PlainJoin, FailedWriteLeavesTheOldOutput) {
    TemporaryFolder folder;
    const fs::path input = folder.path() / "in.txt";
    std::string many;
    // 2000 lines of 16 bytes, read twice, make about 64000 bytes, well past the 4096-byte limit
    // below, so the write fails partway.
    for (int i = 0; i < 2000; ++i) many += "01 02 03 04 05\r\n";
    writeFile(input, many);
    const fs::path output = folder.path() / "out.txt";
    writeFile(output, "old");
    platform::Status joined;
    {
        // The limit is held only for the run, so the readFile calls after this block are not
        // limited.
        testing_support::FileSizeLimit limit(4096);
        joined = filejoin::runPlainJoin({input, input}, output, {}, kMarkingFormatter, [] {});
    }
    ASSERT_FALSE(joined.ok());
    EXPECT_THAT(joined.error().message, HasSubstr("out.txt"));
    // "old" is still there, so the partly written output never took the place of the earlier file.
    EXPECT_EQ(readFile(output), "old");
}

TEST(PlainJoin, UnreadableInputEndsTheRunBeforeAnythingIsWritten) {
    TemporaryFolder folder;
    const fs::path input = folder.path() / "in.txt";
    writeFile(input, "01");
    const fs::path missing = folder.path() / "missing.txt";
    const fs::path output = folder.path() / "out.txt";
    const platform::Status joined =
        filejoin::runPlainJoin({input, missing}, output, {}, kMarkingFormatter, [] {});
    ASSERT_FALSE(joined.ok());
    EXPECT_THAT(joined.error().message, HasSubstr(missing.string()));
    // The output does not exist, so the missing second input ended the run before any output was
    // created.
    EXPECT_FALSE(fs::exists(output));
}

}  // namespace
