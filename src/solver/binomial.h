#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace solver {

// Sentinel for a count that does not fit in 64 bits.
inline constexpr std::uint64_t kTooMany = std::numeric_limits<std::uint64_t>::max();

namespace detail {

inline constexpr int kLargestBinomialTop = 64;

using BinomialTable =
    std::array<std::array<std::uint64_t, kLargestBinomialTop + 1>, kLargestBinomialTop + 1>;

constexpr BinomialTable buildBinomialTable() {
    BinomialTable table{};
    for (int n = 0; n <= kLargestBinomialTop; ++n) {
        table[n][0] = 1;
        for (int r = 1; r <= n; ++r) {
            const std::uint64_t left = table[n - 1][r - 1];
            const std::uint64_t right = r <= n - 1 ? table[n - 1][r] : 0;
            table[n][r] = left > kTooMany - right ? kTooMany : left + right;
        }
    }
    return table;
}

inline constexpr BinomialTable kBinomials = buildBinomialTable();

}  // namespace detail

// C(n, r) for 0 <= n <= 64 (C(64, 32) still fits); 0 when r < 0 or r > n.
inline std::uint64_t binomial(int n, int r) {
    if (n < 0 || n > detail::kLargestBinomialTop || r < 0 || r > n) return 0;
    return detail::kBinomials[n][r];
}

// C(n, r) for 0 <= n, r <= 64 (0 when r > n), without the checks: for inner
// loops whose arguments stay in that range by construction.
inline std::uint64_t binomialInRange(int n, int r) {
    return detail::kBinomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)];
}

// a * b, saturated at kTooMany.
std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b);

// a + b, saturated at kTooMany.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b);

// Calls visit(rank) for every r-subset of elements[0..count), which must be
// ascending numbers. A subset b0 < b1 < ... contributes C(b_i, base + i + 1)
// for each of its members, so with base 0 the rank is the subset's position
// in colex order among all r-subsets of the pool, and with base j it is the
// part of that position owed to numbers above j smaller ones.
template <typename Visit>
void forEachSubsetRank(const int* elements, int count, int r, int base, std::uint64_t partial,
                       Visit&& visit) {
    if (r == 0) {
        visit(partial);
        return;
    }
    for (int index = r - 1; index < count; ++index) {
        forEachSubsetRank(elements, index, r - 1, base,
                          partial + binomialInRange(elements[index], base + r), visit);
    }
}

}  // namespace solver
