#include "platform/text_encoding.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace platform {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Hands each well-formed run of `bytes` to `wellFormed` and each byte that
// starts no well-formed sequence to `malformed`; decoding goes on at the next
// byte, so a malformed sequence costs one replacement per byte.
template <typename WellFormed, typename Malformed>
void walkUtf8(std::string_view bytes, WellFormed wellFormed, Malformed malformed) {
    while (!bytes.empty()) {
        const auto invalid = utf8::find_invalid(bytes.begin(), bytes.end());
        const auto valid = static_cast<std::size_t>(invalid - bytes.begin());
        if (valid > 0) wellFormed(bytes.substr(0, valid));
        if (valid == bytes.size()) return;
        malformed();
        bytes.remove_prefix(valid + 1);
    }
}

// True when `tail` is the start of a multi-byte sequence that the end of the
// text cut short. Only the byte after the lead has a range that depends on
// the lead (A0 to BF after E0, 80 to 9F after ED, 90 to BF after F0, 80 to
// 8F after F4); one of 80, 90 and A0 lies in each, so completing the tail
// with one of them to some length shows whether it can be well-formed.
bool isCutSequence(std::string_view tail) {
    constexpr std::size_t kLongestSequence = 4;
    if (tail.empty() || tail.size() >= kLongestSequence) return false;
    for (const char filler : {'\x80', '\x90', '\xA0'}) {
        for (std::size_t length = tail.size() + 1; length <= kLongestSequence; ++length) {
            std::string completed(tail);
            completed.append(length - tail.size(), filler);
            if (utf8::is_valid(completed.begin(), completed.end())) return true;
        }
    }
    return false;
}

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

bool isSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string_view withoutUtf8ByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return bytes;
}

void appendUtf8(std::string& text, char32_t codePoint) {
    if (isSurrogate(codePoint) || codePoint > 0x10FFFF) codePoint = kReplacementCharacter;
    utf8::unchecked::append(codePoint, std::back_inserter(text));
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    for (const char character : utf8) {
        const auto byte = static_cast<unsigned char>(character);
        if ((byte & 0xC0) != 0x80) ++length;  // a lead byte starts a code point
        if (byte >= 0xF0) ++length;           // beyond the BMP: a surrogate pair
    }
    return length;
}

std::string decodeUtf16(std::string_view bytes, ByteOrder order) {
    const auto unitAt = [&bytes, order](std::size_t index) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        return order == ByteOrder::LittleEndian ? first | second << 8 : first << 8 | second;
    };
    const std::size_t units = bytes.size() / 2;
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t index = 0; index < units; ++index) {
        const char32_t unit = unitAt(index);
        if (isHighSurrogate(unit) && index + 1 < units && isLowSurrogate(unitAt(index + 1))) {
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(++index) - 0xDC00));
        } else {
            appendUtf8(text, unit);  // a lone surrogate becomes U+FFFD
        }
    }
    if (bytes.size() % 2 != 0) appendUtf8(text, kReplacementCharacter);
    return text;
}

bool isWellFormedUtf8(std::string_view bytes) {
    return utf8::is_valid(bytes.begin(), bytes.end());
}

std::string replaceMalformedUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    walkUtf8(
        bytes, [&](std::string_view run) { text += run; },
        [&] { appendUtf8(text, kReplacementCharacter); });
    return text;
}

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string codePoints;
    codePoints.reserve(bytes.size());
    walkUtf8(
        bytes,
        [&](std::string_view run) {
            utf8::unchecked::utf8to32(run.begin(), run.end(), std::back_inserter(codePoints));
        },
        [&] { codePoints.push_back(kReplacementCharacter); });
    return codePoints;
}

std::string decodeWindows1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t codePoint =
            byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte;
        appendUtf8(text, codePoint);
    }
    return text;
}

std::string decodeWindowsText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return replaceMalformedUtf8(withoutUtf8ByteOrderMark(bytes));
    if (bytes.starts_with("\xFF\xFE")) return decodeUtf16(bytes.substr(2), ByteOrder::LittleEndian);
    if (bytes.starts_with("\xFE\xFF")) return decodeUtf16(bytes.substr(2), ByteOrder::BigEndian);
    const auto invalid = utf8::find_invalid(bytes.begin(), bytes.end());
    if (invalid == bytes.end()) return std::string(bytes);
    // A UTF-8 file cut inside its last character (a copy that stopped short)
    // loses only that character. Without an accent before the cut, a last
    // byte that could start a sequence is taken as a Windows-1252 accent.
    const std::string_view wellFormed =
        bytes.substr(0, static_cast<std::size_t>(invalid - bytes.begin()));
    if (isCutSequence(bytes.substr(wellFormed.size())) &&
        !std::all_of(wellFormed.begin(), wellFormed.end(), isAscii)) {
        std::string text(wellFormed);
        appendUtf8(text, kReplacementCharacter);
        return text;
    }
    return decodeWindows1252(bytes);
}

}  // namespace platform
