#pragma once

#include <cstdint>

namespace solver {

// The logical processors this process may run on (its CPU affinity).
std::int64_t availableProcessors();

// The machine's physical memory in bytes.
std::uint64_t physicalMemoryBytes();

}  // namespace solver
