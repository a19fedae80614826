/*
 * Splits text into lines at any of the three line ends, and writes lines back through an
 * AtomicFileWriter that is opened, appended to in blocks and then committed, in that order.
 */
#include "platform/text_lines.h"

#include <cstddef>

#include "platform/atomic_file.h"

namespace platform {

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        // A CR that ends the text or is followed by anything but LF ends its line alone; "a\r\rb"
        // gives "a", "", "b".
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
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
    // The last, partial block is appended even when it is empty, and commit runs only after every
    // append has succeeded.
    if (Status appended = writer.value().append(block); !appended) return appended;
    return writer.value().commit();
}

}  // namespace platform
