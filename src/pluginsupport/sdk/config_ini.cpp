#include "pluginsupport/sdk/config_ini.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "platform/folders.h"
#include "platform/small_file.h"
#include "platform/text_encoding.h"

namespace plgsdk {
namespace {

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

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

std::optional<std::int32_t> parseInteger(std::string_view text) {
    text = trimmed(text);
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
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // Hexadecimal texts name the 32-bit pattern ("$FFFFFFFF" is -1).
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (magnitude > limit) return std::nullopt;
    const auto value = static_cast<std::int64_t>(base == 16 ? static_cast<std::int32_t>(magnitude)
                                                            : static_cast<std::int64_t>(magnitude));
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
        bytes.remove_prefix(byteOrderMark.size());
    IniFile file;
    std::istringstream lines(platform::decodeUtf8OrWindows1252(bytes));
    std::string line;
    std::string section;
    while (std::getline(lines, line)) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            if (close != std::string_view::npos)
                section = lowerAscii(trimmed(text.substr(1, close - 1)));
            continue;
        }
        const std::size_t separator = text.find('=');
        if (separator == std::string_view::npos) continue;
        std::string_view value = trimmed(text.substr(separator + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        file.sections_[section].emplace(lowerAscii(trimmed(text.substr(0, separator))), value);
    }
    return file;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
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
    std::string number(trimmed(*text));
    std::replace(number.begin(), number.end(), ',', '.');
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (number.empty() || error != std::errc() || stop != end) return fallback;
    return value;
}

std::int32_t colourOr(const std::optional<std::string>& text, std::int32_t fallback) {
    if (!text) return fallback;
    const std::string name = lowerAscii(trimmed(*text));
    for (const NamedColour& colour : kColourNames)
        if (name == colour.name) return colour.value;
    return parseInteger(*text).value_or(fallback);
}

platform::Result<std::filesystem::path> configIniPath() {
    platform::Result<std::filesystem::path> suite = platform::suiteDataFolder();
    if (!suite) return suite.error();
    return suite.value() / "Config" / "config.ini";
}

platform::Result<IniFile> readConfigIni() {
    platform::Result<std::filesystem::path> path = configIniPath();
    if (!path) return path.error();
    constexpr std::size_t kLargestConfig = 1 << 20;
    platform::Result<std::string> bytes = platform::readSmallFile(path.value(), kLargestConfig);
    if (!bytes && bytes.error().kind == platform::ErrorKind::notFound) return IniFile{};
    if (!bytes) return bytes.error();
    return IniFile::parse(bytes.value());
}

}  // namespace plgsdk
