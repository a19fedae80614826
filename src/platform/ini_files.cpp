/*
 * Reads two kinds of settings text: flat key=value lines where the last repeat of a key wins, and
 * sectioned INI text, decoded from Windows text, where the first repeat wins. Helpers then turn an
 * IniFile value into an integer, a decimal or a colour. They take the optional that IniFile::value
 * returns, so a missing key and an unreadable value both give the caller's fallback. parseInteger
 * is shared by integerOr and colourOr.
 */
#include "platform/ini_files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "platform/ascii_case.h"
#include "platform/small_file.h"
#include "platform/text_encoding.h"
#include "platform/text_trim.h"

namespace platform {
namespace {

struct NamedColour {
    const char* name;
    std::int32_t value;
};

// The colour names of the host program's settings (blue in the high byte).
constexpr std::array<NamedColour, 24> kColourNames = {{
    {"clblack", 0x000000},      {"clmaroon", 0x000080},  {"clgreen", 0x008000},
    {"clolive", 0x008080},      {"clnavy", 0x800000},    {"clpurple", 0x800080},
    {"clteal", 0x808000},       {"clgray", 0x808080},    {"clsilver", 0xC0C0C0},
    {"clred", 0x0000FF},        {"cllime", 0x00FF00},    {"clyellow", 0x00FFFF},
    {"clblue", 0xFF0000},       {"clfuchsia", 0xFF00FF}, {"claqua", 0xFFFF00},
    {"clltgray", 0xC0C0C0},     {"cldkgray", 0x808080},  {"clwhite", 0xFFFFFF},
    {"clmoneygreen", 0xC0DCC0}, {"clskyblue", 0xF0CAA6}, {"clcream", 0xF0FBFF},
    {"clmedgray", 0xA4A0A0},    {"clnone", 0x1FFFFFFF},  {"cldefault", 0x20000000},
}};

// Sign first, then prefix, then digits: "-$10" reads as -16, while "$-10" fails because from_chars
// on an unsigned value accepts no sign.
std::optional<std::int32_t> parseInteger(std::string_view text) {
    text = trimmed(text, kIniBlanks);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
    // An empty text, a bare sign or a bare "$" fails here, as do trailing characters such as
    // "12px".
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // Hexadecimal texts name the 32-bit pattern ("$FFFFFFFF" is -1).
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    // Decimal allows -2147483648 but not +2147483648; hexadecimal allows any 32-bit pattern, so
    // "$80000000" gives -2147483648 and "-$FFFFFFFF" negates -1 to 1.
    if (magnitude > limit) return std::nullopt;
    // Going through 64 bits keeps the negation of 2147483648 from overflowing before the final
    // narrowing.
    const auto value = static_cast<std::int64_t>(base == 16 ? static_cast<std::int32_t>(magnitude)
                                                            : static_cast<std::int64_t>(magnitude));
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

KeyValues parseKeyValueLines(std::string_view text) {
    text = withoutUtf8ByteOrderMark(text);
    KeyValues values;
    while (!text.empty()) {
        // For CR LF the LF starts an empty line, which is skipped, so CR, LF and CR LF all end a
        // line.
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end), kIniBlanks);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t equals = line.find('=');
        // A line such as "=x" passes this test and stores an empty key.
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[' ||
            equals == std::string_view::npos)
            continue;
        values.insert_or_assign(std::string(trimmed(line.substr(0, equals), kIniBlanks)),
                                std::string(trimmed(line.substr(equals + 1), kIniBlanks)));
    }
    return values;
}

Result<std::optional<KeyValues>> readKeyValueFile(const std::filesystem::path& file) {
    constexpr std::size_t kLargestFile = 1 << 20;
    Result<std::string> text = readSmallFile(file, kLargestFile);
    // Only a missing file reads as no value; any other read failure is passed on.
    if (!text && text.error().kind == ErrorKind::notFound) return std::optional<KeyValues>();
    if (!text) return text.error();
    return std::optional<KeyValues>(parseKeyValueLines(text.value()));
}

IniFile IniFile::parse(std::string_view bytes) {
    IniFile file;
    // Decoding comes first, so names are matched as UTF-8; getline splits at LF only and the
    // trimming drops a trailing CR.
    std::istringstream lines(decodeWindowsText(bytes));
    std::string line;
    std::string section;
    while (std::getline(lines, line)) {
        const std::string_view text = trimmed(line, kIniBlanks);
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        // A header without "]" is skipped and the current section stays; text after "]" is
        // ignored, and keys before any header go in a section with an empty name.
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            if (close != std::string_view::npos)
                section = lowerAscii(trimmed(text.substr(1, close - 1), kIniBlanks));
            continue;
        }
        const std::size_t separator = text.find('=');
        if (separator == std::string_view::npos) continue;
        std::string_view value = trimmed(text.substr(separator + 1), kIniBlanks);
        // Only one pair of quotes is removed, and a lone quote of size one is kept.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // emplace leaves a key already present untouched, which is what makes the first occurrence
        // win; the key is lowered but the value keeps its case.
        file.sections_[section].emplace(lowerAscii(trimmed(text.substr(0, separator), kIniBlanks)),
                                        value);
    }
    return file;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    // Both names are lowered to match the stored ones; lowerAscii touches ASCII letters only, so
    // other letters must match byte for byte.
    const auto keys = sections_.find(lowerAscii(section));
    if (keys == sections_.end()) return std::nullopt;
    const auto found = keys->second.find(lowerAscii(key));
    if (found == keys->second.end()) return std::nullopt;
    return found->second;
}

std::int32_t integerOr(const std::optional<std::string>& text, std::int32_t fallback) {
    if (!text) return fallback;
    return parseInteger(*text).value_or(fallback);
}

double decimalOr(const std::optional<std::string>& text, double fallback) {
    if (!text) return fallback;
    std::string number(trimmed(*text, kIniBlanks));
    // Every comma becomes a point, so "1,5" reads 1.5, while "1,000.5" becomes "1.000.5" and gives
    // the fallback.
    std::replace(number.begin(), number.end(), ',', '.');
    // The leading plus is dropped because from_chars accepts a minus but not a plus.
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (number.empty() || error != std::errc() || stop != end) return fallback;
    return value;
}

std::int32_t colourOr(const std::optional<std::string>& text, std::int32_t fallback) {
    if (!text) return fallback;
    // Names match without regard to ASCII case, so "clWhite" finds clwhite; a text that matches no
    // name is tried as an integer.
    const std::string name = lowerAscii(trimmed(*text, kIniBlanks));
    for (const NamedColour& colour : kColourNames)
        if (name == colour.name) return colour.value;
    return parseInteger(*text).value_or(fallback);
}

}  // namespace platform
