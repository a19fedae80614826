#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "solver/set.h"
#include "solver/worker_pool.h"

namespace solver {

// How one exact greedy run over (X, Y, Z) is laid out. Candidate cards are
// taken in blocks: the cards of a block share their Y - lowNumbers highest
// numbers and differ only in the lowNumbers numbers below those. The search
// keeps one score bound per block, so a larger lowNumbers trades precision
// of the bounds for memory.
struct SearchPlan {
    // Keep an exact score per card and lower it as subsets get covered,
    // instead of bounds per block; then blocks are single cards.
    bool exactScores = false;
    int lowNumbers = 0;
    std::uint64_t blockCount = 0;
    int boundBytes = 1;
    // About how many bytes the run needs at its peak; kTooMany when that
    // does not even fit in 64 bits.
    std::uint64_t memoryBytes = 0;
    // Work the calling thread does alone before it asks the other workers
    // in, and how many blocks a worker takes at a time (with exact scores,
    // the cards whose scores one worker lowers, down to a power of two).
    std::uint64_t sequentialWork = std::uint64_t{1} << 16;
    // With exact scores: whether the calling thread lowers scores as their
    // cards come up, which suits scores that sit in the processor's cache,
    // rather than listing the cards first to read their scores ahead.
    bool lowerInPlace = true;
    std::uint64_t chunkBlocks = 1024;
};

// Chooses the layout for (X, Y, Z), with 0 <= Z <= Y <= X <= 64. Passing
// lowNumbers forces blocks of that size instead (at most Y and 12).
SearchPlan planSearch(int X, int Y, int Z, int workers,
                      std::optional<int> lowNumbers = std::nullopt);

// The layout with exact scores per card for (X, Y, Z), Y at most 20.
SearchPlan planExactScores(int X, int Y, int Z, int workers);

// One complete greedy run: starting from every Z-subset of the pool
// uncovered, it takes again and again the card that holds the most uncovered
// subsets, the smallest mask among equal scores, until none is left. The
// cards come back in the order of choice and do not depend on the number of
// workers.
std::vector<Set> greedyCover(int X, int Y, int Z, const SearchPlan& plan, WorkerPool& pool);

}  // namespace solver
