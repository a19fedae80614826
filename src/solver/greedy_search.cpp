#include "solver/greedy_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "solver/binomial.h"
#include "solver/eager_search.h"
#include "solver/search_support.h"

namespace solver {
namespace {

using namespace search_support;

// Score bounds of all blocks together should stay well inside the memory of
// an ordinary desktop; beyond that, blocks grow instead.
constexpr std::uint64_t kBoundBudgetBytes = std::uint64_t{128} << 20;
// A block of more low numbers than this would take longer to score than to
// keep apart.
constexpr int kMaxLowNumbers = 12;
// Exact scores per card pay off while covering all subsets lowers scores at
// most this many times in all, and while the scores stay within the
// processor's caches: every update lands on a card of its own.
constexpr double kEagerUpdateLimit = 8e9;
constexpr std::uint64_t kEagerScoreBytes = std::uint64_t{8} << 20;
// Blocks win, though, when few steps each rescore few blocks: when a card
// holds few subsets and the run takes few cards (about C(X,Z) / C(Y,Z)).
constexpr std::uint64_t kEagerCardSubsets = 50;
constexpr std::uint64_t kEagerStepsOfSubsets = 50000;
// Blocks of at least two low numbers keep the search's inner loops long;
// beyond that, the smaller the blocks, the closer their bounds.
constexpr int kFewestLowNumbers = 2;
// Up to this many largest counts are found by passes over the counts
// rather than by selection.
constexpr std::size_t kFewLargest = 8;
// Scores up to this size stay in a core's cache.
constexpr std::uint64_t kCachedScoreBytes = std::uint64_t{256} << 10;
constexpr std::uint64_t kRangeBytes = std::uint64_t{64} << 10;
constexpr std::uint64_t kRangesPerWorker = 4;

int boundBytesFor(std::uint64_t maxScore) {
    if (maxScore <= std::numeric_limits<std::uint8_t>::max()) return 1;
    if (maxScore <= std::numeric_limits<std::uint16_t>::max()) return 2;
    if (maxScore <= std::numeric_limits<std::uint32_t>::max()) return 4;
    return 8;
}

// The largest of base + rows[0][i] + rows[1][i] + ... for i below `count`;
// when it is reached, sums holds every such sum. The usual few rows are added
// in one pass.
template <typename Bound>
Bound largestSum(Bound base, const std::vector<const Bound*>& rows, int count,
                 std::vector<Bound>& sums) {
    sums.resize(static_cast<std::size_t>(count));
    Bound* out = sums.data();
    const Bound* const* row = rows.data();
    switch (rows.size()) {
        case 0:
            for (int i = 0; i < count; ++i) out[i] = base;
            break;
        case 1:
            for (int i = 0; i < count; ++i) out[i] = base + row[0][i];
            break;
        case 2:
            for (int i = 0; i < count; ++i) out[i] = base + row[0][i] + row[1][i];
            break;
        case 3:
            for (int i = 0; i < count; ++i) out[i] = base + row[0][i] + row[1][i] + row[2][i];
            break;
        case 4:
            for (int i = 0; i < count; ++i)
                out[i] = base + row[0][i] + row[1][i] + row[2][i] + row[3][i];
            break;
        default:
            for (int i = 0; i < count; ++i) out[i] = base;
            for (const Bound* extra : rows)
                for (int i = 0; i < count; ++i) out[i] += extra[i];
    }
    Bound largest = 0;
    for (int i = 0; i < count; ++i) largest = std::max(largest, out[i]);
    return largest;
}

// The exact greedy run. Every block keeps an upper bound of its cards'
// scores; scores only fall as cards are chosen, so a bound stays valid until
// the block is rescored. The search walks the blocks in ascending order at a
// level: the first card whose true score equals the level is the card the
// rule names, as long as no bound anywhere exceeds the level. A walk that
// finds none leaves every bound below the level, and the next level is the
// largest bound it saw.
template <typename Bound>
class ExactGreedy {
public:
    ExactGreedy(int X, int Y, int Z, const SearchPlan& plan, WorkerPool& pool)
        : X_(X),
          Y_(Y),
          Z_(Z),
          low_(plan.lowNumbers),
          lowestSize_(std::max(0, Z - (Y - plan.lowNumbers))),
          highestSize_(std::min(plan.lowNumbers, Z)),
          blockCount_(plan.blockCount),
          sequentialWork_(plan.sequentialWork),
          chunkBlocks_(std::max<std::uint64_t>(plan.chunkBlocks, 1)),
          pool_(pool),
          uncovered_(binomial(X, Z)),
          bounds_(plan.blockCount, static_cast<Bound>(binomial(Y, Z))),
          scratch_(pool.size()),
          outcomes_(pool.size()),
          deferredSize_(Z >= 1 && highestSize_ == Z ? Z : -1) {
        for (int number = Z - 1; number >= 0 && number < X; ++number)
            uncoveredWithLargest_[number] = binomial(number, Z - 1);
        sumUncoveredBelow();
    }

