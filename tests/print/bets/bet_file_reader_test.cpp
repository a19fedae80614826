#include "print/bets/bet_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "catalogue_fixture.h"

namespace print {
namespace {

using Lines = std::vector<std::string>;

struct EncodingCase {
    const char* name;
    std::string file;
    std::string text;
};

TEST(BetFileDecoding, ByteOrderMarkElseUtf8ElseWindows1252) {
    using namespace std::string_literals;
    const EncodingCase cases[] = {
        {"UTF-8 with mark",
         "\xEF\xBB\xBF"
         "1 \xC3\xA3",
         "1 ã"},
        {"UTF-16 LE with mark",
         "\xFF\xFE"
         "1\0 \0\xE3\0"s,
         "1 ã"},
        {"UTF-16 BE with mark",
         "\xFE\xFF"
         "\0"
         "1\0 \0\xE3"s,
         "1 ã"},
        {"UTF-8 without mark", "S\xC3\xA3o", "São"},
        {"Windows-1252", "S\xE3o", "São"},
        {"Windows-1252 euro and quotes", "\x80\x93\x94", "€“”"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "À¯"},
        {"a UTF-8 surrogate is not UTF-8", "\xED\xA0\x80", "í\u00A0€"},
        {"plain ASCII", "01 02 03", "01 02 03"},
    };
    for (const EncodingCase& c : cases) {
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

TEST(BetFileLines, SplitAtEveryKindOfLineEnd) {
    EXPECT_EQ(splitLines("1 2\r\n3 4\n5 6\r7 8"), (Lines{"1 2", "3 4", "5 6", "7 8"}));
    EXPECT_EQ(splitLines("1\r\r\n2\n"), (Lines{"1", "", "2"}));
    EXPECT_EQ(splitLines(""), Lines{});
}

TEST(BetFileLines, BlankLinesAreRemoved) {
    const Lines lines{"1 2", "", " \t ", "\x01", " 3 4 ", "|"};
    EXPECT_EQ(RemoverLinhasVazias(lines), (Lines{"1 2", " 3 4 ", "|"}));
}

TEST(BetFileReading, ReadsDecodesAndDropsBlankLines) {
    const print_test::TemporaryFolder folder;
    const std::string path = (folder.path() / "jogos.txt").string();
    std::ofstream(path, std::ios::binary) << "01 02 03|Mar\xE7o\r\n\r\n04 05 06|Maio\r\n";

    const auto lines = readBetFile(path);
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    EXPECT_EQ(lines.value(), (Lines{"01 02 03|Março", "04 05 06|Maio"}));
}

TEST(BetFileReading, UnreadableFileFailsWithItsPath) {
    const print_test::TemporaryFolder folder;
    const std::string fifo = (folder.path() / "fifo.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string endless = (folder.path() / "zero.txt").string();
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::string large = (folder.path() / "large.txt").string();
    std::ofstream(large).close();
    std::filesystem::resize_file(large, kLargestBetFile + 1);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(folder.path() / "missing.txt").string(), "arquivo ou pasta inexistente"},
        {folder.path().string(), "é uma pasta"},
        {fifo, "não é um arquivo comum"},
        {endless, "não é um arquivo comum"},
        {large, "arquivo grande demais"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto lines = readBetFile(c.path);
        ASSERT_FALSE(lines.ok());
        EXPECT_EQ(lines.error().message, c.path + ": " + c.reason);
    }
}

}  // namespace
}  // namespace print
