/*
 * Writes the tool's output to a single stream and flushes after every write. Coloured lines are
 * wrapped in an ANSI colour sequence and a reset. formatText fills "%s" placeholders in order.
 */
#include "tools/core/console.h"

#include "tools/core/texts.h"

namespace tools {

void Console::writeLine(std::string_view text, TConsoleColor color) {
    const std::string sequence = colors_ == Colors::Ansi ? ansiColorSequence(color) : std::string();
    if (sequence.empty()) {
        out_ << text << texts::kLineBreak;
    } else {
        out_ << sequence << text << "\x1b[0m" << texts::kLineBreak;
    }
    out_.flush();
}

void Console::writeRaw(std::string_view text) {
    out_ << text;
    out_.flush();
}

// The console numbering puts blue in bit 0 and red in bit 2, while ANSI uses the opposite order,
// so the bits are swapped. For example, kColorError 12 is bright red: index 1 plus 90 gives
// "\x1b[91m". kColorInformation 6 gives index 3 plus 30, which is 33.
std::string ansiColorSequence(TConsoleColor color) {
    if (color == kColorPlain) return {};
    const int blue = color & 1, green = (color >> 1) & 1, red = (color >> 2) & 1;
    const bool bright = (color & 8) != 0;
    const int ansiIndex = red | (green << 1) | (blue << 2);
    return "\x1b[" + std::to_string((bright ? 90 : 30) + ansiIndex) + "m";
}

// Surplus values are ignored, and "%s" markers left without a value stay in the text, so "a %s b
// %s" with {"x"} gives "a x b %s".
std::string formatText(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string result;
    auto value = values.begin();
    while (!format.empty()) {
        const size_t marker = format.find("%s");
        if (marker == std::string_view::npos || value == values.end()) break;
        result.append(format.substr(0, marker));
        result.append(*value++);
        format.remove_prefix(marker + 2);
    }
    result.append(format);
    return result;
}

}  // namespace tools