    std::vector<Set> run() {
        std::vector<Set> cover;
        std::uint64_t level = binomial(Y_, Z_);
        std::uint64_t position = 0;
        while (uncovered_.count() > 0) {
            const Found found = findFrom(position, level);
            if (found.hit) {
                choose(found.card);
                cover.push_back(Set{found.card});
                if (low_ == 0) {
                    bounds_[found.block] = 0;
                    position = found.block + 1;
                } else {
                    position = found.block;
                }
                continue;
            }
            if (passMax_ == 0) throw std::logic_error("covering search found no card to take");
            level = passMax_;
            passMax_ = 0;
            position = 0;
        }
        return cover;
    }

private:
    struct Rescored {
        Bound max = 0;
        bool hit = false;
        std::uint64_t card = 0;
        std::uint64_t work = 0;
    };

    struct Found {
        bool hit = false;
        std::uint64_t block = 0;
        std::uint64_t card = 0;
    };

    static constexpr std::uint64_t kNoBlock = std::numeric_limits<std::uint64_t>::max();

    // Per worker, and written on every rescoring: aligned so that no two
    // workers' scratch shares a cache line.
    struct alignas(64) Scratch {
        std::array<std::vector<Bound>, 65> counts;
        std::vector<Bound> sums;
        std::vector<const Bound*> rows;
        std::uint64_t lastBlock = kNoBlock;
        std::uint64_t lastShared = 0;
    };

    struct alignas(64) WorkerOutcome {
        std::uint64_t hitChunk = 0;
        Found found;
        Bound maxSeen = 0;
    };

    // The shared numbers of a block. Walks run upwards, so the block after
    // the last one asked for is one step away.
    std::uint64_t topOfBlock(std::uint64_t block, Scratch& scratch) const {
        std::uint64_t shared = 0;
        if (scratch.lastBlock != kNoBlock && block == scratch.lastBlock + 1 &&
            scratch.lastShared != 0)
            shared = nextCombination(scratch.lastShared);
        else
            shared = unrankCombination(block, Y_ - low_, X_ - low_);
        scratch.lastBlock = block;
        scratch.lastShared = shared;
        return shared == 0 ? 0 : shared << low_;
    }

