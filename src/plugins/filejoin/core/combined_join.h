#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/result.h"
#include "plugins/filejoin/core/bet_lines.h"

namespace filejoin {

// The combined join takes one line from each of two to seven files.
inline constexpr int kMaxCombinedFiles = 7;

// The lines of every listed file, in list order.
using FileLists = std::vector<Lines>;

// Reads every file; the first that cannot be read ends the load.
platform::Result<FileLists> LoadFileLists(const std::vector<std::filesystem::path>& files);

// How many lines the combined join writes: 0 for fewer than two files, else
// the product of the line counts; nothing when it exceeds 64 bits.
std::optional<std::uint64_t> CountCombinations(const FileLists& files);

struct CombinedJoinOptions {
    bool autoFormat = false;    // "Auto Formatação"
    bool sortEachLine = false;  // "Ordenar cada linha das dezenas"
};

// How often a run reports its progress and asks whether to stop.
inline constexpr std::chrono::milliseconds kProgressInterval{40};

// Told the share of the run done, in percent (0 to 100), when the run starts
// and then about every kProgressInterval; answers true to stop the run.
using ProgressCheck = std::function<bool(int percent)>;

enum class JoinEnd { completed, cancelled };

// Writes every combination of one line from each file, file 1 varying
// slowest: the trimmed lines joined by single blanks, formatted when the
// options ask, lines separated by CR LF with none after the last. The lines
// are streamed to `output`, which replaces an existing file. A cancelled run
// keeps the lines written so far; a failed one leaves `output` as it was.
platform::Result<JoinEnd> GenerateCombinations(const FileLists& files,
                                               const std::filesystem::path& output,
                                               const CombinedJoinOptions& options,
                                               const LineFormatter& format,
                                               const ProgressCheck& progress);

}  // namespace filejoin
