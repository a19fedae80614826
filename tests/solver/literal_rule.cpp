/*
 * Computes the greedy cover by brute force. It lists every card and Z-subset as a mask, scores
 * each card by the subsets it holds, and repeatedly takes the top card, lowering the scores of all
 * cards sharing its newly covered subsets.
 */
#include "literal_rule.h"

#include <bit>

namespace solver_testing {
namespace {

// All masks below 2^X with `bits` set bits, ascending.
std::vector<std::uint64_t> masksWithBits(int X, int bits) {
    if (bits > X) return {};
    // Handled apart because the shift below would then be by 64, which is undefined for a 64-bit
    // value.
    if (bits == 0) return {0};
    const std::uint64_t first = ~std::uint64_t{0} >> (64 - bits);
    const std::uint64_t last = first << (X - bits);
    std::vector<std::uint64_t> masks{first};
    for (std::uint64_t mask = first; mask != last;) {
        const std::uint64_t filled = mask | (mask - 1);
        // Steps to the next larger mask with the same bit count. For example, 0b0011 gives filled
        // 0b0011 and filled + 1 = 0b0100, and the low part 0b0011 >> 1 = 0b0001, so the result is
        // 0b0101.
        mask = (filled + 1) | (((~filled & -~filled) - 1) >> (std::countr_zero(mask) + 1));
        masks.push_back(mask);
    }
    return masks;
}

}  // namespace

std::vector<std::uint64_t> literalGreedyCover(int X, int Y, int Z) {
    const std::vector<std::uint64_t> candidates = masksWithBits(X, Y);
    const std::vector<std::uint64_t> subsets = masksWithBits(X, Z);
    std::vector<bool> covered(subsets.size(), false);
    std::vector<long> scores(candidates.size(), 0);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        for (const std::uint64_t subset : subsets) {
            if ((subset & candidates[c]) == subset) ++scores[c];
        }
    }

    std::vector<std::uint64_t> cover;
    std::size_t remaining = subsets.size();
    while (remaining > 0) {
        std::size_t best = 0;
        // Only a strictly higher score replaces best, so among equal scores the smallest mask
        // wins.
        for (std::size_t c = 1; c < candidates.size(); ++c) {
            if (scores[c] > scores[best]) best = c;
        }
        const std::uint64_t card = candidates[best];
        cover.push_back(card);
        for (std::size_t s = 0; s < subsets.size(); ++s) {
            if (covered[s] || (subsets[s] & card) != subsets[s]) continue;
            covered[s] = true;
            --remaining;
            for (std::size_t c = 0; c < candidates.size(); ++c) {
                if ((subsets[s] & candidates[c]) == subsets[s]) --scores[c];
            }
        }
    }
    return cover;
}

}  // namespace solver_testing
