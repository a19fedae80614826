/*
 * Reads flat key=value text as the reader in ini_files.cpp does, except in its line handling: no
 * byte-order mark is skipped and only LF ends a line. Because trimming drops CR, text with CR LF
 * endings reads like LF text, but text whose lines end in CR alone is read as a single line.
 */
#include "platform/key_value_file.h"

#include "platform/small_file.h"

namespace platform {
namespace {

std::string_view trimmed(std::string_view text) {
    // Text of blanks only gives an empty view, so find_last_not_of is never asked about it.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

KeyValues parseKeyValueLines(std::string_view text) {
    KeyValues values;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t equals = line.find('=');
        // A UTF-8 byte-order mark is not a comment sign here and stays at the start of the first
        // key.
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[' ||
            equals == std::string_view::npos)
            continue;
        values.insert_or_assign(std::string(trimmed(line.substr(0, equals))),
                                std::string(trimmed(line.substr(equals + 1))));
    }
    return values;
}

Result<std::optional<KeyValues>> readKeyValueFile(const std::filesystem::path& file) {
    constexpr std::size_t kLargestFile = 1 << 20;
    Result<std::string> text = readSmallFile(file, kLargestFile);
    if (!text && text.error().kind == ErrorKind::notFound) return std::optional<KeyValues>();
    if (!text) return text.error();
    return std::optional<KeyValues>(parseKeyValueLines(text.value()));
}

}  // namespace platform
