#include "update/core/zip_archive.h"

#include <gtest/gtest.h>

#include "archive_builder.h"
#include "platform/system_error.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorKind;
using update_testing::readFile;
using update_testing::TemporaryFolder;
using update_testing::writeFile;

// libzip's failures reach the user as a kind with our own reason; libzip's
// English text stays in the detail.
TEST(ZipArchiveTest, OpenFailuresCarryAKindAndAPortugueseReason) {
    TemporaryFolder folder;
    const fs::path text = folder.path() / "notes.zip";
    writeFile(text, "not an archive at all, but long enough to be looked at as one");
    const fs::path empty = folder.path() / "empty.zip";
    writeFile(empty, "");
    const fs::path truncated = folder.path() / "truncated.zip";
    update_testing::ArchiveBuilder().file("a.txt", "aaaa").writeTo(truncated);
    const std::string bytes = readFile(truncated);
    writeFile(truncated, bytes.substr(0, bytes.size() / 2));
    struct Case {
        fs::path path;
        ErrorKind kind;
    };
    const Case cases[] = {
        {folder.path() / "missing.zip", ErrorKind::notFound},
        {text, ErrorKind::notAnArchive},
        {empty, ErrorKind::notAnArchive},
        {truncated, ErrorKind::notAnArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        const platform::Result<update::ZipArchive> opened = update::ZipArchive::openFile(c.path);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().kind, c.kind);
        EXPECT_EQ(opened.error().path, c.path);
        EXPECT_EQ(opened.error().message,
                  c.path.string() + ": " + std::string(platform::reasonOf(c.kind)));
        EXPECT_FALSE(opened.error().detail.empty());
    }
}

}  // namespace
