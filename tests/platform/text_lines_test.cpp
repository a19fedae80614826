/*
 * Tests splitting text into lines and writing lines to a file. Splitting takes CRLF, LF and a lone
 * CR each as one line end and keeps empty lines. Only an end at the very end adds no line. Writing
 * replaces the whole file and ends every line with CRLF.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_environment.h"

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

TEST(TextLines, SplitAtEveryKindOfLineEndKeepingEmptyLines) {
    // For "a\r\r\nb\n", the CR ends "a" and the CRLF after it closes an empty line. The LF ends
    // "b", and the final end adds nothing, which gives three lines.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\r\nb\n", {"a", "", "b"}},
        {"\n\na", {"", "", "a"}},
        {"a\n\r", {"a", ""}},
    };
    for (const auto& [text, lines] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(platform::splitTextLines(text), lines);
    }
}

TEST(TextLines, WritesEachLineWithCrLf) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "out.txt";
    // The file starts with longer content, so the later checks show it is cut to the new text and
    // not overwritten in place.
    writeFile(file, "an older and longer text");
    ASSERT_TRUE(platform::writeTextFileLines(file, {"01 02", "", "S\xC3\xA3o"}).ok());
    EXPECT_EQ(readFile(file), "01 02\r\n\r\nS\xC3\xA3o\r\n");
    ASSERT_TRUE(platform::writeTextFileLines(file, {}).ok());
    EXPECT_EQ(readFile(file), "");
}

}  // namespace
