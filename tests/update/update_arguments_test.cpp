/*
 * Checks how the updater's command line becomes UpdateArguments: splitParameterString cuts one
 * parameter string into arguments by the callers' quoting rule, and readUpdateArguments picks the
 * key=value pairs out of what commandLineArguments makes of a string list, or refuses the whole
 * list. Parameterized cases pin the splitting and reading rules one at a time; a last test sends
 * texts through the desktop programs' hand-over and reads them back.
 */
#include "update/core/update_arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/core/updater_handover.h"

namespace {

using update::commandLineArguments;
using update::readUpdateArguments;
using update::splitParameterString;
using update::UpdateArguments;
using Arguments = std::vector<std::string>;

// The parameter string exactly as the desktop programs write it: the data
// folder's trailing separator stands right before its closing quote.
const std::string kCallerString =
    R"(pathzip="/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/update/tessaro64.zip" )"
    R"(pathupdate="/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/" version="1.2.0" )"
    R"(openupdate="/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64" )"
    R"(mainexe="tessaro64")";

// Five pairs come out with their quotes dropped; pathupdate keeps the / that stood right before
// its closing quote, and blanks inside quoted paths stay.
TEST(UpdateArgumentsTest, CallerStringSplitsIntoFiveArgumentsWithoutQuotes) {
    const Arguments split = splitParameterString(kCallerString);
    EXPECT_EQ(
        split,
        (Arguments{"pathzip=/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/update/"
                   "tessaro64.zip",
                   "pathupdate=/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/",
                   "version=1.2.0",
                   "openupdate=/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/"
                   "tessaro64",
                   "mainexe=tessaro64"}));
}

// what describes the case for a reader only; the test names come from the index.
struct SplitCase {
    const char* what;
    std::string parameters;
    Arguments expected;
};

class SplitParameterStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitParameterStringTest, SplitsByTheCallersRule) {
    EXPECT_EQ(splitParameterString(GetParam().parameters), GetParam().expected);
}

// Test names use the index because gtest names must be plain identifiers, which the descriptions
// are not. The cases pin the rule: runs of blanks and control characters such as \x01 separate
// arguments; double quotes group text and are dropped; a backslash never escapes, so in a="x\"y z
// the quote after it closes the run and the blank ends the argument, giving a=x\y and z; a lone ""
// makes no argument, though version="" gives version=; a NUL ends the string, built with an
// explicit length of 7 so the byte survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitParameterStringTest,
    ::testing::Values(
        SplitCase{"empty", "", {}}, SplitCase{"only blanks and controls", " \t\r\n\x01 ", {}},
        SplitCase{"runs of separators", "  a=1 \t\t b=2\n", {"a=1", "b=2"}},
        SplitCase{"quoted run keeps blanks", R"(x="a b  c" y)", {"x=a b  c", "y"}},
        SplitCase{"backslash before closing quote is ordinary",
                  R"(pathupdate="C:\Dados\" version="2")",
                  {R"(pathupdate=C:\Dados\)", "version=2"}},
        SplitCase{"backslash does not escape a quote", R"(a="x\"y z)", {R"(a=x\y)", "z"}},
        SplitCase{"unclosed quote runs to the end", R"(a="b c d)", {"a=b c d"}},
        SplitCase{"empty pair of quotes at an argument's start is skipped",
                  R"("" a=1 ""b=2)",
                  {"a=1", "b=2"}},
        SplitCase{"empty quoted value inside an argument", R"(version="" x)", {"version=", "x"}},
        SplitCase{"quotes in the middle join text", R"(a=x"y z"w)", {"a=xy zw"}},
        SplitCase{"string ends at NUL", std::string("a=1\0b=2", 7), {"a=1"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::to_string(info.index); });

// expected is nullopt when the arguments must be refused.
struct ReadCase {
    const char* what;
    Arguments given;  // as the program receives them
    std::optional<UpdateArguments> expected;
};

// gtest prints a parameter through PrintTo, so a failing case shows its description instead of raw
// bytes.
void PrintTo(const ReadCase& readCase, std::ostream* out) {
    *out << readCase.what;
}

class ReadUpdateArgumentsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadUpdateArgumentsTest, ReadsOrRefuses) {
    const std::optional<UpdateArguments> read =
        readUpdateArguments(commandLineArguments(GetParam().given));
    // Presence must match first; ASSERT stops before an absent expected value would be
    // dereferenced.
    ASSERT_EQ(read.has_value(), GetParam().expected.has_value());
    if (read) {
        EXPECT_EQ(read->pathZip, GetParam().expected->pathZip);
        EXPECT_EQ(read->pathUpdate, GetParam().expected->pathUpdate);
        EXPECT_EQ(read->version, GetParam().expected->version);
        EXPECT_EQ(read->openUpdate, GetParam().expected->openUpdate);
        EXPECT_EQ(read->mainExe, GetParam().expected->mainExe);
    }
}

