/*
 * Builds a greedy cover by brute force. It lists every Z-bit mask below 2^X as uncovered. It then
 * repeatedly takes the Y-bit mask that contains the most uncovered masks and drops those masks,
 * looping while any remain.
 */
#include "literal_scan.h"

#include <algorithm>
#include <bit>

namespace solver_bench {

std::vector<std::uint64_t> literalScanCover(int X, int Y, int Z) {
    const std::uint64_t limit = std::uint64_t{1} << X;
    std::vector<std::uint64_t> uncovered;
    for (std::uint64_t mask = 0; mask < limit; ++mask) {
        if (std::popcount(mask) == Z) uncovered.push_back(mask);
    }
    std::vector<std::uint64_t> cover;
    while (!uncovered.empty()) {
        std::uint64_t bestSet = 0;
        long bestScore = -1;
        for (std::uint64_t candidate = 0; candidate < limit; ++candidate) {
            if (std::popcount(candidate) != Y) continue;
            long score = 0;
            for (const std::uint64_t subset : uncovered) score += (subset & candidate) == subset;
            // The strict greater-than keeps the lowest-valued mask among ties, since candidates
            // are scanned in ascending order.
            if (score > bestScore) {
                bestScore = score;
                bestSet = candidate;
            }
        }
        cover.push_back(bestSet);
        std::erase_if(uncovered,
                      [&](std::uint64_t subset) { return (subset & bestSet) == subset; });
    }
    return cover;
}

}  // namespace solver_bench
