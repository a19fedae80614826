#include "solver/eager_search.h"

#include <atomic>
#include <bit>
#include <limits>
#include <stdexcept>

#include "solver/binomial.h"
#include "solver/huge_page_array.h"
#include "solver/search_support.h"

namespace solver {
namespace {

using namespace search_support;

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
// Shared sets handed to each worker in a large step, about.
constexpr std::size_t kBatchesPerWorker = 8;
// Scores are lowered in scattered places; asking for them this many cards
// ahead keeps several memory reads in flight.
constexpr std::size_t kAhead = 16;

// Cards hold exact scores. firsts_[s] is at or before the first card that
// scores s: a card falling to s moves it back, and the walk for the best card
// moves it forward. Since no score rises, the walk for the highest score
// starts where the last one stopped.
template <typename Score>
class EagerGreedy {
public:
    EagerGreedy(int X, int Y, int Z, const SearchPlan& plan, WorkerPool& pool)
        : X_(X),
          Y_(Y),
          Z_(Z),
          sequentialWork_(plan.sequentialWork),
          lowerInPlace_(plan.lowerInPlace),
          cardCount_(binomial(X, Y)),
          pool_(pool),
          uncovered_(binomial(X, Z)),
          scores_(cardCount_, static_cast<Score>(binomial(Y, Z))),
          firsts_(binomial(Y, Z) + 1, kNone),
          workerFirsts_(pool.size()),
          workerTables_(pool.size()),
          newCount_(std::size_t{1} << Y),
          amountBits_(std::bit_width(binomial(Y, Z))),
          rangeShift_(std::min(
              static_cast<int>(std::bit_width(std::max<std::uint64_t>(plan.chunkBlocks, 1) - 1)),
              32 - amountBits_)),
          rangeMask_((std::uint64_t{1} << rangeShift_) - 1),
          rangeCount_((cardCount_ >> rangeShift_) + 1),
          filed_(pool.size(), std::vector<std::vector<Filed>>(rangeCount_)) {}

    std::vector<Set> run() {
        std::vector<Set> cover;
        std::uint64_t level = binomial(Y_, Z_);
        firsts_[level] = 0;
        while (uncovered_.count() > 0) {
            if (level == 0) throw std::logic_error("covering search found no card to take");
            std::uint64_t card = kNone;
            if (firsts_[level] != kNone) {
                Score passed = 0;
                card = firstReaching(scores_.data(), firsts_[level], cardCount_,
                                     static_cast<Score>(level), passed);
            }
            if (card == kNone || card == cardCount_) {
                firsts_[level] = kNone;
                --level;
                continue;
            }
            firsts_[level] = card;
            const std::uint64_t mask = unrankCombination(card, Y_, X_);
            cover.push_back(Set{mask});
            lowerScores(mask);
        }
        return cover;
    }

private:
    // A card shares some numbers I with the chosen card and takes the rest,
    // E, from outside it; it holds new(I) of the newly covered subsets, so
    // every card with new(I) > 0 falls by that much. Each card has one I, so
    // workers that take different I never touch the same score.
    //
    // A card's rank sums C(number, place) over its numbers. With E = e_0 <
    // e_1 < ..., e_t's place is t + 1 plus the numbers of I below it, and a
    // number of I moves up one place for each e below it. Prefix sums over I
    // for each such shift make every card cost one addition.
    struct CardTables {
        const int* outside = nullptr;
        int outsideBelow[64];
        int outsideCount = 0;
        int shared = 0;
        int free = 0;
        std::uint64_t prefix[65][65];
        // What taking outside[index] as the last outside number adds.
        std::uint64_t last[64];
    };

    // The tables for the cards that share the given ascending numbers with
    // the chosen card and take the rest from outside_.
    void prepare(const int* sharedNumbers, int sharedCount, CardTables& tables) const {
        tables.outside = outside_;
        tables.outsideCount = outsideCount_;
        tables.shared = sharedCount;
        tables.free = Y_ - sharedCount;
        int below = 0;
        for (int index = 0; index < outsideCount_; ++index) {
            while (below < sharedCount && sharedNumbers[below] < outside_[index]) ++below;
            tables.outsideBelow[index] = below;
        }
        for (int shift = 0; shift <= tables.free; ++shift) {
            std::uint64_t* prefix = tables.prefix[shift];
            prefix[0] = 0;
            for (int index = 0; index < sharedCount; ++index)
                prefix[index + 1] =
                    prefix[index] + binomialInRange(sharedNumbers[index], index + 1 + shift);
        }
        if (tables.free == 0) return;
        const std::uint64_t* before = tables.prefix[tables.free - 1];
        const std::uint64_t* after = tables.prefix[tables.free];
        for (int index = 0; index < outsideCount_; ++index) {
            const int below = tables.outsideBelow[index];
            tables.last[index] = before[below] - after[below] +
                                 binomialInRange(outside_[index], below + tables.free);
        }
    }