    // Scores every card of a block against the uncovered subsets: the highest
    // score, and the first card in ascending order that scores `level`.
    Rescored rescore(std::uint64_t block, Bound level, Scratch& scratch) const {
        const std::uint64_t top = topOfBlock(block, scratch);
        int topElements[64];
        const int topCount = elementsOf(top, topElements);
        Rescored result;
        if (low_ == 0) {
            std::uint64_t score = 0;
            forEachSubsetRank(topElements, topCount, Z_, 0, 0,
                              [&](std::uint64_t rank) { score += uncovered_.has(rank) ? 1 : 0; });
            result.max = static_cast<Bound>(score);
            result.hit = result.max == level;
            result.card = top;
            result.work = binomial(topCount, Z_) + 1;
            return result;
        }

        // counts[j][r]: uncovered subsets made of the j-subset of low numbers
        // at colex position r and Z - j numbers of the shared part. Since all
        // low numbers lie below the shared part, such a subset's rank is r
        // plus a part that depends on the shared numbers alone.
        const int lowLimit = top == 0 ? X_ : std::countr_zero(top);
        for (int size = lowestSize_; size <= highestSize_; ++size)
            if (size != deferredSize_)
                result.work += countUncovered(size, topElements, topCount, lowLimit, scratch);

        // Each card takes C(low, j) entries of counts[j]; when even the largest
        // such entries fall short of the level, that sum bounds the block well
        // enough for now, without scoring its cards.
        if (low_ >= 2) {
            const Bound quickBound = largestPossible(lowLimit, scratch);
            if (quickBound < level) {
                result.max = quickBound;
                return result;
            }
        }
        if (deferredSize_ >= 0)
            result.work += countUncovered(deferredSize_, topElements, topCount, lowLimit, scratch);

        // A card of the block is its lowest number a plus the rest R of its low
        // numbers. For each R (colex order), the cards with a below min(R) are
        // scored together: the subsets without a give one sum, the subsets with
        // a one row of counts each, read at a.
        const int restSize = low_ - 1;
        // R runs over the subsets of 1..lowLimit-1 in colex order, kept shifted
        // down by one so that the next one is simply the next combination.
        const std::uint64_t restCount = binomial(lowLimit - 1, restSize);
        std::uint64_t restBelow = restSize == 0 ? 0 : (std::uint64_t{1} << restSize) - 1;
        for (std::uint64_t restIndex = 0; restIndex < restCount; ++restIndex) {
            if (restIndex > 0) restBelow = nextCombination(restBelow);
            const std::uint64_t rest = restBelow << 1;
            int restElements[64];
            const int restCountBits = elementsOf(rest, restElements);
            const int firstLimit = rest == 0 ? lowLimit : std::countr_zero(rest);
            Bound base = 0;
            scratch.rows.clear();
            for (std::uint64_t pick = 0; pick < (std::uint64_t{1} << restCountBits); ++pick) {
                std::uint64_t rank = 0;
                std::uint64_t rankAboveFirst = 0;
                int size = 0;
                for (int index = 0; index < restCountBits; ++index) {
                    if (((pick >> index) & 1) == 0) continue;
                    ++size;
                    rank += binomial(restElements[index], size);
                    rankAboveFirst += binomial(restElements[index], size + 1);
                }
                if (size >= lowestSize_ && size <= highestSize_) base += scratch.counts[size][rank];
                if (size + 1 >= lowestSize_ && size + 1 <= highestSize_)
                    scratch.rows.push_back(scratch.counts[size + 1].data() + rankAboveFirst);
            }
            result.work += static_cast<std::uint64_t>(firstLimit) * (scratch.rows.size() + 1);
            const Bound largest = largestSum(base, scratch.rows, firstLimit, scratch.sums);
            if (largest == level) {
                const Bound* sums = scratch.sums.data();
                const int first =
                    static_cast<int>(std::find(sums, sums + firstLimit, level) - sums);
                result.max = level;
                result.hit = true;
                result.card = top | rest | (std::uint64_t{1} << first);
                return result;
            }
            result.max = std::max(result.max, largest);
        }
        return result;
    }

    // Fills counts[size] for the block with the given shared numbers; returns
    // a measure of the work done.
    std::uint64_t countUncovered(int size, const int* topElements, int topCount, int lowLimit,
                                 Scratch& scratch) const {
        const std::uint64_t entries = binomial(lowLimit, size);
        std::vector<Bound>& counts = scratch.counts[size];
        counts.assign(roundUpTo64(entries), 0);
        std::uint64_t combinations = 0;
        forEachSubsetRank(topElements, topCount, Z_ - size, size, 0, [&](std::uint64_t rank) {
            addUncovered(uncovered_, rank, entries, counts.data());
            ++combinations;
        });
        return combinations * (entries / 8 + 1);
    }

    // How many entries of counts[size] a card takes.
    std::size_t takenOf(int size, int lowLimit) const {
        return std::min<std::size_t>(binomial(low_, size), binomial(lowLimit, size));
    }

    // The sum, over the subset sizes j, of the C(low, j) largest counts[j].
    // Subsets of low numbers alone count 0 or 1 each, so for them it is
    // enough to know how many below the lowest shared number are uncovered.
    Bound largestPossible(int lowLimit, Scratch& scratch) const {
        Bound total = 0;
        for (int size = lowestSize_; size <= highestSize_; ++size) {
            const std::size_t taken = takenOf(size, lowLimit);
            total +=
                size == deferredSize_
                    ? static_cast<Bound>(std::min<std::uint64_t>(taken, uncoveredBelow_[lowLimit]))
                    : sumOfLargest(scratch.counts[size].data(), binomial(lowLimit, size), taken,
                                   scratch.sums);
        }
        return total;
    }

