#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace mirrorcard {

// The items of "Gerar Espelho", in the order of the radio group.
enum class MirrorMode {
    mixedByLine = 0,  // each bet followed by its mirror
    mixedAtEnd = 1,   // all bets, then all mirrors in the same order
    mirrorsOnly = 2,  // the mirrors alone
};

// The mirror of a bet of the 100-number game: the two-digit numbers 00 to 99
// whose two characters occur nowhere in the trimmed line, ascending, joined
// by single blanks.
std::string MirrorLine(std::string_view line);

// The lines of the mirror file for the source lines (copied unchanged).
std::vector<std::string> mirrorLines(const std::vector<std::string>& source, MirrorMode mode);

// Beside the source, its name without extension and "_espelho.txt":
// jogos.txt gives jogos_espelho.txt.
std::filesystem::path mirrorFilePath(const std::filesystem::path& source);

// The largest bet file read.
inline constexpr std::size_t kLargestSourceFile = 64 << 20;

// Reads the source and writes its mirror file, replacing an earlier one as a
// whole; the path written. A mirror file that is the source itself (a link to
// it) is refused before anything is read or written.
platform::Result<std::filesystem::path> writeMirrorFile(const std::filesystem::path& source,
                                                        MirrorMode mode);

}  // namespace mirrorcard
