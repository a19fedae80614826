#pragma once

// Reading a bet file the way the print dialog's bet view shows it: decoded
// to UTF-8 (platform/bet_file_text.h), cut into lines, blank lines removed
// (line numbers in reports count the remaining lines).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace print {

// True when the line holds nothing but whitespace (any character up to 32).
bool isBlankLine(std::string_view line);

// The lines without the blank ones.
std::vector<std::string> RemoverLinhasVazias(const std::vector<std::string>& lines);

// The largest bet file read: over a million bets of the largest game.
inline constexpr std::size_t kLargestBetFile = 64 << 20;

// Reads a bet file: decoded, cut into lines, blank lines removed. Fails with
// the path and the reason when the file cannot be read, is not a regular
// file (a FIFO, a device) or is larger than kLargestBetFile.
platform::Result<std::vector<std::string>> readBetFile(const std::string& path);

}  // namespace print
