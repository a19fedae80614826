#pragma once

// Pieces shared by the two ways of running the exact greedy search.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/binomial.h"

namespace solver::search_support {

inline std::uint64_t roundUpTo64(std::uint64_t value) {
    return (value + 63) / 64 * 64;
}

inline int elementsOf(std::uint64_t mask, int* elements) {
    int count = 0;
    while (mask != 0) {
        elements[count++] = std::countr_zero(mask);
        mask &= mask - 1;
    }
    return count;
}

// The next larger mask with the same number of set bits.
inline std::uint64_t nextCombination(std::uint64_t mask) {
    const std::uint64_t filled = mask | (mask - 1);
    return (filled + 1) | (((~filled & -~filled) - 1) >> (std::countr_zero(mask) + 1));
}

// The size-subset of [0, universe) at the given position in colex order.
inline std::uint64_t unrankCombination(std::uint64_t rank, int size, int universe) {
    std::uint64_t mask = 0;
    int candidate = universe - 1;
    for (int position = size; position >= 1; --position) {
        while (binomial(candidate, position) > rank) --candidate;
        mask |= std::uint64_t{1} << candidate;
        rank -= binomial(candidate, position);
        --candidate;
    }
    return mask;
}

// Bit per Z-subset of the pool, indexed by colex rank: set while uncovered.
class UncoveredSubsets {
public:
    explicit UncoveredSubsets(std::uint64_t subsets)
        : count_(subsets), words_(subsets / 64 + 2, 0) {
        for (std::uint64_t word = 0; word < subsets / 64; ++word) words_[word] = ~std::uint64_t{0};
        if (subsets % 64 != 0) words_[subsets / 64] = (std::uint64_t{1} << (subsets % 64)) - 1;
    }

    std::uint64_t count() const { return count_; }
    bool has(std::uint64_t rank) const { return ((words_[rank >> 6] >> (rank & 63)) & 1) != 0; }

    void remove(std::uint64_t rank) {
        std::uint64_t& word = words_[rank >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (rank & 63);
        if ((word & bit) != 0) {
            word &= ~bit;
            --count_;
        }
    }

    // The 64 bits starting at rank `first`.
    std::uint64_t bitsFrom(std::uint64_t first) const {
        const std::uint64_t word = first >> 6;
        const unsigned shift = first & 63;
        std::uint64_t bits = words_[word] >> shift;
        if (shift != 0) bits |= words_[word + 1] << (64 - shift);
        return bits;
    }

private:
    std::uint64_t count_;
    std::vector<std::uint64_t> words_;
};

// For counters of `Count`, several fit in one 64-bit word; spread[bits] is
// the word whose counters are the low bits of `bits`, one bit each.
template <typename Count>
struct BitSpread {
    static constexpr int kLanes = 8 / sizeof(Count);
    std::array<std::uint64_t, std::size_t{1} << kLanes> spread{};

    constexpr BitSpread() {
        for (std::size_t bits = 0; bits < spread.size(); ++bits)
            for (int lane = 0; lane < kLanes; ++lane)
                if ((bits >> lane) & 1)
                    spread[bits] |= std::uint64_t{1} << (lane * 8 * sizeof(Count));
    }
};

// Adds, for every i below `size`, whether subset `first + i` is uncovered to
// counters[i]. The counters are padded to a multiple of 64; no counter
// exceeds what a `Count` holds, so a word of counters adds without carries.
template <typename Count>
inline void addUncovered(const UncoveredSubsets& uncovered, std::uint64_t first, std::uint64_t size,
                         Count* counters) {
    static constexpr BitSpread<Count> kSpread;
    constexpr int kLanes = BitSpread<Count>::kLanes;
    constexpr std::uint64_t kLaneMask = (std::uint64_t{1} << kLanes) - 1;
    for (std::uint64_t offset = 0; offset < size; offset += 64) {
        std::uint64_t bits = uncovered.bitsFrom(first + offset);
        if (size - offset < 64) bits &= (std::uint64_t{1} << (size - offset)) - 1;
        if (bits == 0) continue;
        Count* out = counters + offset;
        for (int lane = 0; lane < 64; lane += kLanes) {
            std::uint64_t word;
            std::memcpy(&word, out + lane, sizeof word);
            word += kSpread.spread[(bits >> lane) & kLaneMask];
            std::memcpy(out + lane, &word, sizeof word);
        }
    }
}

// The first index in [from, to) whose value reaches `level`; `to` when there
// is none. maxSeen grows by the values passed over.
template <typename Value>
std::uint64_t firstReaching(const Value* values, std::uint64_t from, std::uint64_t to, Value level,
                            Value& maxSeen) {
    std::uint64_t index = from;
    for (; index < to && (index & 63) != 0; ++index) {
        if (values[index] >= level) return index;
        maxSeen = std::max(maxSeen, values[index]);
    }
    for (; index + 64 <= to; index += 64) {
        Value largest = 0;
        for (int offset = 0; offset < 64; ++offset)
            largest = std::max(largest, values[index + offset]);
        if (largest >= level) break;
        maxSeen = std::max(maxSeen, largest);
    }
    for (; index < to; ++index) {
        if (values[index] >= level) return index;
        maxSeen = std::max(maxSeen, values[index]);
    }
    return to;
}

}  // namespace solver::search_support
