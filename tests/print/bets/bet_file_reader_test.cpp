/*
 * Tests the bet-file reader. They cover blank-line removal on lines already in memory; reading a
 * file, where a byte that is not valid UTF-8 comes out as "ç", "\r\n" ends are stripped and blank
 * lines dropped; and refusal of any path that is not a regular file within kLargestBetFile. Each
 * refusal carries the path followed by ": " and the reason.
 */
#include "print/bets/bet_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "catalogue_fixture.h"

namespace print {
namespace {

using Lines = std::vector<std::string>;

TEST(BetFileLines, BlankLinesAreRemoved) {
    // Lines of spaces, tabs or the control byte "\x01" count as blank. "|" does not, and kept
    // lines are not trimmed (" 3 4 " stays as it is).
    const Lines lines{"1 2", "", " \t ", "\x01", " 3 4 ", "|"};
    EXPECT_EQ(RemoverLinhasVazias(lines), (Lines{"1 2", " 3 4 ", "|"}));
}

TEST(BetFileReading, ReadsDecodesAndDropsBlankLines) {
    const print_test::TemporaryFolder folder;
    const std::string path = (folder.path() / "jogos.txt").string();
    // Binary mode keeps "\r\n" and the raw 0xE7 byte, so the reader itself has to strip the line
    // ends and decode the byte.
    std::ofstream(path, std::ios::binary) << "01 02 03|Mar\xE7o\r\n\r\n04 05 06|Maio\r\n";

    const auto lines = readBetFile(path);
    // On failure the stream prints the reader's message, which helps when the assertion fails.
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    EXPECT_EQ(lines.value(), (Lines{"01 02 03|Março", "04 05 06|Maio"}));
}

TEST(BetFileReading, UnreadableFileFailsWithItsPath) {
    const print_test::TemporaryFolder folder;
    const std::string fifo = (folder.path() / "fifo.txt").string();
    // Opening a FIFO for reading blocks until a writer appears, so the reader has to refuse it by
    // its file type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string endless = (folder.path() / "zero.txt").string();
    // The link is followed to a character device that never ends. The expected reason is the same
    // as for the FIFO, so the type check applies to what the link points to.
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::string large = (folder.path() / "large.txt").string();
    std::ofstream(large).close();
    // One byte over the limit is enough to be refused. resize_file makes the file without writing
    // its contents.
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
        // Every refusal message is the path exactly as passed, then ": ", then the reason for that
        // case.
        EXPECT_EQ(lines.error().message, c.path + ": " + c.reason);
    }
}

}  // namespace
}  // namespace print
