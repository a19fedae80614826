#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace plgsdk {

// An INI file as the host program writes it: "[section]" lines and
// "key=value" lines. Section and key names compare without regard to case,
// the first occurrence of a key counts, and values lose surrounding blanks
// (and one pair of surrounding double quotes). Text that is not UTF-8 is read
// as Windows-1252, the code page of the host program on Windows.
class IniFile {
public:
    static IniFile parse(std::string_view bytes);

    // The value as UTF-8, or nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;  // lower-case names
};

// The readings of a value; each gives `fallback` when the text does not read.
// Integers: decimal, "$" or "0x" hexadecimal, optional sign, 32 bits.
std::int32_t integerOr(const std::optional<std::string>& text, std::int32_t fallback);
// Decimals: a point or a comma before the fraction.
double decimalOr(const std::optional<std::string>& text, double fallback);
// Colours: a colour name ("clWhite") or an integer as above.
std::int32_t colourOr(const std::optional<std::string>& text, std::int32_t fallback);

// "<common data>/Brisklow/Velmora Devezezevize/Config/config.ini".
platform::Result<std::filesystem::path> configIniPath();

// The host's config.ini; a missing file reads as empty. Anything else that
// stands in its place (a FIFO, a device, a folder) or a file over 1 MiB is an
// error, never a wait or an endless read.
platform::Result<IniFile> readConfigIni();

}  // namespace plgsdk
