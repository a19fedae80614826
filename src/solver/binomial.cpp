#include "solver/binomial.h"

#include <array>

namespace solver {
namespace {

constexpr int kMaxN = 64;

using Table = std::array<std::array<std::uint64_t, kMaxN + 1>, kMaxN + 1>;

constexpr Table buildTable() {
    Table table{};
    for (int n = 0; n <= kMaxN; ++n) {
        table[n][0] = 1;
        for (int r = 1; r <= n; ++r) {
            const std::uint64_t left = table[n - 1][r - 1];
            const std::uint64_t right = r <= n - 1 ? table[n - 1][r] : 0;
            table[n][r] = left > kTooMany - right ? kTooMany : left + right;
        }
    }
    return table;
}

constexpr Table kTable = buildTable();

}  // namespace

std::uint64_t binomial(int n, int r) {
    if (n < 0 || n > kMaxN || r < 0 || r > n) return 0;
    return kTable[n][r];
}

std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > kTooMany / a) return kTooMany;
    return a * b;
}

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > kTooMany - b ? kTooMany : a + b;
}

}  // namespace solver
