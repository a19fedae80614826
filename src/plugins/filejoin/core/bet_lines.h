#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace filejoin {

using Lines = std::vector<std::string>;

// The largest bet file joined: the join keeps every line in memory.
inline constexpr std::size_t kLargestJoinedFile = 64 << 20;

// The lines of one listed file, decoded as every bet file is, empty ones
// included, untrimmed.
platform::Result<Lines> readJoinedFile(const std::filesystem::path& path);

// Puts a bet line into the two-digit form of bet files, the numbers sorted
// when `sorted`; the plug-in passes the support library's formatting.
using LineFormatter = std::function<std::string(const std::string& line, bool sorted)>;

// Called between items of a long run so that the window stays painted.
using LetMessagesThrough = std::function<void()>;

}  // namespace filejoin
