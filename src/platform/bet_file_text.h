#pragma once

// Bet files: plain text, one bet per line, written by the suite's programs,
// by the user's editors and by Windows programs of the suite, so in UTF-8
// with or without a byte-order mark, in UTF-16 ("Unicode" in Windows
// editors) or in the Windows-1252 code page. Every reader of a bet file
// reads it here.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// The lines of a bet file of at most `maxBytes` bytes: decoded by
// decodeWindowsText and cut at CR LF, LF or CR, empty lines kept. A FIFO or a
// device is refused rather than read; a link is followed.
Result<std::vector<std::string>> readBetFileLines(const std::filesystem::path& path,
                                                  std::size_t maxBytes);

}  // namespace platform
