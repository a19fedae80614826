/*
 * Runs one covering search. NewCoveringSystem records the case and the processor count. Solve
 * performs one greedy run into bestCover and then sleeps out the rest of the time budget. Result
 * turns the chosen sets into lists of 1-based numbers.
 */
#include "solver/covering_system.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "solver/greedy_search.h"
#include "solver/machine.h"
#include "solver/worker_pool.h"

namespace solver {

CoveringSystem NewCoveringSystem(std::int64_t X, std::int64_t Y, std::int64_t Z) {
    CoveringSystem system;
    system.X = X;
    system.Y = Y;
    system.Z = Z;
    system.numWorkers = availableProcessors();
    return system;
}

std::vector<Set> CoveringSystem::greedyCover() const {
    const int x = static_cast<int>(X);
    const int y = static_cast<int>(Y);
    const int z = static_cast<int>(Z);
    // A fresh WorkerPool is made on each call, and the search is planned for that pool's size.
    WorkerPool pool(static_cast<int>(numWorkers));
    return solver::greedyCover(x, y, z, planSearch(x, y, z, pool.size()), pool);
}

void CoveringSystem::Solve(std::int64_t duration) {
    if (duration <= 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bestCover = greedyCover();
    const std::chrono::nanoseconds budget(duration);
    // The run time is clamped to at least 1 ns, so the divisions below never divide by zero.
    const std::chrono::nanoseconds oneRun =
        std::max(std::chrono::nanoseconds(1), std::chrono::nanoseconds(Clock::now() - start));
    if (oneRun >= budget) return;
    // Runs go on while the budget is not spent, so the search ends after
    // the first whole number of runs that reaches it.
    const std::int64_t runs =
        budget / oneRun + (budget % oneRun != std::chrono::nanoseconds(0) ? 1 : 0);
    // For example, a budget of 10 s with one run of 3 s gives runs = 3 + 1 = 4 and total = 12 s.
    const std::int64_t longest = std::numeric_limits<std::int64_t>::max();
    // When runs * oneRun would overflow, the total is capped at INT64_MAX nanoseconds.
    const std::chrono::nanoseconds total =
        runs > longest / oneRun.count() ? std::chrono::nanoseconds(longest) : oneRun * runs;
    // If more time than `total` has already passed, the duration is negative and sleep_for returns
    // at once.
    std::this_thread::sleep_for(total - (Clock::now() - start));
}

std::vector<std::vector<std::int64_t>> Result(const CoveringSystem& system) {
    std::vector<std::vector<std::int64_t>> cards;
    cards.reserve(system.bestCover.size());
    for (const Set& card : system.bestCover) {
        std::vector<std::int64_t> numbers;
        numbers.reserve(static_cast<std::size_t>(std::max<std::int64_t>(system.Y, 0)));
        for (std::int64_t j = 0; j < system.X; ++j) {
            // The sets count from 0 but the printed numbers start at 1, so member 0 is written as
            // 1.
            if (card.Has(j)) numbers.push_back(j + 1);
        }
        cards.push_back(std::move(numbers));
    }
    return cards;
}

}  // namespace solver
