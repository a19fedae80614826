#pragma once

// The suite's text encodings: files we write are UTF-8; files that the
// original Windows programs wrote may be in the Windows-1252 code page.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The mark that Windows editors put before UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// `bytes` without a leading UTF-8 byte-order mark; unchanged when they have none.
std::string_view withoutUtf8ByteOrderMark(std::string_view bytes);

// True when `bytes` hold well-formed UTF-8: no overlong forms, surrogates or
// code points above U+10FFFF, and no sequence cut short by the end.
bool isWellFormedUtf8(std::string_view bytes);

// `bytes` as UTF-8 with U+FFFD in place of each byte that starts no
// well-formed sequence, so the result is always well-formed.
std::string replaceMalformedUtf8(std::string_view bytes);

// The code points of UTF-8 `bytes`, malformed bytes replaced as above.
std::u32string decodeUtf8(std::string_view bytes);

// Appends `codePoint` to `text` in UTF-8; a value that is no Unicode scalar
// value (a surrogate, above U+10FFFF) is appended as U+FFFD.
void appendUtf8(std::string& text, char32_t codePoint);

// The length of well-formed UTF-8 text in UTF-16 code units: a character
// beyond U+FFFF counts two, every other one (an accented letter counts one).
std::size_t utf16Length(std::string_view utf8);

enum class ByteOrder { LittleEndian, BigEndian };

// UTF-16 of the given byte order to UTF-8. A surrogate without its partner
// and an odd last byte are replaced by U+FFFD, so the result is always
// well-formed.
std::string decodeUtf16(std::string_view bytes, ByteOrder order);

// Windows-1252 to UTF-8. The five bytes the code page leaves unassigned map
// to the C1 controls of the same value, as Windows itself does.
std::string decodeWindows1252(std::string_view bytes);

// Text that the suite's programs, the user's editors or the suite's Windows
// programs wrote, in UTF-8: a UTF-8 or UTF-16 byte-order mark decides (the
// mark itself is no part of the text); without one the bytes are UTF-8 when
// all of them are well-formed UTF-8, otherwise Windows-1252. The whole text
// decides, so one accented Windows-1252 byte anywhere, the last byte
// included, makes it Windows-1252. One exception: text with UTF-8 accents
// whose only fault is a multi-byte sequence cut short by its very end is
// UTF-8, that last character replaced by one U+FFFD. The result is always
// well-formed UTF-8.
std::string decodeWindowsText(std::string_view bytes);

}  // namespace platform
