#pragma once

// Bet files: plain text, one bet per line, written by the suite's programs,
// by the user's editors and by Windows programs of the suite, so in UTF-8
// with or without a byte-order mark, in UTF-16 ("Unicode" in Windows
// editors) or in the Windows-1252 code page. Every reader of a bet file
// decodes it here.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

// How many leading bytes decide whether a file without a byte-order mark is
// taken as UTF-8.
inline constexpr std::size_t kUtf8ProbeLength = 16384;

// The text of a bet file in UTF-8: a UTF-8 or UTF-16 byte-order mark
// decides (the mark itself is no part of the text); without one the bytes
// are UTF-8 when the first kUtf8ProbeLength of them are well-formed UTF-8,
// otherwise Windows-1252. The result is always well-formed UTF-8.
std::string decodeBetFile(std::string_view bytes);

// The lines of a bet file of at most `maxBytes` bytes: decoded as above and
// cut at CR LF, LF or CR, empty lines kept. A FIFO or a device is refused
// rather than read; a link is followed.
Result<std::vector<std::string>> readBetFileLines(const std::filesystem::path& path,
                                                  std::size_t maxBytes);

}  // namespace platform
