#include "platform/bet_file_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_environment.h"

namespace platform {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

TEST(BetFileDecoding, ByteOrderMarkElseUtf8ElseWindows1252) {
    const struct {
        const char* name;
        std::string file;
        std::string text;
    } cases[] = {
        {"UTF-8 with mark",
         "\xEF\xBB\xBF"
         "1 \xC3\xA3",
         "1 ã"},
        {"UTF-8 with mark, malformed bytes replaced", "\xEF\xBB\xBF\xE3 1", "\uFFFD 1"},
        {"UTF-16 LE with mark",
         "\xFF\xFE"
         "1\0 \0\xE3\0"s,
         "1 ã"},
        {"UTF-16 BE with mark",
         "\xFE\xFF"
         "\0"
         "1\0 \0\xE3"s,
         "1 ã"},
        {"only the first mark is dropped", "\xFF\xFE\xFF\xFE"s, "\uFEFF"},
        {"UTF-8 without mark", "S\xC3\xA3o", "São"},
        {"Windows-1252", "S\xE3o", "São"},
        {"Windows-1252 euro and quotes", "\x80\x93\x94", "€“”"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "À¯"},
        {"a UTF-8 surrogate is not UTF-8", "\xED\xA0\x80", "í\u00A0€"},
        {"plain ASCII", "01 02 03", "01 02 03"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeBetFile(c.file), c.text);
    }
}

TEST(BetFileDecoding, OnlyTheFirst16KiBDecide) {
    // A character cut in two by the probe's limit is still UTF-8.
    const std::string cut = std::string(kUtf8ProbeLength - 1, 'a') + "\xC3\xA3";
    EXPECT_TRUE(decodeBetFile(cut).ends_with("aã"));

    // A malformed byte beyond the probe does not turn the file into 1252; it
    // is replaced, and the text stays valid UTF-8.
    const std::string late = std::string(kUtf8ProbeLength, 'a') + "\xC3\xA3 \xE3";
    EXPECT_TRUE(decodeBetFile(late).ends_with("aã \xEF\xBF\xBD"));

    // A malformed byte inside the probe does.
    const std::string early = std::string(kUtf8ProbeLength - 2, 'a') + "\xE3 ";
    EXPECT_TRUE(decodeBetFile(early).ends_with("aã "));
}

TEST(BetFileReading, EveryEncodingGivesTheSameLinesEmptyOnesKept) {
    testing_support::TemporaryFolder folder;
    const struct {
        const char* name;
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
    EXPECT_FALSE(readBetFileLines(folder.path() / "utf8.txt", 5).ok());
}

}  // namespace
}  // namespace platform
