#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tools {

// A console text attribute as the tool's colours are numbered: bit 0 blue,
// bit 1 green, bit 2 red, bit 3 bright.
using TConsoleColor = std::uint8_t;

inline constexpr TConsoleColor kColorError = 12;
inline constexpr TConsoleColor kColorSuccess = 10;
inline constexpr TConsoleColor kColorInformation = 6;
inline constexpr TConsoleColor kColorPlain = 7;

enum class Colors { Off, Ansi };
enum class Spinner { Hidden, Shown };

// Where the tool writes: one stream, coloured only when it is a terminal that
// accepts colours, with the spinner only on a terminal. It also remembers
// whether a failure was reported, which decides the exit status.
class Console {
public:
    Console(std::ostream& out, Colors colors, Spinner spinner)
        : out_(out), colors_(colors), spinner_(spinner) {}

    // Writes the text and a line break; a colour other than plain is drawn
    // with ANSI sequences when colours are on.
    void writeLine(std::string_view text, TConsoleColor color = kColorPlain);
    // Writes and flushes text without a line break (the spinner's frames).
    void writeRaw(std::string_view text);

    std::ostream& stream() { return out_; }
    bool showsSpinner() const { return spinner_ == Spinner::Shown; }

    void reportFailure() { failed_ = true; }
    bool failed() const { return failed_; }

private:
    std::ostream& out_;
    Colors colors_;
    Spinner spinner_;
    bool failed_ = false;
};

// The ANSI sequence that selects the console colour (empty for plain).
std::string ansiColorSequence(TConsoleColor color);

// Replaces each "%s" in order with the given values.
std::string formatText(std::string_view format, std::initializer_list<std::string_view> values);

}  // namespace tools
