#pragma once

// A valid bet file for any lottery: lines that together use every number of
// the range in every slip area, and every extra item the rules allow.

#include <string>
#include <vector>

#include "print/core/vrm_types.h"

namespace print_test {

using Lines = std::vector<std::string>;

inline std::string joined(const Lines& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// Bet lines of `rules.Dezena` numbers that together use every number of the
// range in every slip area: each chunk of the range is written once per
// letter, so line i lands in the area of letter i modulo the letters. The
// extras walk through every allowed item.
inline Lines validLines(const print::TLoteriaInfo& rules, std::size_t letters, bool extras,
                        bool severalExtras) {
    const int span = rules.Fim - rules.Inicio + 1;
    std::vector<int> numbers;
    for (int v = rules.Inicio; v <= rules.Fim; ++v) numbers.push_back(v);
    Lines lines;
    std::size_t item = 0;
    for (int start = 0; start < span; start += rules.Dezena) {
        Lines chunk;
        for (int k = 0; k < rules.Dezena; ++k)
            chunk.push_back(std::to_string(numbers[(start + k) % span]));
        for (std::size_t letter = 0; letter < letters; ++letter) {
            std::string line = joined(chunk, " ");
            if (extras && severalExtras) {
                // Two different clovers: the smallest count the rules allow.
                line += " | " + rules.DataItem[item % rules.DataItem.size()] + " " +
                        rules.DataItem[(item + 1) % rules.DataItem.size()];
            } else if (extras) {
                line += "|" + rules.DataItem[item % rules.DataItem.size()];
            }
            ++item;
            lines.push_back(line);
        }
    }
    if (extras) {
        // One more pass over the items, so each is used at least once.
        while (item < rules.DataItem.size()) {
            const std::string first = lines.front().substr(0, lines.front().find('|'));
            lines.push_back(first + "|" + rules.DataItem[item++]);
        }
    }
    return lines;
}

// The lines for `rules`, with the extras their format asks for.
inline Lines validLinesFor(const print::TLoteriaInfo& rules, std::size_t letters) {
    const bool extras = rules.Formatacao.find('|') != std::string::npos && !rules.DataItem.empty();
    const bool several = rules.Formatacao.find("min=") != std::string::npos;
    return validLines(rules, letters, extras, several);
}

}  // namespace print_test
