#include "platform/bet_file_text.h"

#include "platform/small_file.h"
#include "platform/text_encoding.h"
#include "platform/text_lines.h"

namespace platform {

std::string decodeBetFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return replaceMalformedUtf8(withoutUtf8ByteOrderMark(bytes));
    if (bytes.starts_with("\xFF\xFE")) return decodeUtf16(bytes.substr(2), ByteOrder::LittleEndian);
    if (bytes.starts_with("\xFE\xFF")) return decodeUtf16(bytes.substr(2), ByteOrder::BigEndian);
    if (isWellFormedUtf8(bytes.substr(0, kUtf8ProbeLength), Utf8Ending::MayBeCut))
        return replaceMalformedUtf8(bytes);
    return decodeWindows1252(bytes);
}

Result<std::vector<std::string>> readBetFileLines(const std::filesystem::path& path,
                                                  std::size_t maxBytes) {
    Result<std::string> bytes = readSmallFile(path, maxBytes);
    if (!bytes) return bytes.error();
    return splitTextLines(decodeBetFile(bytes.value()));
}

}  // namespace platform
