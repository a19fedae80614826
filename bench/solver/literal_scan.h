#pragma once

#include <cstdint>
#include <vector>

namespace solver_bench {

// The greedy rule run the plain way, in one thread: every step scans every
// mask below 2^X, scores each card of Y numbers against every uncovered
// Z-subset, and keeps the first highest score.
std::vector<std::uint64_t> literalScanCover(int X, int Y, int Z);

}  // namespace solver_bench
