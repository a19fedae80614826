#pragma once

// Text of lines: cut at any line end, written as UTF-8 with CR LF after
// every line. Reading a bet file, with its encodings, is bet_file_text.h.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

// Cuts text into lines at CR LF, LF or CR. Empty lines are kept; a line end
// at the very end of the text does not start another line.
std::vector<std::string> splitTextLines(std::string_view text);

// Writes every line followed by CR LF, replacing `path` as a whole: the file
// keeps its old contents when any write fails.
Status writeTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace platform
