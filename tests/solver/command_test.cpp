/*
 * Tests the solver's command layer in process: the results and error messages of parseCommandLine,
 * the help and card-text helpers, runSearch writing to a string stream or to a file, and how
 * runCommand sends parse errors and help to its two streams. parsedOptions and search wrap these
 * calls so that each test compares plain values. The file tests work in a temporary folder and
 * read the results back with platform::readSmallFile.
 */
#include "solver/command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/small_file.h"
#include "solver/command_texts.h"
#include "test_environment.h"

namespace solver {
namespace {

namespace fs = std::filesystem;

// On an unexpected ParseError this records a failure and returns default options, so the caller's
// value checks still run and fail.
CommandOptions parsedOptions(const std::vector<std::string>& arguments) {
    const auto parsed = parseCommandLine(arguments);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        ADD_FAILURE() << "unexpected error: " << error->message;
        return {};
    }
    EXPECT_TRUE(std::holds_alternative<CommandOptions>(parsed));
    return std::holds_alternative<CommandOptions>(parsed) ? std::get<CommandOptions>(parsed)
                                                          : CommandOptions{};
}

TEST(CommandLine, ValuesFollowTheOptionOrAnEqualsSign) {
    const CommandOptions spaced = parsedOptions({"--x", "25", "--y", "15", "--z", "11"});
    EXPECT_EQ(spaced.x, 25);
    EXPECT_EQ(spaced.y, 15);
    EXPECT_EQ(spaced.z, 11);
    // Without --t the budget defaults to 30; without --file the file is empty.
    EXPECT_EQ(spaced.t, 30);
    EXPECT_EQ(spaced.file, "");

    // Only the first = splits the name from its value, so "--file=a=b.txt" keeps "a=b.txt".
    // Negative numbers are taken as values even after a space; rejecting them is left to
    // runSearch.
    const CommandOptions joined =
        parsedOptions({"--x=7", "--y=-2", "--z", "-3", "--t=0", "--file=a=b.txt"});
    EXPECT_EQ(joined.x, 7);
    EXPECT_EQ(joined.y, -2);
    EXPECT_EQ(joined.z, -3);
    EXPECT_EQ(joined.t, 0);
    EXPECT_EQ(joined.file, "a=b.txt");

    // Positional arguments are ignored wherever they stand; the last value
    // of a repeated option counts.
    const CommandOptions extra =
        parsedOptions({"first", "--x", "9", "middle", "--y", "4", "--z", "2", "--x", "10", "-"});
    // The later --x 10 wins over --x 9, and the lone "-" counts as positional.
    EXPECT_EQ(extra.x, 10);
    EXPECT_EQ(extra.y, 4);
}

TEST(CommandLine, HelpWinsOverMissingOptions) {
    // Help is recognised even when required options are missing, with -h and --help alike.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-h"}, {"--help"}, {"--x", "5", "--help"}}) {
        EXPECT_TRUE(std::holds_alternative<HelpRequested>(parseCommandLine(arguments)));
    }
}

