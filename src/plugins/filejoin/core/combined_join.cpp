/*
 * Builds the cross-combination join. The files are loaded into memory, and the product of their
 * line counts gives the total. Each combination is chosen by one index per file, and these indexes
 * advance like an odometer, with the last file moving fastest. GenerateCombinations works on
 * trimmed copies of the lines and writes them through an atomic file writer in blocks of about a
 * megabyte. It reads the clock only every 256 lines, and only then calls the progress callback,
 * whose answer can stop the run. An error return happens before commit is reached.
 */
#include "plugins/filejoin/core/combined_join.h"

#include <algorithm>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/text_trim.h"

namespace filejoin {
namespace {

namespace fs = std::filesystem;

// Trimmed copies leave the caller's lists untouched. Line order and empty lines are kept, so a
// line that trims to nothing still counts as one choice.
FileLists trimmedLists(const FileLists& files) {
    FileLists result;
    result.reserve(files.size());
    for (const Lines& lines : files) {
        Lines& copy = result.emplace_back();
        copy.reserve(lines.size());
        for (const std::string& line : lines) copy.emplace_back(platform::trimmed(line));
    }
    return result;
}

// The share of the run done, from the position of each file's line index,
// file 1 weighing most.
int percentDone(const FileLists& files, const std::vector<std::size_t>& index) {
    // Each file's index is weighted by 100 divided by the product of the line counts up to that
    // file. For files of 4 and 10 lines at indexes 2 and 5, done is 2*25 + 5*2.5 = 62.5, shown as
    // 62. It is only called once every list is known to be non-empty.
    double done = 0;
    double weight = 100;
    for (std::size_t k = 0; k < files.size(); ++k) {
        weight /= static_cast<double>(files[k].size());
        done += static_cast<double>(index[k]) * weight;
    }
    return std::clamp(static_cast<int>(done), 0, 100);
}

// Moves to the next combination, the last file fastest; false after the last.
bool advance(const FileLists& files, std::vector<std::size_t>& index) {
    // Walks k down from the last file. An index that reaches its file's size wraps to 0 and
    // carries into the file before it. With counts 2 and 3, {0,2} becomes {1,0}, and {1,2} wraps
    // every index and returns false.
    for (std::size_t k = files.size(); k-- > 0;) {
        if (++index[k] < files[k].size()) return true;
        index[k] = 0;
    }
    return false;
}

// Output is gathered into blocks of about this size before it is written.
constexpr std::size_t kOutputBlock = 1 << 20;

// Between two looks at the clock: small enough that even formatted lines
// take far less than kProgressInterval.
constexpr unsigned kLinesBetweenClockReads = 256;

}  // namespace

platform::Result<FileLists> LoadFileLists(const std::vector<fs::path>& files) {
    FileLists lists;
    lists.reserve(files.size());
    for (const fs::path& file : files) {
        platform::Result<Lines> lines = readJoinedFile(file);
        if (!lines) return lines.error();
        lists.push_back(std::move(lines).value());
    }
    return lists;
}

std::optional<std::uint64_t> CountCombinations(const FileLists& files) {
    // A file with no lines also makes the product 0.
    if (files.size() < 2) return 0;
    std::uint64_t total = 1;
    for (const Lines& lines : files) {
        // The builtin stores the wrapped product and returns true on overflow, which is turned
        // into nullopt.
        if (__builtin_mul_overflow(total, static_cast<std::uint64_t>(lines.size()), &total))
            return std::nullopt;
    }
    return total;
}

platform::Result<JoinEnd> GenerateCombinations(const FileLists& files, const fs::path& output,
                                               const CombinedJoinOptions& options,
                                               const LineFormatter& format,
                                               const ProgressCheck& progress) {
    platform::Result<platform::AtomicFileWriter> writer = platform::AtomicFileWriter::open(output);
    if (!writer) return writer.error();
    const FileLists lines = trimmedLists(files);
    // With no files, or with any file empty, no combination exists and the loop body never runs.
    // The empty block is still appended and committed, so the output ends up empty.
    const bool empty = lines.empty() || std::any_of(lines.begin(), lines.end(),
                                                    [](const Lines& l) { return l.empty(); });
    std::vector<std::size_t> index(lines.size(), 0);
    std::string block;
    // The extra room past kOutputBlock lets the line that crosses the threshold usually fit
    // without a reallocation.
    block.reserve(kOutputBlock + 4096);
    std::string line;
    // The 0 percent report comes before any line. A stop asked for here writes nothing, yet still
    // commits an empty file.
    bool cancelled = progress(0);
    auto lastReport = std::chrono::steady_clock::now();
    unsigned sinceClockRead = 0;
    bool first = true;
    for (bool more = !empty; more && !cancelled; more = advance(lines, index)) {
        line.clear();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) line += ' ';
            line += lines[k][index[k]];
        }
        // The separator goes before every line but the first, which is why the file has no
        // trailing CR LF.
        if (!first) block += "\r\n";
        first = false;
        block += options.autoFormat ? format(line, options.sortEachLine) : line;
        if (block.size() >= kOutputBlock) {
            if (platform::Status appended = writer.value().append(block); !appended)
                return appended.error();
            block.clear();
        }
        // Only every 256th line looks at the clock, and progress is called only once 40 ms have
        // passed since the last report.
        if (++sinceClockRead < kLinesBetweenClockReads) continue;
        sinceClockRead = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport < kProgressInterval) continue;
        lastReport = now;
        cancelled = progress(percentDone(lines, index));
    }
    // The last partial block is written whether the run completed or was cancelled, so a cancelled
    // output keeps what was made.
    if (platform::Status appended = writer.value().append(block); !appended)
        return appended.error();
    if (platform::Status committed = writer.value().commit(); !committed) return committed.error();
    return cancelled ? JoinEnd::cancelled : JoinEnd::completed;
}

}  // namespace filejoin
