/*
 * Checks a fresh system's X, Y, Z and empty cover, that a zero or negative budget solves nothing,
 * and that one budgeted Solve finishes a run and then idles out the rest. It also checks how
 * Result numbers a card, and that run() carries one worker's exception out after calling every
 * worker, with the pool usable afterwards.
 */
#include "solver/covering_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <new>

#include "solver/worker_pool.h"

namespace solver {
namespace {

// CPU time summed over every thread of the process, so time spent waiting idle adds almost nothing
// to it.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST(CoveringSystem, StartsEmptyWithAWorkerPerProcessor) {
    const CoveringSystem system = NewCoveringSystem(10, 6, 3);
    EXPECT_EQ(system.X, 10);
    EXPECT_EQ(system.Y, 6);
    EXPECT_EQ(system.Z, 3);
    EXPECT_TRUE(system.bestCover.empty());
    EXPECT_GE(system.numWorkers, 1);
}

TEST(CoveringSystem, NoBudgetRunsNothing) {
    for (const std::int64_t budget : {std::int64_t{0}, std::int64_t{-1000000000}}) {
        CoveringSystem system = NewCoveringSystem(10, 6, 3);
        system.Solve(budget);
        EXPECT_TRUE(system.bestCover.empty());
        EXPECT_TRUE(Result(system).empty());
    }
}

TEST(CoveringSystem, BudgetIsWaitedOutIdleAfterOneRun) {
    CoveringSystem system = NewCoveringSystem(10, 6, 3);
    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = processCpuSeconds();
    // The test expects this budget of 400,000,000 to last at least 400 ms of wall time.
    system.Solve(400'000'000);
    const double cpu = processCpuSeconds() - cpuBefore;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(400));
    // Repeating the run on every core for the whole budget would burn far more.
    EXPECT_LT(cpu, 0.2);
    EXPECT_FALSE(system.bestCover.empty());
}

TEST(CoveringSystem, ResultListsEachCardsNumbersAscendingFromOne) {
    CoveringSystem system = NewCoveringSystem(64, 3, 2);
    // Bit i stands for number i + 1: 0b1011 holds bits 0, 1 and 3, giving {1, 2, 4}, and bits 63
    // and 0 give {1, 64}.
    system.bestCover = {Set{0b1011}, Set{(std::uint64_t{1} << 63) | 1}};
    const std::vector<std::vector<std::int64_t>> expected = {{1, 2, 4}, {1, 64}};
    EXPECT_EQ(Result(system), expected);
}

}  // namespace
}  // namespace solver

// An allocation that fails on a worker thread reaches the caller of run(),
// which can refuse the search, instead of ending the process.
TEST(WorkerPool, FailureOnAnyWorkerComesOutOfRun) {
    solver::WorkerPool pool(4);
    for (int failing = 0; failing < pool.size(); ++failing) {
        SCOPED_TRACE(failing);
        std::atomic<int> calls{0};
        EXPECT_THROW(pool.run([&](int worker) {
            ++calls;
            if (worker == failing) throw std::bad_alloc();
        }),
                     std::bad_alloc);
        // A worker that throws does not stop the others: each one is still called once.
        EXPECT_EQ(calls.load(), pool.size());
    }
    std::atomic<int> calls{0};
    pool.run([&](int) { ++calls; });
    EXPECT_EQ(calls.load(), pool.size());
}
