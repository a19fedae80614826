#pragma once

// Cutting blanks off the ends of a text, the one place that does it.

#include <string_view>

namespace platform {

// `text` without blanks and control characters (every byte up to the space)
// at either end, as the lines of bet files are read.
std::string_view trimmed(std::string_view text);

// `text` without the characters of `blanks` at either end, for formats whose
// blanks are fewer (an INI file's " \t\r").
std::string_view trimmed(std::string_view text, std::string_view blanks);

}  // namespace platform
