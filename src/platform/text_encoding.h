#pragma once

// The suite's text encodings: files we write are UTF-8; files that the
// original Windows programs wrote may be in the Windows-1252 code page.

#include <string>
#include <string_view>

namespace platform {

// How the end of the bytes is read when checking for UTF-8.
enum class Utf8Ending {
    // The bytes are the whole text: a sequence cut short is malformed.
    Complete,
    // The bytes are the first part of a longer text: a sequence that is only
    // cut short by the end of the bytes still counts as well-formed, so a
    // probe of a file's first bytes does not refuse a character split by the
    // probe's limit.
    MayBeCut,
};

// True when `bytes` hold well-formed UTF-8: no overlong forms, surrogates or
// code points above U+10FFFF.
bool isWellFormedUtf8(std::string_view bytes, Utf8Ending ending = Utf8Ending::Complete);

// `bytes` as UTF-8 with U+FFFD in place of each byte that starts no
// well-formed sequence, so the result is always well-formed.
std::string replaceMalformedUtf8(std::string_view bytes);

// The code points of UTF-8 `bytes`, malformed bytes replaced as above.
std::u32string decodeUtf8(std::string_view bytes);

// Windows-1252 to UTF-8. The five bytes the code page leaves unassigned map
// to the C1 controls of the same value, as Windows itself does.
std::string decodeWindows1252(std::string_view bytes);

// Text that Windows programs of the suite may have written in either encoding:
// unchanged when it is well-formed UTF-8, else read as Windows-1252.
std::string decodeUtf8OrWindows1252(std::string_view bytes);

}  // namespace platform
