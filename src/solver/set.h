#pragma once

#include <bit>
#include <cstdint>

namespace solver {

// A card or a subset of the pool: bit j set means number j + 1 is in it.
struct Set {
    std::uint64_t mask = 0;

    bool Has(std::int64_t j) const { return j >= 0 && j < 64 && ((mask >> j) & 1U) != 0; }
    int Count() const { return std::popcount(mask); }
    void Add(std::int64_t j) {
        if (j >= 0 && j < 64) mask |= std::uint64_t{1} << j;
    }

    friend bool operator==(const Set&, const Set&) = default;
};

}  // namespace solver
