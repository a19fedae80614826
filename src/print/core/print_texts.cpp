/*
 * Fills the numbered placeholders of the user-facing text patterns in a single left-to-right scan.
 */
#include "print/core/print_texts.h"

namespace print::texts {

std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A "%n" with no n-th argument, or a "%" not followed by 1 to 9, is copied as it
            // stands, so "%3" with two arguments stays "%3".
            if (index < args.size()) {
                text.append(*(args.begin() + index));
                ++i;
                continue;
            }
        }
        text.push_back(pattern[i]);
    }
    return text;
}

}  // namespace print::texts