    // The sum of the `taken` largest of values[0, count). Few are taken from
    // many, mostly equal, small counts: a pass for the largest value left and
    // one for how often it occurs beat sorting.
    static Bound sumOfLargest(const Bound* values, std::size_t count, std::size_t taken,
                              std::vector<Bound>& scratch) {
        if (taken > kFewLargest) {
            scratch.assign(values, values + count);
            std::nth_element(scratch.begin(), scratch.begin() + (taken - 1), scratch.end(),
                             std::greater<Bound>());
            return std::accumulate(scratch.begin(), scratch.begin() + taken, Bound{0});
        }
        Bound total = 0;
        Bound below = std::numeric_limits<Bound>::max();
        bool first = true;
        while (taken > 0) {
            Bound largest = 0;
            if (first) {
                for (std::size_t index = 0; index < count; ++index)
                    largest = std::max(largest, values[index]);
            } else {
                for (std::size_t index = 0; index < count; ++index)
                    largest = std::max(largest, values[index] < below ? values[index] : Bound{0});
            }
            if (largest == 0) break;
            std::size_t occurrences = 0;
            for (std::size_t index = 0; index < count; ++index)
                occurrences += values[index] == largest ? 1 : 0;
            const std::size_t used = std::min(occurrences, taken);
            total += static_cast<Bound>(used * largest);
            taken -= used;
            below = largest;
            first = false;
        }
        return total;
    }

    // The first card from block `from` on that scores the level, rescoring
    // blocks on the way. The calling thread starts alone; when that takes
    // long, all workers share the remaining blocks in chunks.
    Found findFrom(std::uint64_t from, std::uint64_t level) {
        const Bound target = static_cast<Bound>(level);
        Scratch& scratch = scratch_[0];
        std::uint64_t work = 0;
        std::uint64_t block = from;
        while (work < sequentialWork_) {
            const std::uint64_t next =
                firstReaching(bounds_.data(), block, blockCount_, target, passMax_);
            work += (next - block) / 64;
            block = next;
            if (block == blockCount_) return {};
            const Rescored rescored = rescore(block, target, scratch);
            if (rescored.hit) return {true, block, rescored.card};
            bounds_[block] = rescored.max;
            passMax_ = std::max(passMax_, rescored.max);
            work += rescored.work;
            ++block;
        }
        return findInParallel(block, target);
    }

    Found findInParallel(std::uint64_t from, Bound level) {
        constexpr std::uint64_t kNoHit = std::numeric_limits<std::uint64_t>::max();
        std::atomic<std::uint64_t> nextChunk{0};
        std::atomic<std::uint64_t> firstHitChunk{kNoHit};
        for (WorkerOutcome& outcome : outcomes_) outcome = WorkerOutcome{kNoHit, {}, 0};

        pool_.run([&](int worker) {
            Scratch& scratch = scratch_[worker];
            WorkerOutcome& outcome = outcomes_[worker];
            for (;;) {
                const std::uint64_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
                const std::uint64_t start = from + chunk * chunkBlocks_;
                if (start >= blockCount_ || chunk > firstHitChunk.load(std::memory_order_relaxed))
                    return;
                const std::uint64_t end = std::min(start + chunkBlocks_, blockCount_);
                for (std::uint64_t block = start;; ++block) {
                    block = firstReaching(bounds_.data(), block, end, level, outcome.maxSeen);
                    if (block == end) break;
                    // A hit in an earlier chunk makes the rest of this one moot.
                    if (firstHitChunk.load(std::memory_order_relaxed) < chunk) return;
                    const Rescored rescored = rescore(block, level, scratch);
                    if (rescored.hit) {
                        outcome.hitChunk = chunk;
                        outcome.found = {true, block, rescored.card};
                        std::uint64_t seen = firstHitChunk.load(std::memory_order_relaxed);
                        while (chunk < seen && !firstHitChunk.compare_exchange_weak(seen, chunk)) {
                        }
                        return;
                    }
                    bounds_[block] = rescored.max;
                    outcome.maxSeen = std::max(outcome.maxSeen, rescored.max);
                }
            }
        });

        Found found;
        std::uint64_t bestChunk = kNoHit;
        for (const WorkerOutcome& outcome : outcomes_) {
            // Bounds seen past the hit only make the next level a little high.
            passMax_ = std::max(passMax_, outcome.maxSeen);
            if (outcome.hitChunk < bestChunk) {
                bestChunk = outcome.hitChunk;
                found = outcome.found;
            }
        }
        return found;
    }

