/*
 * Provides saturating 64-bit arithmetic: a result that would overflow is pinned to kTooMany
 * instead of wrapping.
 */
#include "solver/binomial.h"

namespace solver {
std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b) {
    // Testing a for zero first avoids dividing by zero; zero times anything cannot overflow
    // anyway.
    if (a != 0 && b > kTooMany / a) return kTooMany;
    return a * b;
}

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > kTooMany - b ? kTooMany : a + b;
}

}  // namespace solver
