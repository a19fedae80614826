#pragma once

#include <sys/types.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace update {

struct UnpackLimits {
    std::uint64_t maxEntries = 100'000;
    std::uint64_t maxUnpackedBytes = std::uint64_t{2} << 30;  // 2 GiB
};

// One entry of an archive that passed the checks.
struct PlannedEntry {
    zip_uint64_t index = 0;
    std::string archiveName;             // the name as the archive stores it
    std::filesystem::path relativePath;  // where it goes, below the target folder
    bool isFolder = false;
    std::uint64_t size = 0;
    std::optional<mode_t> mode;  // permission bits the archive records, if any
};

// Where an entry name leads below the target folder: backslashes are read as
// separators, "." and empty parts are dropped; an absolute name (also one
// that starts with a drive letter), a ".." part or a control character is
// refused. An empty path
// means the target folder itself.
platform::Result<std::filesystem::path> entryPathBelowTarget(std::string_view name);

// Checks every entry of `archive` before anything is written: names (see
// above), no two entries that lead to one path, no symbolic links, no
// entries protected by a password, and the limits on entry count and
// unpacked size. Returns the entries in archive
// order.
platform::Result<std::vector<PlannedEntry>> planUnpacking(zip_t* archive,
                                                          const UnpackLimits& limits = {});

// (done / count) × 100, rounded to the nearest whole number, halves to the
// even neighbour.
int progressPercent(std::uint64_t done, std::uint64_t count);

}  // namespace update
