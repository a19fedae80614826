#pragma once

// Case folding of the ASCII letters alone, for keys, names and switches that
// are compared without regard to case. Bytes outside A-Z, those of UTF-8
// sequences included, are kept as they are.

#include <string>
#include <string_view>

namespace platform {

std::string lowerAscii(std::string_view text);

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform
