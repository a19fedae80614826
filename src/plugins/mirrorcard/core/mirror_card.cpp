/*
 * Turns a 100-number bet file into its mirror file. MirrorLine marks every two-digit pair found in
 * a line and lists the other numbers of 00 to 99. mirrorLines places each mirror after its bet,
 * after all bets, or alone. writeMirrorFile checks the output path against the source, reads the
 * lines with a size cap, and writes the result.
 */
#include "plugins/mirrorcard/core/mirror_card.h"

#include <algorithm>

#include "platform/bet_file_text.h"
#include "platform/text_lines.h"
#include "platform/text_trim.h"
#include "plugins/common/output_file.h"

namespace mirrorcard {

std::string MirrorLine(std::string_view line) {
    const std::string_view bet = platform::trimmed(line);
    // Which two-digit texts occur as two neighbouring characters.
    bool present[100] = {};
    // Overlapping pairs count: "05 17" marks 05 and 17, since "5 " and " 1" are skipped. "123"
    // marks both 12 and 23.
    for (std::size_t i = 0; i + 1 < bet.size(); ++i) {
        // A character below '0' wraps to a large unsigned value, so the < 10 test rejects it as it
        // does any character above '9'.
        const unsigned tens = static_cast<unsigned char>(bet[i]) - '0';
        const unsigned units = static_cast<unsigned char>(bet[i + 1]) - '0';
        if (tens < 10 && units < 10) present[tens * 10 + units] = true;
    }
    std::string mirror;
    // Ascending output: with 05 and 17 present, the mirror begins "00 01 02 03 04 06" and holds 98
    // numbers.
    for (int number = 0; number < 100; ++number) {
        if (present[number]) continue;
        if (!mirror.empty()) mirror += ' ';
        mirror += static_cast<char>('0' + number / 10);
        mirror += static_cast<char>('0' + number % 10);
    }
    return mirror;
}

std::vector<std::string> mirrorLines(const std::vector<std::string>& source, MirrorMode mode) {
    std::vector<std::string> result;
    // The mirrors-only mode needs one line per source line; the mixed modes need two.
    result.reserve(mode == MirrorMode::mirrorsOnly ? source.size() : 2 * source.size());
    // Source lines {A, B} give A B mA mB here. The mixed-by-line mode gives A mA B mB, and
    // mirrors-only gives mA mB.
    if (mode == MirrorMode::mixedAtEnd) result = source;
    for (const std::string& line : source) {
        if (mode == MirrorMode::mixedByLine) result.push_back(line);
        result.push_back(MirrorLine(line));
    }
    return result;
}

std::filesystem::path mirrorFilePath(const std::filesystem::path& source) {
    // "a.b.txt" has stem "a.b" and gives "a.b_espelho.txt"; a name with no extension, "jogos",
    // gives "jogos_espelho.txt".
    return source.parent_path() / (source.stem().string() + "_espelho.txt");
}

platform::Result<std::filesystem::path> writeMirrorFile(const std::filesystem::path& source,
                                                        MirrorMode mode) {
    const std::filesystem::path output = mirrorFilePath(source);
    if (platform::Status apart = plugins::checkOutputIsNoInput({source}, output); !apart)
        return apart.error();
    platform::Result<std::vector<std::string>> lines =
        platform::readBetFileLines(source, kLargestSourceFile);
    // Read failures, including a file larger than kLargestSourceFile, come back as the error and
    // nothing is written.
    if (!lines) return lines.error();
    if (platform::Status written =
            platform::writeTextFileLines(output, mirrorLines(lines.value(), mode));
        !written)
        return written.error();
    return output;
}

}  // namespace mirrorcard
