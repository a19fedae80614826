#pragma once

// Reading a bet file the way the print dialog's bet view shows it: decoded
// to UTF-8, cut into lines, blank lines removed (line numbers in reports
// count the remaining lines).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace print {

// How many leading bytes decide whether a file without a byte-order mark is
// taken as UTF-8.
inline constexpr std::size_t kUtf8ProbeLength = 16384;

// The text of a bet file in UTF-8: a UTF-8 or UTF-16 byte-order mark
// decides; without one the bytes are UTF-8 when the first kUtf8ProbeLength
// of them are well-formed UTF-8, otherwise Windows-1252.
std::string decodeBetFile(std::string_view bytes);

// Cuts text into lines at CR LF, LF or CR. A line end at the very end of the
// text does not start another line.
std::vector<std::string> splitLines(std::string_view text);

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