// Accepted lists hold pathzip, pathupdate, version and openupdate, keys matched in lower case
// only, with non-empty pathzip and version; mainexe may be missing and then reads as empty,
// unknown arguments are ignored, and a repeated key takes its last value. In a separate argument
// only a quote pair enclosing the whole value is removed: openupdate="/d/"app reads /d/"app,
// mainexe=""app"" reads "app", and a lone quote stays a quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadUpdateArgumentsTest,
    ::testing::Values(
        ReadCase{"each pair its own argument",
                 {"pathzip=/d/u.zip", "pathupdate=/d/", "version=2.0", "openupdate=/d/app",
                  "mainexe=app"},
                 UpdateArguments{"/d/u.zip", "/d/", "2.0", "/d/app", "app"}},
        ReadCase{"one parameter string as the callers write it",
                 {kCallerString},
                 UpdateArguments{
                     "/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/update/"
                     "tessaro64.zip",
                     "/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/", "1.2.0",
                     "/home/ana/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64",
                     "tessaro64"}},
        ReadCase{"quoted values with blanks and a trailing backslash",
                 {R"(pathzip="/d/My Files/u.zip")", R"(pathupdate="C:\Program Data\App\")",
                  R"(version="2.0 beta")", R"(openupdate="/d/My Files/app")"},
                 UpdateArguments{"/d/My Files/u.zip", R"(C:\Program Data\App\)", "2.0 beta",
                                 "/d/My Files/app", ""}},
        ReadCase{"quotes inside values stay, as any character a path may hold",
                 {R"(pathzip=/d/Tessaro "64"/u.zip)", R"(pathupdate="/d/Tessaro "64" \ b/")",
                  R"(version=2.0")", R"(openupdate="/d/"app")", R"(mainexe=""app"")"},
                 UpdateArguments{R"(/d/Tessaro "64"/u.zip)", R"(/d/Tessaro "64" \ b/)", R"(2.0")",
                                 R"(/d/"app)", R"("app")"}},
        ReadCase{"a lone quote is a value",
                 {R"(pathzip=")", "pathupdate=/p", "version=1", "openupdate=/o"},
                 UpdateArguments{R"(")", "/p", "1", "/o", ""}},
        ReadCase{"mainexe may be left out",
                 {"pathzip=/z", "pathupdate=/p", "version=1", "openupdate=/o"},
                 UpdateArguments{"/z", "/p", "1", "/o", ""}},
        ReadCase{"a later key wins",
                 {"pathzip=/old.zip", "pathupdate=/p", "version=1", "openupdate=/o",
                  "pathzip=/new.zip", "version=2"},
                 UpdateArguments{"/new.zip", "/p", "2", "/o", ""}},
        ReadCase{"unknown arguments are ignored but counted",
                 {"pathzip=/z", "pathupdate=/p", "version=1", "openupdate=/o", "extra", "x=y"},
                 UpdateArguments{"/z", "/p", "1", "/o", ""}},
        ReadCase{"no arguments", {}, std::nullopt},
        ReadCase{"fewer than four after splitting",
                 {R"(pathzip="/z" pathupdate="/p" version="1")"},
                 std::nullopt},
        ReadCase{"fewer than four as separate arguments",
                 {"pathzip=/z", "pathupdate=/p", "version=1"},
                 std::nullopt},
        ReadCase{"four arguments but openupdate missing",
                 {"pathzip=/z", "pathupdate=/p", "version=1", "mainexe=app"},
                 std::nullopt},
        ReadCase{"empty version",
                 {"pathzip=/z", "pathupdate=/p", R"(version="")", "openupdate=/o"},
                 std::nullopt},
        ReadCase{"empty pathzip in a parameter string",
                 {R"(pathzip="" pathupdate="/p" version="1" openupdate="/o")"},
                 std::nullopt},
        ReadCase{"key in other letter case is ignored",
                 {"PathZip=/z", "pathupdate=/p", "version=1", "openupdate=/o"},
                 std::nullopt},
        ReadCase{"upper-case key is ignored",
                 {"pathzip=/z", "pathupdate=/p", "VERSION=1", "openupdate=/o"},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::to_string(info.index); });

// What the desktop programs hand over reaches the updater unchanged, for
// any text a path or a version may hold.
TEST(UpdateArgumentsTest, HandOverOfTheDesktopProgramsIsReadBackExactly) {
    // The texts cover quotes at either end, a lone quote, an empty quoted pair, a trailing
    // backslash, blanks with a tab, and an = inside a value.
    const std::vector<std::string> texts = {
        "plain",
        R"(with "quotes" inside)",
        R"("enclosed")",
        R"(")",
        R"("")",
        R"("starts)",
        R"(ends")",
        R"(back\slash\)",
        "blanks  and\ttab",
        "key=\"inner\"",
    };
    // Each text goes into the same hand-over the desktop programs build, is turned into argument
    // strings by updaterArguments, and must come back unchanged in every field; SCOPED_TRACE names
    // the text that failed.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const QString value = QString::fromStdString(text);
        const shared::UpdaterHandOver handOver{"/d/" + value + ".zip", "/d/" + value + "/", value,
                                               "/d/" + value + "/app", value};
        std::vector<std::string> given;
        for (const QString& argument : shared::updaterArguments(handOver))
            given.push_back(argument.toStdString());
        const std::optional<UpdateArguments> read =
            readUpdateArguments(commandLineArguments(given));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->pathZip, "/d/" + text + ".zip");
        EXPECT_EQ(read->pathUpdate, "/d/" + text + "/");
        EXPECT_EQ(read->version, text);
        EXPECT_EQ(read->openUpdate, "/d/" + text + "/app");
        EXPECT_EQ(read->mainExe, text);
    }
}

}  // namespace
