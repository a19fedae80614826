#include "platform/text_lines.h"

#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "platform/text_encoding.h"

namespace platform {

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

Result<std::vector<std::string>> readTextFileLines(const std::filesystem::path& path,
                                                   std::size_t maxBytes) {
    Result<std::string> bytes = readSmallFile(path, maxBytes);
    if (!bytes) return bytes.error();
    return splitTextLines(decodeUtf8OrWindows1252(bytes.value()));
}

Status writeTextFileLines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
    Result<AtomicFileWriter> writer = AtomicFileWriter::open(path);
    if (!writer) return writer.error();
    // Appended in blocks, so a large file is not held twice in memory.
    constexpr std::size_t kBlock = 1 << 16;
    std::string block;
    block.reserve(kBlock + 256);
    for (const std::string& line : lines) {
        block.append(line).append("\r\n");
        if (block.size() < kBlock) continue;
        if (Status appended = writer.value().append(block); !appended) return appended;
        block.clear();
    }
    if (Status appended = writer.value().append(block); !appended) return appended;
    return writer.value().commit();
}

}  // namespace platform
