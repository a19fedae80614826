/*
 * Builds ZIP archives for update tests with libzip: file, encryptedFile, folder and symbolicLink
 * record entries that writeTo then writes in order, each stored uncompressed under its name as raw
 * bytes. A Unix mode, when given, goes into the external attributes; otherwise the entry gets DOS
 * attributes. Helpers write an archive of numbered files and snapshot a folder's paths, modes and
 * contents into a map so tests can compare folders before and after an update.
 */
#include "archive_builder.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace update_testing {

namespace fs = std::filesystem;

ArchiveBuilder& ArchiveBuilder::file(const std::string& name, const std::string& contents,
                                     std::optional<mode_t> unixMode) {
    // S_IFREG is added so a given mode like 0644 is stored as a regular file's full mode.
    entries_.push_back({name, contents, false,
                        unixMode ? std::optional<mode_t>(S_IFREG | *unixMode) : std::nullopt});
    return *this;
}

ArchiveBuilder& ArchiveBuilder::encryptedFile(const std::string& name, const std::string& contents,
                                              const std::string& password) {
    // writeTo encrypts with traditional PKWARE whenever this password is not empty.
    entries_.push_back({name, contents, false, std::nullopt, password});
    return *this;
}

ArchiveBuilder& ArchiveBuilder::folder(const std::string& name) {
    entries_.push_back({name, {}, true, std::nullopt});
    return *this;
}

ArchiveBuilder& ArchiveBuilder::symbolicLink(const std::string& name, const std::string& target) {
    // The target is stored as the entry's contents with S_IFLNK | 0777 in the attributes, the
    // common ZIP form of a symbolic link.
    entries_.push_back({name, target, false, S_IFLNK | 0777});
    return *this;
}

void ArchiveBuilder::writeTo(const fs::path& archive) const {
    int code = 0;
    // ZIP_TRUNCATE discards any archive already at the path.
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) throw std::runtime_error("cannot create " + archive.string());
    for (const Entry& entry : entries_) {
        zip_int64_t index = -1;
        if (entry.isFolder) {
            index = zip_dir_add(zip, entry.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // With freep 0 libzip neither copies nor frees the buffer; it is read at zip_close,
            // and entries_ is still alive then.
            zip_source_t* source =
                zip_source_buffer(zip, entry.contents.data(), entry.contents.size(), 0);
            index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
            // libzip takes the source only when the add succeeds, so a failed add frees it here.
            if (index < 0) zip_source_free(source);
        }
        if (index < 0)
            throw std::runtime_error(std::string("cannot add ") + entry.name + ": " +
                                     zip_strerror(zip));
        const auto at = static_cast<zip_uint64_t>(index);
        // Stored entries keep their contents as plain bytes in the archive.
        zip_set_file_compression(zip, at, ZIP_CM_STORE, 0);
        if (!entry.password.empty())
            zip_file_set_encryption(zip, at, ZIP_EM_TRAD_PKWARE, entry.password.c_str());
        if (entry.unixMode)
            zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(*entry.unixMode) << 16);
        else
            zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_DOS, entry.isFolder ? 0x10 : 0);
    }
    if (zip_close(zip) != 0) {
        const std::string error = zip_strerror(zip);
        // After a failed zip_close the handle stays open, so it is discarded to release it.
        zip_discard(zip);
        throw std::runtime_error("cannot write " + archive.string() + ": " + error);
    }
    // libzip writes nothing for an archive without entries.
    if (entries_.empty()) {
        // A 22-byte end-of-central-directory record with zero entries is a complete empty ZIP.
        const std::string emptyArchive("PK\x05\x06" + std::string(18, '\0'));
        writeFile(archive, emptyArchive);
    }
}

// For count 2: entry-1.txt holding "entry 1" and entry-2.txt holding "entry 2"; a count of 0 or
// less gives an empty archive.
void writeArchiveOfFiles(const fs::path& archive, int count) {
    ArchiveBuilder builder;
    for (int number = 1; number <= count; ++number)
        builder.file("entry-" + std::to_string(number) + ".txt", "entry " + std::to_string(number));
    builder.writeTo(archive);
}

// Keys are paths relative to folder; a file's value reads like "file:755:contents", with the mode
// in octal.
std::map<std::string, std::string> snapshotFolder(const fs::path& folder) {
    std::map<std::string, std::string> snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            snapshot[relative] = "folder";
        } else {
            struct stat status {};
            ::lstat(entry.path().c_str(), &status);
            std::ostringstream described;
            described << "file:" << std::oct << (status.st_mode & 07777) << ":"
                      << readFile(entry.path());
            snapshot[relative] = described.str();
        }
    }
    return snapshot;
}

std::string readFile(const fs::path& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

void writeFile(const fs::path& path, const std::string& contents) {
    // trunc replaces any earlier contents.
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << contents;
}

}  // namespace update_testing
