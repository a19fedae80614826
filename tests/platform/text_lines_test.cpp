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

TEST(TextLines, ReadsUtf8AndWindows1252Alike) {
    TemporaryFolder folder;
    writeFile(folder.path() / "utf8.txt", "S\xC3\xA3o\r\n01");
    writeFile(folder.path() / "ansi.txt", "S\xE3o\r\n01");
    for (const char* name : {"utf8.txt", "ansi.txt"}) {
        auto lines = platform::readTextFileLines(folder.path() / name, 100);
        ASSERT_TRUE(lines.ok()) << lines.error().message;
        EXPECT_EQ(lines.value(), (Lines{"S\xC3\xA3o", "01"})) << name;
    }
    EXPECT_FALSE(platform::readTextFileLines(folder.path() / "utf8.txt", 5).ok());
}

TEST(TextLines, WritesEachLineWithCrLf) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "out.txt";
    writeFile(file, "an older and longer text");
    ASSERT_TRUE(platform::writeTextFileLines(file, {"01 02", "", "S\xC3\xA3o"}).ok());
    EXPECT_EQ(readFile(file), "01 02\r\n\r\nS\xC3\xA3o\r\n");
    ASSERT_TRUE(platform::writeTextFileLines(file, {}).ok());
    EXPECT_EQ(readFile(file), "");
}

}  // namespace
