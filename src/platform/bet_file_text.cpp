/*
 * Reads a bet file in three steps: a size-capped read, decoding by decodeWindowsText, then
 * splitting into lines. An error from the read is passed on unchanged.
 */
#include "platform/bet_file_text.h"

#include "platform/small_file.h"
#include "platform/text_encoding.h"
#include "platform/text_lines.h"

namespace platform {

Result<std::vector<std::string>> readBetFileLines(const std::filesystem::path& path,
                                                  std::size_t maxBytes) {
    Result<std::string> bytes = readSmallFile(path, maxBytes);
    if (!bytes) return bytes.error();
    return splitTextLines(decodeWindowsText(bytes.value()));
}

}  // namespace platform