    void choose(std::uint64_t card) {
        int elements[64];
        const int count = elementsOf(card, elements);
        if (deferredSize_ < 0) {
            forEachSubsetRank(elements, count, Z_, 0, 0,
                              [&](std::uint64_t rank) { uncovered_.remove(rank); });
            return;
        }
        // Subsets by their largest number, for the counts below each number.
        for (int largest = Z_ - 1; largest < count; ++largest) {
            forEachSubsetRank(elements, largest, Z_ - 1, 0, binomial(elements[largest], Z_),
                              [&](std::uint64_t rank) {
                                  if (!uncovered_.has(rank)) return;
                                  uncovered_.remove(rank);
                                  --uncoveredWithLargest_[elements[largest]];
                              });
        }
        sumUncoveredBelow();
    }

    void sumUncoveredBelow() {
        for (int number = 0; number < X_; ++number)
            uncoveredBelow_[number + 1] = uncoveredBelow_[number] + uncoveredWithLargest_[number];
    }

    const int X_;
    const int Y_;
    const int Z_;
    const int low_;
    const int lowestSize_;
    const int highestSize_;
    const std::uint64_t blockCount_;
    const std::uint64_t sequentialWork_;
    const std::uint64_t chunkBlocks_;
    WorkerPool& pool_;
    UncoveredSubsets uncovered_;
    std::vector<Bound> bounds_;
    std::vector<Scratch> scratch_;
    std::vector<WorkerOutcome> outcomes_;
    Bound passMax_ = 0;
    // The size of subsets made of low numbers alone, when blocks have them
    // (-1 otherwise): their counts wait until a block needs scoring card by
    // card. For them, how many uncovered subsets lie below each number.
    const int deferredSize_;
    std::array<std::uint64_t, 65> uncoveredWithLargest_{};
    std::array<std::uint64_t, 66> uncoveredBelow_{};
};

template <typename Bound>
std::vector<Set> runExactGreedy(int X, int Y, int Z, const SearchPlan& plan, WorkerPool& pool) {
    return ExactGreedy<Bound>(X, Y, Z, plan, pool).run();
}

std::uint64_t estimateMemory(int X, int Y, int Z, int workers, int lowNumbers,
                             std::uint64_t blockCount, int boundBytes) {
    const std::uint64_t subsets = binomial(X, Z);
    std::uint64_t bytes = saturatingMultiply(subsets / 64 + 2, 8);
    bytes = saturatingAdd(bytes, saturatingMultiply(blockCount, boundBytes));

    // Counts of one block per worker, for the lowest shared number as large
    // as it gets.
    const int lowLimit = X - (Y - lowNumbers);
    std::uint64_t scratch = static_cast<std::uint64_t>(lowLimit + 64) * boundBytes;
    if (lowNumbers > 0) {
        for (int size = std::max(0, Z - (Y - lowNumbers)); size <= std::min(lowNumbers, Z); ++size)
            scratch = saturatingAdd(
                scratch, saturatingMultiply(roundUpTo64(binomial(lowLimit, size)), boundBytes));
    }
    bytes = saturatingAdd(bytes, saturatingMultiply(scratch, static_cast<std::uint64_t>(workers)));

    // The greedy cover is at most H(C(Y, Z)) times the fractional optimum
    // C(X, Z) / C(Y, Z) cards long.
    const std::uint64_t perCard = std::max<std::uint64_t>(binomial(Y, Z), 1);
    const double harmonic = std::log(static_cast<double>(perCard)) + 1.0;
    const double cards = static_cast<double>(subsets) / static_cast<double>(perCard) * harmonic + 1;
    const double coverBytes = cards * 2 * sizeof(Set);
    bytes = coverBytes >= 1.8e19 ? kTooMany
                                 : saturatingAdd(bytes, static_cast<std::uint64_t>(coverBytes));
    return bytes;
}

}  // namespace

SearchPlan planSearch(int X, int Y, int Z, int workers, std::optional<int> lowNumbers) {
    if (!lowNumbers && Y <= kLargestEagerCard && eagerUpdateCount(X, Y, Z) <= kEagerUpdateLimit &&
        (binomial(Y, Z) >= kEagerCardSubsets ||
         binomial(X, Z) >= kEagerStepsOfSubsets * binomial(Y, Z))) {
        const SearchPlan exact = planExactScores(X, Y, Z, workers);
        if (exact.blockCount * exact.boundBytes <= kEagerScoreBytes) return exact;
    }
    SearchPlan plan;
    plan.boundBytes = boundBytesFor(binomial(Y, Z));
    if (lowNumbers) {
        plan.lowNumbers = std::clamp(*lowNumbers, 0, std::min(Y, kMaxLowNumbers));
    } else {
        const int largest = std::min(Y, kMaxLowNumbers);
        plan.lowNumbers = largest;
        for (int low = std::min(kFewestLowNumbers, largest); low <= largest; ++low) {
            const std::uint64_t blocks = binomial(X - low, Y - low);
            if (saturatingMultiply(blocks, plan.boundBytes) <= kBoundBudgetBytes) {
                plan.lowNumbers = low;
                break;
            }
        }
    }
    plan.blockCount = binomial(X - plan.lowNumbers, Y - plan.lowNumbers);
    plan.memoryBytes =
        estimateMemory(X, Y, Z, workers, plan.lowNumbers, plan.blockCount, plan.boundBytes);
    return plan;
}

SearchPlan planExactScores(int X, int Y, int Z, int workers) {
    SearchPlan plan;
    plan.exactScores = true;
    // Below this many lowered cards, a step costs less than waking the
    // workers twice.
    plan.sequentialWork = 8000;
    plan.boundBytes = boundBytesFor(binomial(Y, Z));
    plan.blockCount = binomial(X, Y);
    plan.lowerInPlace = saturatingMultiply(plan.blockCount, plan.boundBytes) <= kCachedScoreBytes;
    // Large steps are lowered by ranges of cards whose scores fit a core's
    // own cache, several ranges a worker.
    const std::uint64_t cacheCards = kRangeBytes / static_cast<std::uint64_t>(plan.boundBytes);
    const std::uint64_t sharedCards =
        plan.blockCount / (kRangesPerWorker * static_cast<std::uint64_t>(std::max(workers, 1)));
    plan.chunkBlocks =
        std::max<std::uint64_t>(64, std::bit_floor(std::min(cacheCards, sharedCards)));
    // Besides the scores, each worker keeps a first card per score, and the
    // cards of one step are filed at four bytes each (twice that while the
    // lists grow): at most the cards that share Z numbers with a card.
    std::uint64_t stepCards = 0;
    for (int shared = Z; shared <= Y; ++shared)
        stepCards = saturatingAdd(
            stepCards, saturatingMultiply(binomial(Y, shared), binomial(X - Y, Y - shared)));
    plan.memoryBytes = saturatingAdd(
        saturatingAdd(
            estimateMemory(X, Y, Z, workers, 0, plan.blockCount, plan.boundBytes),
            saturatingMultiply(binomial(Y, Z) + 1, 8 * (static_cast<std::uint64_t>(workers) + 1))),
        saturatingMultiply(stepCards, 8));
    return plan;
}

std::vector<Set> greedyCover(int X, int Y, int Z, const SearchPlan& plan, WorkerPool& pool) {
    if (plan.exactScores) return eagerGreedyCover(X, Y, Z, plan, pool);
    switch (plan.boundBytes) {
        case 1:
            return runExactGreedy<std::uint8_t>(X, Y, Z, plan, pool);
        case 2:
            return runExactGreedy<std::uint16_t>(X, Y, Z, plan, pool);
        case 4:
            return runExactGreedy<std::uint32_t>(X, Y, Z, plan, pool);
        default:
            return runExactGreedy<std::uint64_t>(X, Y, Z, plan, pool);
    }
}

}  // namespace solver
