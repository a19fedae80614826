// Feeds arbitrary bytes through the reading of bet files that the join and
// mirror plug-ins do: decoded, cut into lines, empty lines kept. Besides
// crashes it catches three broken promises: text that is not well-formed
// UTF-8, a line that still holds a line end, and written lines (each followed
// by CR LF, as the plug-ins write them) that read back as other lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = platform::decodeWindowsText(bytes);
    if (!platform::isWellFormedUtf8(text)) std::abort();
    const std::vector<std::string> lines = platform::splitTextLines(text);
    std::string written;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos) std::abort();
        written += line;
        written += "\r\n";
    }
    // A U+FEFF that begins the first line is read back as a byte-order mark.
    if (written.starts_with(platform::kUtf8ByteOrderMark)) return 0;
    if (platform::splitTextLines(platform::decodeWindowsText(written)) != lines) std::abort();
    return 0;
}