    template <typename Visit>
    static void forEachCard(const CardTables& tables, int taken, int from, std::uint64_t partial,
                            int previousBelow, Visit& visit) {
        if (taken == tables.free) {
            visit(partial + tables.prefix[taken][tables.shared] -
                  tables.prefix[taken][previousBelow]);
            return;
        }
        const std::uint64_t* prefix = tables.prefix[taken];
        const int last = tables.outsideCount - (tables.free - taken);
        if (taken + 1 == tables.free) {
            // The last outside number: its cards are visited here, without
            // a call each.
            const std::uint64_t fixed =
                partial - prefix[previousBelow] + tables.prefix[taken + 1][tables.shared];
            for (int index = from; index <= last; ++index) visit(fixed + tables.last[index]);
            return;
        }
        for (int index = from; index <= last; ++index) {
            const int below = tables.outsideBelow[index];
            forEachCard(tables, taken + 1, index + 1,
                        partial + prefix[below] - prefix[previousBelow] +
                            binomialInRange(tables.outside[index], below + taken + 1),
                        below, visit);
        }
    }

    // Calls visit(rank) for every card sharing exactly `shared` numbers (places
    // within the chosen card) with the chosen card.
    template <typename Visit>
    void forEachCardSharing(std::uint64_t shared, const int* chosenNumbers, CardTables& tables,
                            Visit&& visit) const {
        int sharedNumbers[64];
        int sharedCount = 0;
        for (std::uint64_t places = shared; places != 0; places &= places - 1)
            sharedNumbers[sharedCount++] = chosenNumbers[std::countr_zero(places)];
        prepare(sharedNumbers, sharedCount, tables);
        forEachCard(tables, 0, 0, 0, 0, visit);
    }

    void prefetchScore(std::uint64_t rank) const { __builtin_prefetch(scores_.data() + rank, 1); }

    // Takes plain pointers: scores of one byte may alias anything, and the
    // callers keep these in registers.
    static void lower(Score* scores, std::uint64_t* firsts, std::uint64_t rank,
                      std::uint64_t amount) {
        const Score now = static_cast<Score>(scores[rank] - amount);
        scores[rank] = now;
        // Mostly the card lies past the first of its new score; a store
        // only when it does not keeps the writes from queuing up.
        if (rank < firsts[now]) firsts[now] = rank;
    }

    void lowerScores(std::uint64_t card) {
        int numbers[64];
        const int count = elementsOf(card, numbers);
        const std::uint64_t allPlaces =
            count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        const std::uint64_t pool = X_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << X_) - 1;
        outsideCount_ = elementsOf(pool & ~card, outside_);
        // newCount[I] for every I (places within the card) holding a newly
        // covered subset.
        touched_.clear();
        std::uint64_t updates = 0;
        forEachSubsetMask(numbers, count, Z_, 0, [&](std::uint64_t places, std::uint64_t rank) {
            if (!uncovered_.has(rank)) return;
            uncovered_.remove(rank);
            const std::uint64_t others = allPlaces & ~places;
            for (std::uint64_t extra = others;; extra = (extra - 1) & others) {
                const std::uint64_t shared = places | extra;
                if (newCount_[shared]++ == 0) {
                    touched_.push_back(shared);
                    updates += binomial(X_ - count, count - std::popcount(shared));
                }
                if (extra == 0) break;
            }
        });

        if (updates < sequentialWork_)
            lowerOnCallingThread(numbers, updates);
        else
            lowerInRanges(numbers);
        for (const std::uint64_t shared : touched_) newCount_[shared] = 0;
    }

    // Lowers the `cardCount` cards of a small step. Unless the scores sit in
    // the processor's cache, the ranks come first, so that each score can be
    // asked for a little before it is written.
    void lowerOnCallingThread(const int* numbers, std::uint64_t cardCount) {
        if (lowerInPlace_) {
            for (const std::uint64_t shared : touched_) {
                const std::uint64_t amount = newCount_[shared];
                forEachCardSharing(
                    shared, numbers, workerTables_[0],
                    [scores = scores_.data(), firsts = firsts_.data(), amount](std::uint64_t rank) {
                        lower(scores, firsts, rank, amount);
                    });
            }
            return;
        }
        pending_.resize(cardCount);
        Lowering* pending = pending_.data();
        std::size_t count = 0;
        for (const std::uint64_t shared : touched_) {
            const std::uint64_t amount = newCount_[shared];
            forEachCardSharing(shared, numbers, workerTables_[0], [&](std::uint64_t rank) {
                pending[count++] = {rank, amount};
            });
        }
        for (std::size_t index = 0; index < count; ++index) {
            if (index + kAhead < count) prefetchScore(pending[index + kAhead].rank);
            lower(scores_.data(), firsts_.data(), pending[index].rank, pending[index].amount);
        }
    }

