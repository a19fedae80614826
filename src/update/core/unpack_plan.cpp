/*
 * Checks a zip archive's entries before anything is unpacked and maps each entry name to a path
 * below the target folder. planUnpacking walks the entries in index order, reads each one's stat
 * and Unix mode from libzip, refuses whatever breaks its rules and resolves names through
 * entryPathBelowTarget. progressPercent rounds a done/count ratio to a whole percent.
 */
#include "update/core/unpack_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "update/core/update_texts.h"
#include "update/core/zip_archive.h"

namespace update {
namespace {

// A letter and a colon, as in "C:x" or "c:/x"; the cast keeps isalpha defined for bytes above 127.
bool startsWithDriveLetter(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// The Unix file type and permission bits of an entry, when the archive was
// made on a Unix system and records them.
std::optional<mode_t> unixModeOf(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return std::nullopt;
    // The Unix st_mode sits in the upper 16 bits: attributes 0x81A40000 give 0100644, a regular
    // file with permissions 0644.
    const auto mode = static_cast<mode_t>(attributes >> 16);
    // Zero means no mode was recorded, so the entry is handled like one made on another system.
    if (mode == 0) return std::nullopt;
    return mode;
}

bool isControlCharacter(char c) {
    // Bytes 0 to 31 and DEL; the cast keeps UTF-8 bytes 128 and up from counting where char is
    // signed.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

platform::Error refused(std::string_view reason, std::string_view name) {
    // The name is shown to the user: control characters become question marks.
    std::string shown(name);
    std::replace_if(shown.begin(), shown.end(), isControlCharacter, '?');
    return platform::Error{std::string(reason) + shown};
}

}  // namespace

platform::Result<std::filesystem::path> entryPathBelowTarget(std::string_view name) {
    std::string slashed(name);
    // Backslashes are turned first, so "a\\b" and "a/b" lead to one path and "..\\x" is caught
    // below.
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (slashed.empty()) return platform::Error{texts::kEmptyEntryName};
    if (std::any_of(slashed.begin(), slashed.end(), isControlCharacter))
        return refused(texts::kControlCharacterEntry, name);
    if (slashed.front() == '/' || startsWithDriveLetter(slashed))
        return refused(texts::kAbsoluteEntry, name);

    std::filesystem::path path;
    size_t start = 0;
    // Runs once past the last slash so that the final part is read: "./a//b/" gives ".", "a", "",
    // "b", "" and the path a/b.
    while (start <= slashed.size()) {
        const size_t end = std::min(slashed.find('/', start), slashed.size());
        const std::string_view part = std::string_view(slashed).substr(start, end - start);
        // Refused even where it would stay inside, as in "a/../b".
        if (part == "..") return refused(texts::kEntryLeavesTarget, name);
        if (!part.empty() && part != ".") path /= std::string(part);
        start = end + 1;
    }
    return path;
}

platform::Result<std::vector<PlannedEntry>> planUnpacking(zip_t* archive,
                                                          const UnpackLimits& limits) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return zipError(*zip_get_error(archive), {});
    if (static_cast<std::uint64_t>(count) > limits.maxEntries)
        return platform::Error{texts::kTooManyEntries};

    std::vector<PlannedEntry> plan;
    plan.reserve(static_cast<size_t>(count));
    // libzip refuses two entries of one stored name as it opens the archive;
    // names that differ only in how they are written ("a\\b", "a//b", "./a/b")
    // lead to one path as well, and the later entry would win unseen.
    std::set<std::filesystem::path> paths;
    std::uint64_t unpackedBytes = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0)
            return zipError(*zip_get_error(archive), {});
        // Without a name or a size the entry cannot be checked, so the archive is refused.
        if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
            return zipError(*zip_get_error(archive), {});

        // libzip shows a name of unknown encoding as code page 437, where the
        // bytes below 32 are pictures: the stored bytes are checked as well.
        const char* storedName = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        // A null raw name skips this check; entryPathBelowTarget still checks the decoded name.
        if (storedName != nullptr &&
            std::any_of(storedName, storedName + std::strlen(storedName), isControlCharacter))
            return refused(texts::kControlCharacterEntry, storedName);

        PlannedEntry entry;
        entry.index = index;
        entry.archiveName = stat.name;
        entry.size = stat.size;
        const std::optional<mode_t> unixMode = unixModeOf(archive, index);
        if (unixMode && S_ISLNK(*unixMode)) return refused(texts::kSymbolicLinkEntry, stat.name);
        // Only the permission bits stay: 0100755 becomes 0755.
        if (unixMode) entry.mode = *unixMode & 0777;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
            return refused(texts::kEncryptedEntry, stat.name);

        const char last = entry.archiveName.empty() ? '\0' : entry.archiveName.back();
        entry.isFolder = last == '/' || last == '\\' || (unixMode && S_ISDIR(*unixMode));

        platform::Result<std::filesystem::path> path = entryPathBelowTarget(entry.archiveName);
        if (!path) return path.error();
        // Only a folder, such as "./", may resolve to the target folder itself.
        if (path.value().empty() && !entry.isFolder) return platform::Error{texts::kEmptyEntryName};
        entry.relativePath = std::move(path).value();
        // Paths compare after resolving, so a folder "a/" and a file "a" collide as well.
        if (!paths.insert(entry.relativePath).second)
            return refused(std::string(texts::kDuplicateEntries) + ": ", entry.archiveName);

        if (!entry.isFolder) {
            // Limit minus total cannot wrap, as unpackedBytes never passes the limit; folders are
            // not counted.
            if (entry.size > limits.maxUnpackedBytes - unpackedBytes)
                return platform::Error{texts::kTooLarge};
            unpackedBytes += entry.size;
        }
        plan.push_back(std::move(entry));
    }
    return plan;
}

int progressPercent(std::uint64_t done, std::uint64_t count) {
    if (count == 0) return 0;
    const std::uint64_t scaled = done * 100;
    std::uint64_t percent = scaled / count;
    const std::uint64_t remainder = scaled % count;
    // 1 of 8 is 12.5 and gives 12; 3 of 8 is 37.5 and gives 38; 2 of 3 is 66.7 and gives 67.
    if (remainder * 2 > count || (remainder * 2 == count && percent % 2 == 1)) ++percent;
    return static_cast<int>(percent);
}

}  // namespace update
