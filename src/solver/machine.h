#pragma once

#include <cstdint>

namespace solver {

// The logical processors this process may run on (its CPU affinity).
std::int64_t availableProcessors();

// The memory this process may use: the smallest of the machine's physical
// memory, the process's address-space limit (RLIMIT_AS) and its control
// group's memory limit (memory.max); 0 when none of them is known.
std::uint64_t usableMemoryBytes();

}  // namespace solver
