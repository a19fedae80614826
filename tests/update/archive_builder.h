#pragma once

#include <sys/types.h>

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "test_environment.h"

namespace update_testing {

// Writes ZIP archives for the tests with libzip, hostile ones included:
// names are stored exactly as given.
class ArchiveBuilder {
public:
    // A file entry; without `unixMode` it reads as made on Windows (no
    // permission bits recorded).
    ArchiveBuilder& file(const std::string& name, const std::string& contents,
                         std::optional<mode_t> unixMode = std::nullopt);
    // A file entry protected by `password` (traditional PKWARE encryption).
    ArchiveBuilder& encryptedFile(const std::string& name, const std::string& contents,
                                  const std::string& password);
    ArchiveBuilder& folder(const std::string& name);
    ArchiveBuilder& symbolicLink(const std::string& name, const std::string& target);
    // Writes the archive; entries are stored uncompressed so tests can find
    // and damage their bytes.
    void writeTo(const std::filesystem::path& archive) const;

private:
    struct Entry {
        std::string name;
        std::string contents;
        bool isFolder = false;
        std::optional<mode_t> unixMode;
        std::string password = {};  // empty: not encrypted
    };
    std::vector<Entry> entries_;
};

// An archive of `count` small files named entry-1.txt ... entry-N.txt.
void writeArchiveOfFiles(const std::filesystem::path& archive, int count);

// Everything below a folder: relative path -> "file:<mode>:<contents>" or
// "folder", so two snapshots compare equal only when nothing changed.
std::map<std::string, std::string> snapshotFolder(const std::filesystem::path& folder);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& contents);

using testing_support::TemporaryFolder;

}  // namespace update_testing