TEST(CommandLine, ErrorsNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Missing flags are named together in x, y, z order. Values must be whole integers, so "1.5"
    // and an empty value after = fail, and a value beyond int64 (about 9.22 × 10^18) is reported
    // as out of range.
    const Case cases[] = {
        {{"--y", "2", "--z", "1"}, "required flag(s) \"x\" not set"},
        {{}, "required flag(s) \"x\", \"y\", \"z\" not set"},
        {{"--x", "5", "--y", "2", "--z", "1", "--w", "3"}, "unknown flag: --w"},
        {{"--x", "5", "--y", "2", "--z", "1", "--colour=red"}, "unknown flag: --colour"},
        {{"-x", "5"}, "unknown shorthand flag: 'x' in -x"},
        {{"--x", "5", "--y", "2", "--z"}, "flag needs an argument: --z"},
        {{"--x", "five", "--y", "2", "--z", "1"},
         "invalid argument \"five\" for \"--x\" flag: not an integer"},
        {{"--x", "5", "--y", "2", "--z", "1", "--t", "1.5"},
         "invalid argument \"1.5\" for \"--t\" flag: not an integer"},
        {{"--x=", "--y", "2", "--z", "1"},
         "invalid argument \"\" for \"--x\" flag: not an integer"},
        {{"--x", "99999999999999999999", "--y", "2", "--z", "1"},
         "invalid argument \"99999999999999999999\" for \"--x\" flag: value out of range"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseCommandLine(c.arguments);
        // ASSERT stops at the first row that did not fail to parse, before std::get could throw
        // bad_variant_access.
        ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << c.message;
        EXPECT_EQ(std::get<ParseError>(parsed).message, c.message);
    }
}

TEST(CommandLine, HelpListsEveryOptionWithItsKindAndDescription) {
    const std::string help = helpText();
    // rfind(..., 0) == 0 checks that the help text begins with this header.
    EXPECT_EQ(help.rfind("Generate a covering system\n\nUsage:\n  tessaro64 [flags]\n", 0), 0u);
    for (const char* line :
         {"--x int         Value of X", "--y int         Value of Y", "--z int         Value of Z",
          "--t int         Maximum execution time in seconds (default 30)",
          "--file string   File to save the output"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

TEST(CardText, NumbersSeparatedByOneBlankAndEveryLineEnded) {
    // An empty card still gives "\n", while no cards give an empty string.
    EXPECT_EQ(output({{1, 2, 3}, {4, 10, 64}}), "1 2 3\n4 10 64\n");
    EXPECT_EQ(output({{}}), "\n");
    EXPECT_EQ(output({}), "");
}

struct SearchRun {
    int status;
    std::string out;
};

// Runs the search into a string stream and returns its exit status together with the text.
SearchRun search(const CommandOptions& options) {
    std::ostringstream out;
    const int status = runSearch(options, out);
    return {status, out.str()};
}

// Fields go in the order x, y, z, t, file; t defaults to 1 s to keep the searches short.
CommandOptions options(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t = 1,
                       std::string file = {}) {
    return {x, y, z, t, std::move(file)};
}

TEST(SearchCommand, RefusesBadCasesOnStandardOutput) {
    const std::string order = std::string(texts::kOrderError) + "\n";
    EXPECT_EQ(search(options(5, 6, 2)).out, order);
    EXPECT_EQ(search(options(6, 3, 4)).out, order);
    // 65 is the first pool past 64; a single negative value, such as z=-1, is enough for the
    // negative-value message.
    EXPECT_EQ(search(options(65, 6, 3)).out, std::string(texts::kPoolTooLarge) + "\n");
    EXPECT_EQ(search(options(-1, -2, -3)).out, std::string(texts::kNegativeValue) + "\n");
    EXPECT_EQ(search(options(6, 3, -1)).out, std::string(texts::kNegativeValue) + "\n");
    for (const CommandOptions& bad :
         {options(5, 6, 2), options(65, 6, 3), options(-1, -2, -3), options(6, 3, 4)}) {
        EXPECT_EQ(search(bad).status, 1);
    }
}

TEST(SearchCommand, RefusesACaseBeyondTheMachinesMemoryBeforeSearching) {
    // Even with a 30 s budget this is refused with status 1, and the estimate is given in TiB.
    const SearchRun run = search(options(64, 32, 16, 30));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("Error: the search for x=64, y=32, z=16 needs about ", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find(" TiB of memory, more than this machine has ("), std::string::npos)
        << run.out;
}

TEST(SearchCommand, NoBudgetMeansNoSearchAndNoCards) {
    // A budget of 0 or less means no search: no cards and status 0; -5 is accepted rather than
    // refused as negative.
    EXPECT_EQ(search(options(6, 3, 2, 0)).out, "");
    EXPECT_EQ(search(options(6, 3, 2, -5)).status, 0);
    // Nothing is searched, so even a case too large for memory passes.
    EXPECT_EQ(search(options(64, 32, 16, 0)).status, 0);
}

using testing_support::TemporaryFolder;

TEST(SearchCommand, FileGetsTheCardsAndTheConsoleTheConfirmation) {
    TemporaryFolder folder;
    const std::string target = (folder.path() / "cards.txt").string();
    {
        // The old text is longer than the new cards, so any tail of it left behind would show up
        // in the contents check.
        std::ofstream old(target);
        old << "old contents that are longer than the new ones\n";
    }
    const SearchRun run = search(options(4, 2, 2, 1, target));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Output saved to " + target + "\n");
    // Reads at most 1 MiB (1 << 20 bytes).
    const auto written = platform::readSmallFile(target, 1 << 20);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.value(), "1 2\n1 3\n2 3\n1 4\n2 4\n3 4\n");
    // Expects mode 0644: the owner may read and write, group and others may only read.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // No budget: an empty file, still confirmed.
    const SearchRun empty = search(options(4, 2, 2, 0, target));
    EXPECT_EQ(empty.out, "Output saved to " + target + "\n");
    // Even with no budget the target is rewritten, so the earlier cards are gone.
    EXPECT_EQ(platform::readSmallFile(target, 1 << 20).value(), "");
}

TEST(SearchCommand, FailedWriteIsReportedAndLeavesNothingBehind) {
    TemporaryFolder folder;
    // A folder stands where the file should go: the rename over it fails.
    const fs::path target = folder.path() / "taken";
    fs::create_directory(target);
    const SearchRun run = search(options(4, 2, 2, 0, target.string()));
    EXPECT_EQ(run.status, 1);
    // Only the prefix is fixed here; the reason after the path is not checked.
    EXPECT_EQ(run.out.rfind("Error writing to file: " + target.string() + ": ", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find("Output saved"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(target));
    // The blocking folder is the only entry, so no temporary file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // A missing parent folder also fails, and here the whole message, reason included, is
    // compared.
    const fs::path nowhere = folder.path() / "no/such/cards.txt";
    const SearchRun missing = search(options(4, 2, 2, 0, nowhere.string()));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out,
              "Error writing to file: " + nowhere.string() + ": arquivo ou pasta inexistente\n");
}

TEST(WholeCommand, ParseErrorGoesToBothStreams) {
    std::ostringstream out;
    std::ostringstream err;
    // The bare message goes to standard output, while the "Error: " line and the usage text go to
    // standard error; the status is 1.
    EXPECT_EQ(runCommand({"--x", "5", "--y", "3"}, out, err), 1);
    EXPECT_EQ(out.str(), "required flag(s) \"z\" not set\n");
    EXPECT_EQ(err.str(), "Error: required flag(s) \"z\" not set\n" + usageText() + "\n");
}

TEST(WholeCommand, HelpGoesToStandardOutput) {
    std::ostringstream out;
    std::ostringstream err;
    // Help goes only to standard output, with status 0 and nothing on standard error.
    EXPECT_EQ(runCommand({"--help"}, out, err), 0);
    EXPECT_EQ(out.str(), helpText());
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace solver
