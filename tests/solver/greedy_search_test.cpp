#include "solver/greedy_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "literal_rule.h"
#include "solver/binomial.h"
#include "solver/set.h"
#include "solver/worker_pool.h"

namespace solver {
namespace {

std::vector<std::uint64_t> masksOf(const std::vector<Set>& cover) {
    std::vector<std::uint64_t> masks;
    for (const Set& card : cover) masks.push_back(card.mask);
    return masks;
}

// How a run is laid out and shared among workers; the forced layouts put
// every step through the parallel walk and through blocks of several low
// numbers, which the small cases would otherwise never reach.
struct Layout {
    std::string name;
    int workers;
    bool exactScores;
    std::optional<int> lowNumbers;
    bool parallelFromStart;
    std::uint64_t chunkBlocks;
    bool listCardsFirst = false;
};

const Layout kLayouts[] = {
    {"automatic, one worker", 1, false, std::nullopt, false, 1024},
    {"exact scores, parallel", 4, true, std::nullopt, true, 1},
    {"exact scores, parallel, ranges of 8 cards", 3, true, std::nullopt, true, 8},
    {"exact scores, one worker, cards listed first", 1, true, std::nullopt, false, 64, true},
    {"card by card, parallel", 4, false, 0, true, 1},
    {"blocks of 1 low number, parallel", 3, false, 1, true, 2},
    {"blocks of 2 low numbers, parallel", 4, false, 2, true, 1},
    {"blocks of 3 low numbers, one worker", 1, false, 3, false, 1024},
    {"one block of all cards, parallel", 2, false, 99, true, 1},
};

std::vector<std::uint64_t> solve(int X, int Y, int Z, const Layout& layout, WorkerPool& pool) {
    SearchPlan plan = layout.exactScores ? planExactScores(X, Y, Z, pool.size())
                                         : planSearch(X, Y, Z, pool.size(), layout.lowNumbers);
    if (layout.parallelFromStart) plan.sequentialWork = 0;
    plan.chunkBlocks = layout.chunkBlocks;
    if (layout.listCardsFirst) plan.lowerInPlace = false;
    return masksOf(greedyCover(X, Y, Z, plan, pool));
}

void expectSameAsRule(int X, int Y, int Z, const std::vector<std::uint64_t>& expected,
                      const Layout& layout, WorkerPool& pool) {
    SCOPED_TRACE("X=" + std::to_string(X) + " Y=" + std::to_string(Y) + " Z=" + std::to_string(Z) +
                 ", " + layout.name);
    const std::vector<std::uint64_t> cover = solve(X, Y, Z, layout, pool);
    ASSERT_EQ(cover.size(), expected.size());
    for (std::size_t index = 0; index < cover.size(); ++index)
        ASSERT_EQ(cover[index], expected[index]) << "card " << index;
}

// The comparison with the rule, one layout per instance, so that the
// layouts can run side by side (ctest gives each its own entry).
class OracleByLayout : public ::testing::TestWithParam<Layout> {
protected:
    OracleByLayout() : pool(GetParam().workers) {}

