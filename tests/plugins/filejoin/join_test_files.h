#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "plugins/filejoin/core/bet_lines.h"
#include "test_environment.h"

namespace join_testing {

// Marks each formatted line, and whether it was to be sorted, so a test sees
// which lines went through the formatting and with which flag.
inline const filejoin::LineFormatter kMarkingFormatter = [](const std::string& line, bool sorted) {
    return "<" + line + (sorted ? "|sorted>" : ">");
};

// Files in1.txt, in2.txt, ... in `folder` holding `contents`, in order.
inline std::vector<std::filesystem::path> writeInputs(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& contents) {
    std::vector<std::filesystem::path> paths;
    for (const std::string& content : contents) {
        paths.push_back(folder / ("in" + std::to_string(paths.size() + 1) + ".txt"));
        testing_support::writeFile(paths.back(), content);
    }
    return paths;
}

}  // namespace join_testing
