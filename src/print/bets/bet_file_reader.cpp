/*
 * Reads a bet file through the platform reader, capped at kLargestBetFile, and strips every line
 * made only of whitespace or control bytes, so later stages see only lines with content.
 */
#include "print/bets/bet_file_reader.h"

#include <algorithm>
#include <iterator>

#include "platform/bet_file_text.h"

namespace print {

bool isBlankLine(std::string_view line) {
    // An empty line counts as blank; bytes from 128 up, such as parts of UTF-8 letters, do not.
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

std::vector<std::string> RemoverLinhasVazias(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const std::string& line) { return !isBlankLine(line); });
    return kept;
}

platform::Result<std::vector<std::string>> readBetFile(const std::string& path) {
    platform::Result<std::vector<std::string>> lines =
        platform::readBetFileLines(path, kLargestBetFile);
    if (!lines) return lines.error();
    return RemoverLinhasVazias(lines.value());
}

}  // namespace print