    WorkerPool pool;
};

TEST_P(OracleByLayout, EveryCaseUpToElevenNumbersFollowsTheRuleCardForCard) {
    for (int X = 0; X <= 11; ++X)
        for (int Y = 0; Y <= X; ++Y)
            for (int Z = 0; Z <= Y; ++Z)
                expectSameAsRule(X, Y, Z, solver_testing::literalGreedyCover(X, Y, Z), GetParam(),
                                 pool);
}

TEST_P(OracleByLayout, LargerCasesFollowTheRuleCardForCard) {
    struct Case {
        int X, Y, Z;
    };
    // Wider pools, scores above one byte (13,11,5 and 14,12,6), and pools of
    // 63 and 64 numbers, whose masks use the top bits.
    const Case cases[] = {{16, 7, 4}, {18, 6, 3}, {14, 9, 6}, {13, 11, 5}, {14, 12, 6},
                          {20, 5, 2}, {64, 2, 1}, {63, 3, 2}, {64, 3, 1},  {64, 64, 3}};
    const Layout& layout = GetParam();
    for (const Case& c : cases) {
        if (layout.lowNumbers == 99 && binomial(c.X, c.Y) > 5000) continue;
        if (layout.exactScores && c.Y > 20) continue;
        expectSameAsRule(c.X, c.Y, c.Z, solver_testing::literalGreedyCover(c.X, c.Y, c.Z), layout,
                         pool);
    }
}

// Instance i is "Layouts/OracleByLayout.<test>/i"; the build registers one
// ctest entry per index.
INSTANTIATE_TEST_SUITE_P(Layouts, OracleByLayout, ::testing::ValuesIn(kLayouts));

TEST(GreedySearch, EveryLayoutHasItsTestEntry) {
    EXPECT_EQ(std::size(kLayouts), std::size_t{SOLVER_TEST_LAYOUTS});
}

TEST(GreedySearch, TiesGoToTheSmallestMask) {
    WorkerPool pool(3);
    const std::vector<std::uint64_t> expected = {0b0011, 0b0101, 0b0110, 0b1001, 0b1010, 0b1100};
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        EXPECT_EQ(solve(4, 2, 2, layout, pool), expected);
    }
}

TEST(GreedySearch, DegenerateCases) {
    WorkerPool pool(2);
    const Layout& layout = kLayouts[0];
    // X = Y = Z: the whole pool on one card.
    EXPECT_EQ(solve(6, 6, 6, layout, pool), std::vector<std::uint64_t>{0b111111});
    EXPECT_EQ(solve(64, 64, 64, layout, pool), std::vector<std::uint64_t>{~std::uint64_t{0}});
    // Z = 0: the empty subset alone, covered by the first card.
    EXPECT_EQ(solve(9, 4, 0, layout, pool), std::vector<std::uint64_t>{0b1111});
    // Y = Z = 0: one card without numbers.
    EXPECT_EQ(solve(7, 0, 0, layout, pool), std::vector<std::uint64_t>{0});
    EXPECT_EQ(solve(0, 0, 0, layout, pool), std::vector<std::uint64_t>{0});
}

TEST(GreedySearch, PlanKeepsBoundsSmallAndEstimatesMemory) {
    // (25,15,11): an exact score per card, two bytes each.
    const SearchPlan lotofacil = planSearch(25, 15, 11, 8);
    EXPECT_TRUE(lotofacil.exactScores);
    EXPECT_EQ(lotofacil.boundBytes, 2);
    EXPECT_EQ(lotofacil.blockCount, binomial(25, 15));
    EXPECT_LT(lotofacil.memoryBytes, std::uint64_t{256} << 20);
    // (60,6,3): 5 * 10^7 cards, in blocks of cards that differ in 2 numbers.
    const SearchPlan megaSena = planSearch(60, 6, 3, 8);
    EXPECT_FALSE(megaSena.exactScores);
    EXPECT_EQ(megaSena.lowNumbers, 2);
    // (50,10,3): 10^10 cards cannot have a bound each.
    const SearchPlan wide = planSearch(50, 10, 3, 8);
    EXPECT_GT(wide.lowNumbers, 0);
    EXPECT_LE(wide.blockCount * wide.boundBytes, std::uint64_t{128} << 20);
    EXPECT_LT(wide.memoryBytes, std::uint64_t{1} << 30);
    // (64,32,16): 4.9 * 10^14 subsets to track, far beyond any machine.
    EXPECT_GT(planSearch(64, 32, 16, 8).memoryBytes, std::uint64_t{1} << 45);
}

TEST(SetType, HasCountAndAdd) {
    Set set;
    EXPECT_EQ(set.Count(), 0);
    set.Add(0);
    set.Add(5);
    set.Add(63);
    set.Add(64);  // beyond the mask: ignored
    EXPECT_EQ(set.mask, (std::uint64_t{1} << 63) | 0b100001);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_TRUE(set.Has(0));
    EXPECT_TRUE(set.Has(63));
    EXPECT_FALSE(set.Has(1));
    EXPECT_FALSE(set.Has(64));
    EXPECT_FALSE(set.Has(-1));
}

}  // namespace
}  // namespace solver
