#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>

#include "platform/result.h"

namespace platform {

// Writes `bytes` to `target` so that the file either keeps its old contents or
// holds all of the new ones: the data goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the target. On any failure
// the temporary file is removed and the old file is left untouched.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           mode_t mode = 0644);

// Reads a whole file into memory.
Result<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace platform
