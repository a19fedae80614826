#pragma once

#include <vector>

#include "solver/greedy_search.h"
#include "solver/set.h"
#include "solver/worker_pool.h"

namespace solver {

// The exact greedy run with an exact score per card, lowered as subsets get
// covered: every newly covered subset lowers each card that holds it. Fast
// when those cards are few; it needs one score of plan.boundBytes per card, and
// counters for the 2^Y subsets of a card (Y <= kLargestEagerCard).
inline constexpr int kLargestEagerCard = 20;

// A step whose updates number below plan.sequentialWork runs on the calling
// thread alone.
std::vector<Set> eagerGreedyCover(int X, int Y, int Z, const SearchPlan& plan, WorkerPool& pool);

// How many score updates such a run makes: every Z-subset lowers every card
// that holds it, once.
double eagerUpdateCount(int X, int Y, int Z);

}  // namespace solver
