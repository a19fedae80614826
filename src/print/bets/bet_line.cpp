/*
 * Cuts bet lines into segments and tokens and parses number tokens. Both cuts go through the one
 * helper that drops empty pieces. ContarDezenasPrimeiraLinha chains the cuts and the parser to
 * count the numbers of the first line.
 */
#include "print/bets/bet_line.h"

#include <limits>

#include "platform/text_trim.h"

namespace print {
namespace {

std::vector<std::string> splitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Looping while start <= size also handles the piece after the last separator: "a||b" gives
    // "a" and "b", and an empty text gives nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::vector<std::string> splitSegments(std::string_view line) {
    return splitDroppingEmpty(platform::trimmed(line), '|');
}

std::vector<std::string> splitTokens(std::string_view segment) {
    return splitDroppingEmpty(platform::trimmed(segment), ' ');
}

std::vector<std::string> numberTokens(const std::vector<std::string>& segments) {
    return segments.empty() ? std::vector<std::string>{} : splitTokens(segments.front());
}

std::optional<int> parseWholeNumber(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    if (token.empty()) return std::nullopt;
    // The cap is one past the int maximum so that -2147483648 still parses. Checking it inside the
    // loop keeps a long digit string from overflowing.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLimit) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

int ContarDezenasPrimeiraLinha(const std::vector<std::string>& lines) {
    if (lines.empty()) return 0;
    int count = 0;
    for (const std::string& token : numberTokens(splitSegments(lines.front()))) {
        // Counting stops at the first token that is not a number: "01 02 x 04" counts 2.
        if (!parseWholeNumber(token)) break;
        ++count;
    }
    return count;
}

}  // namespace print
