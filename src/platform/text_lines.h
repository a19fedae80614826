#pragma once

// Text files of lines, as the suite's bet files are: read in either of the
// encodings Windows programs of the suite wrote, written as UTF-8 with CR LF.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

// Cuts text into lines at CR LF, LF or CR. Empty lines are kept; a line end
// at the very end of the text does not start another line.
std::vector<std::string> splitTextLines(std::string_view text);

// The lines of a regular file of at most `maxBytes` bytes, decoded to UTF-8
// (UTF-8 kept, anything else read as Windows-1252). A FIFO or a device is
// refused rather than read; a link is followed.
Result<std::vector<std::string>> readTextFileLines(const std::filesystem::path& path,
                                                   std::size_t maxBytes);

// Writes every line followed by CR LF, replacing `path` as a whole: the file
// keeps its old contents when any write fails.
Status writeTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace platform
