/*
 * Finds how much of the machine the process may use. Processors are counted from its CPU affinity;
 * when that fails, the count the standard library reports is used, and failing that, one. Memory
 * is the smallest of physical memory, RLIMIT_AS and the unified control group's memory.max. Each
 * memory source yields nothing when it cannot be read or sets no limit, and usableMemoryBytes
 * skips those.
 */
#include "solver/machine.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/small_file.h"

namespace solver {
namespace {

// The largest read asked of readSmallFile for each control file.
constexpr std::size_t kLargestControlFile = 4096;

std::optional<std::uint64_t> physicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when a value is unknown; zero is treated the same way, as unknown.
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::uint64_t> addressSpaceLimit() {
    rlimit limit{};
    // No limit (RLIM_INFINITY) counts as unknown, so it never takes part in the minimum in
    // usableMemoryBytes.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// The process's control group of the unified hierarchy: the "0::/path" line
// of /proc/self/cgroup.
std::optional<std::string> controlGroupPath() {
    const platform::Result<std::string> groups =
        platform::readSmallFile("/proc/self/cgroup", kLargestControlFile);
    if (!groups) return std::nullopt;
    std::string_view text = groups.value();
    constexpr std::string_view kUnified = "0::";
    for (std::size_t start = 0; start < text.size();) {
        // find gives npos for a last line without a line feed; min clamps it to the end, and start
        // = end + 1 then ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.substr(0, kUnified.size()) == kUnified)
            return std::string(line.substr(kUnified.size()));
        start = end + 1;
    }
    return std::nullopt;
}

// memory.max holds a number of bytes, or "max" for no limit.
std::optional<std::uint64_t> controlGroupLimit() {
    const std::optional<std::string> group = controlGroupPath();
    if (!group) return std::nullopt;
    const platform::Result<std::string> text =
        platform::readSmallFile("/sys/fs/cgroup" + *group + "/memory.max", kLargestControlFile);
    if (!text) return std::nullopt;
    std::uint64_t bytes = 0;
    const char* first = text.value().data();
    const char* last = first + text.value().size();
    const auto [end, error] = std::from_chars(first, last, bytes);
    // Only a number that ends the text or is followed by a line feed counts; "max" fails in
    // from_chars and so means no limit.
    if (error != std::errc{} || (end != last && *end != '\n')) return std::nullopt;
    return bytes;
}

}  // namespace

std::int64_t availableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}

std::uint64_t usableMemoryBytes() {
    std::uint64_t usable = 0;
    for (const std::optional<std::uint64_t>& limit :
         {physicalMemory(), addressSpaceLimit(), controlGroupLimit()}) {
        // 0 means no limit found yet, so the first known limit is taken and each later one can
        // only lower it. E.g. 16 GiB physical, no RLIMIT_AS and memory.max of 4 GiB give 4 GiB.
        if (limit && (usable == 0 || *limit < usable)) usable = *limit;
    }
    return usable;
}

}  // namespace solver
