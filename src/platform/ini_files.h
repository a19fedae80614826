#pragma once

// The two readers of INI-style files. They read different files and follow
// opposite rules on purpose:
//
// - `parseKeyValueLines` / `readKeyValueFile`: flat "key=value" files that
//   this suite and its install script write for themselves (the install
//   record, the update settings, vrm_print.ini). Sections are ignored, keys
//   are compared as written, and a key given twice keeps its last value, so
//   a line added at the end of the file overrides an earlier one.
// - `IniFile`: the host program's config.ini, written the way the Windows
//   program writes its settings. Sections count, section and key names
//   compare without regard to case and the first occurrence of a key wins, as
//   the Windows settings calls read such a file; its text may be
//   Windows-1252.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// Blanks that both readers drop around names and values.
inline constexpr std::string_view kIniBlanks = " \t\r";

using KeyValues = std::map<std::string, std::string, std::less<>>;

// Reads the "key=value" lines of a small INI-style file: a UTF-8 byte-order
// mark is skipped, lines end at LF, CR LF or CR, blanks around keys and
// values are dropped; section headers, comments (";" or "#") and lines
// without "=" are skipped. A key given twice keeps its last value.
KeyValues parseKeyValueLines(std::string_view text);

// The key/value lines of a small file; no value when there is no such file.
// Anything else in its place (a folder, a FIFO, a device) is an error.
Result<std::optional<KeyValues>> readKeyValueFile(const std::filesystem::path& file);

// An INI file as the host program writes it: "[section]" lines and
// "key=value" lines. Section and key names compare without regard to case,
// the first occurrence of a key counts, and values lose surrounding blanks
// (and one pair of surrounding double quotes). The text is decoded as bet
// files are (decodeWindowsText): Windows-1252, the code page of the host
// program on Windows, unless it is UTF-8 or starts with a byte-order mark.
class IniFile {
public:
    static IniFile parse(std::string_view bytes);

    // The value as UTF-8, or nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;  // lower-case names
};

// The readings of an IniFile value as the host program writes them; each
// gives `fallback` when the text does not read.
// Integers: decimal, "$" or "0x" hexadecimal, optional sign, 32 bits.
std::int32_t integerOr(const std::optional<std::string>& text, std::int32_t fallback);
// Decimals: a point or a comma before the fraction.
double decimalOr(const std::optional<std::string>& text, double fallback);
// Colours: a colour name ("clWhite") or an integer as above.
std::int32_t colourOr(const std::optional<std::string>& text, std::int32_t fallback);

}  // namespace platform
