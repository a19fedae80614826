#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench_support {

// What a benchmark case printed and the peak memory of the process it ran in.
struct ChildCaseResult {
    std::string output;  // the first 4 KiB of its standard output
    double peakMiB = 0;
};

// Runs the benchmark program `self` again with `arguments` in a child
// process of its own, so that the case's peak memory is its own. Nothing when
// the child could not run or ended with a failure.
std::optional<ChildCaseResult> runChildCase(const char* self,
                                            const std::vector<std::string>& arguments);

}  // namespace bench_support