    // Lowers the scores of a large step in two passes, so that every score
    // is written by one worker alone and the writes stay close together:
    // workers first file the cards of their shared sets by range of ranks,
    // then each range is lowered by one worker.
    void lowerInRanges(const int* numbers) {
        // Shared sets are handed out a few at a time: most hold few cards.
        const std::size_t batch =
            std::max<std::size_t>(1, touched_.size() / (kBatchesPerWorker * pool_.size()));
        std::atomic<std::size_t> nextShared{0};
        pool_.run([&](int worker) {
            std::vector<std::vector<Filed>>& filed = filed_[worker];
            for (std::size_t start = nextShared.fetch_add(batch, std::memory_order_relaxed);
                 start < touched_.size();
                 start = nextShared.fetch_add(batch, std::memory_order_relaxed)) {
                for (std::size_t index = start; index < std::min(start + batch, touched_.size());
                     ++index) {
                    const std::uint64_t shared = touched_[index];
                    const std::uint64_t amount = newCount_[shared];
                    forEachCardSharing(
                        shared, numbers, workerTables_[worker], [&](std::uint64_t rank) {
                            filed[rank >> rangeShift_].push_back(
                                static_cast<Filed>((rank & rangeMask_) << amountBits_ | amount));
                        });
                }
            }
        });

        std::atomic<std::size_t> nextRange{0};
        pool_.run([&](int worker) {
            std::vector<std::uint64_t>& firsts = workerFirsts_[worker];
            firsts.assign(firsts_.size(), kNone);
            for (std::size_t range = nextRange.fetch_add(1, std::memory_order_relaxed);
                 range < rangeCount_; range = nextRange.fetch_add(1, std::memory_order_relaxed)) {
                const std::uint64_t first = range << rangeShift_;
                const Filed amountMask = (Filed{1} << amountBits_) - 1;
                for (std::vector<std::vector<Filed>>& filed : filed_) {
                    const Filed* entries = filed[range].data();
                    const std::size_t count = filed[range].size();
                    for (std::size_t index = 0; index < count; ++index) {
                        if (index + kAhead < count)
                            prefetchScore(first + (entries[index + kAhead] >> amountBits_));
                        lower(scores_.data(), firsts.data(),
                              first + (entries[index] >> amountBits_), entries[index] & amountMask);
                    }
                    filed[range].clear();
                }
            }
        });
        for (const std::vector<std::uint64_t>& firsts : workerFirsts_)
            for (std::size_t score = 0; score < firsts.size(); ++score)
                firsts_[score] = std::min(firsts_[score], firsts[score]);
    }

    // Calls visit(places, rank) for every r-subset of the ascending elements:
    // which of them it takes, and its rank among the r-subsets of the pool.
    template <typename Visit>
    static void forEachSubsetMask(const int* elements, int count, int r, std::uint64_t partial,
                                  Visit&& visit, std::uint64_t rank = 0) {
        if (r == 0) {
            visit(partial, rank);
            return;
        }
        for (int index = r - 1; index < count; ++index) {
            forEachSubsetMask(elements, index, r - 1, partial | (std::uint64_t{1} << index), visit,
                              rank + binomialInRange(elements[index], r));
        }
    }

    const int X_;
    const int Y_;
    const int Z_;
    const std::uint64_t sequentialWork_;
    const bool lowerInPlace_;
    const std::uint64_t cardCount_;
    WorkerPool& pool_;
    UncoveredSubsets uncovered_;
    HugePageArray<Score> scores_;
    std::vector<std::uint64_t> firsts_;
    std::vector<std::vector<std::uint64_t>> workerFirsts_;
    std::vector<CardTables> workerTables_;
    std::vector<std::uint32_t> newCount_;
    std::vector<std::uint64_t> touched_;
    // The numbers of the pool outside the chosen card, ascending.
    int outside_[64];
    int outsideCount_ = 0;
    struct Lowering {
        std::uint64_t rank;
        std::uint64_t amount;
    };
    std::vector<Lowering> pending_;
    // Cards filed for lowering, per worker and range of 2^rangeShift_ ranks:
    // the rank within the range above the amount the score falls by.
    using Filed = std::uint32_t;
    const int amountBits_;
    const int rangeShift_;
    const std::uint64_t rangeMask_;
    const std::uint64_t rangeCount_;
    std::vector<std::vector<std::vector<Filed>>> filed_;
};

}  // namespace

double eagerUpdateCount(int X, int Y, int Z) {
    return static_cast<double>(binomial(X, Z)) * static_cast<double>(binomial(X - Z, Y - Z));
}

std::vector<Set> eagerGreedyCover(int X, int Y, int Z, const SearchPlan& plan, WorkerPool& pool) {
    switch (plan.boundBytes) {
        case 1:
            return EagerGreedy<std::uint8_t>(X, Y, Z, plan, pool).run();
        case 2:
            return EagerGreedy<std::uint16_t>(X, Y, Z, plan, pool).run();
        case 4:
            return EagerGreedy<std::uint32_t>(X, Y, Z, plan, pool).run();
        default:
            return EagerGreedy<std::uint64_t>(X, Y, Z, plan, pool).run();
    }
}

}  // namespace solver
