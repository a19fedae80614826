#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

using KeyValues = std::map<std::string, std::string, std::less<>>;

// Reads the "key=value" lines of a small INI-style file: blanks around keys
// and values are dropped; section headers, comments (";" or "#") and lines
// without "=" are skipped. A key given twice keeps its last value.
KeyValues parseKeyValueLines(std::string_view text);

// The key/value lines of a small file; no value when there is no such file.
// Anything else in its place (a folder, a FIFO, a device) is an error.
Result<std::optional<KeyValues>> readKeyValueFile(const std::filesystem::path& file);

}  // namespace platform
