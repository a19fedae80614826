/*
 * Trims from both ends of a text either every byte up to the space or a given set of characters,
 * and returns a view into the same text.
 */
#include "platform/text_trim.h"

#include <algorithm>

namespace platform {

std::string_view trimmed(std::string_view text) {
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    // An empty or all-blank text leaves first at the end and last at the start, so first < last
    // fails and the result is empty.
    return first < last ? text.substr(std::size_t(first - text.begin()), std::size_t(last - first))
                        : std::string_view();
}

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace platform
