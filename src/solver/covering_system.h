#pragma once

#include <cstdint>
#include <vector>

#include "solver/set.h"

namespace solver {

// The solver state of one command: the case, the workers, and the shortest
// cover found.
class CoveringSystem {
public:
    std::int64_t X = 0;
    std::int64_t Y = 0;
    std::int64_t Z = 0;
    std::vector<Set> bestCover;
    std::int64_t numWorkers = 1;

    // Searches for `duration` nanoseconds in whole greedy runs, at least one
    // when the duration is positive, none otherwise, and keeps the first
    // run's cover. Every run repeats the first card for card, so the later
    // runs are waited out idle rather than computed again. Expects
    // 0 <= Z <= Y <= X <= 64.
    void Solve(std::int64_t duration);

private:
    std::vector<Set> greedyCover() const;
};

CoveringSystem NewCoveringSystem(std::int64_t X, std::int64_t Y, std::int64_t Z);

// The cards of the best cover as lists of numbers 1..X, ascending, in the
// order in which they were chosen.
std::vector<std::vector<std::int64_t>> Result(const CoveringSystem& system);

}  // namespace solver
