#pragma once

// Names that no file takes yet, for a file that must not replace another one
// (a queued copy of a bet file, a damaged file kept aside).

#include <filesystem>
#include <functional>

#include "platform/result.h"

namespace platform {

// The names to try, first to last: `nameAt(0)`, `nameAt(1)`, ...
using CandidateName = std::function<std::filesystem::path(int attempt)>;

// Creates an empty file (mode 0644, no link followed) under the first name
// that no file takes, so that no other process can take it before the file is
// written; at most `attempts` names are tried.
Result<std::filesystem::path> claimFreeName(const CandidateName& nameAt, int attempts);

// Renames `file` to the first name that nothing takes; at most `attempts`
// names are tried. Looking and renaming are two steps: the caller holds the
// lock that keeps other users of these names away.
Result<std::filesystem::path> moveToFreeName(const std::filesystem::path& file,
                                             const CandidateName& nameAt, int attempts);

}  // namespace platform
