#pragma once

#include <cstdint>
#include <limits>

namespace solver {

// Sentinel for a count that does not fit in 64 bits.
inline constexpr std::uint64_t kTooMany = std::numeric_limits<std::uint64_t>::max();

// C(n, r) for 0 <= n <= 64, saturated at kTooMany; 0 when r < 0 or r > n.
std::uint64_t binomial(int n, int r);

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
                          partial + binomial(elements[index], base + r), visit);
    }
}

}  // namespace solver
