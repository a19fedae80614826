#pragma once

// The pieces of one bet line, as every reader of a bet line cuts it: the
// line without surrounding whitespace is cut at the vertical bars (empty
// segments dropped); the first segment holds the numbers, the second the
// extras (team, month or clovers); a further segment is ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// The line without surrounding whitespace, cut at every vertical bar, empty
// segments dropped.
std::vector<std::string> splitSegments(std::string_view line);

// The segment without surrounding whitespace, cut at blanks (U+0020 only, a
// tab is part of a token), empty tokens dropped.
std::vector<std::string> splitTokens(std::string_view segment);

// The numbers of a bet line: the tokens of its first segment.
std::vector<std::string> numberTokens(const std::vector<std::string>& segments);

// A whole number in decimal notation (an optional sign, then digits; leading
// zeros allowed) that fits 32 bits, or nothing.
std::optional<int> parseWholeNumber(std::string_view token);

// How many numbers the first line of a bet file holds: the whole numbers at
// the start of its first segment, counted up to the first token that is not
// one (also when a bar follows the last number without a blank). 0 for no
// lines. It is the count the games-count box marks.
int ContarDezenasPrimeiraLinha(const std::vector<std::string>& lines);

}  // namespace print
