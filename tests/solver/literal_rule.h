#pragma once

#include <cstdint>
#include <vector>

namespace solver_testing {

// The greedy choice rule written out plainly, to check the solver against:
// every candidate card keeps its exact score (the uncovered Z-subsets it
// holds); each step takes the highest score, the smallest mask among equal
// ones, and lowers the scores of every card that held a newly covered
// subset.
std::vector<std::uint64_t> literalGreedyCover(int X, int Y, int Z);

}  // namespace solver_testing
