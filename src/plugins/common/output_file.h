#pragma once

#include <filesystem>
#include <vector>

#include "platform/result.h"

namespace plugins {

// Succeeds unless `output` is the same file as one of `inputs`: the same
// device and inode, links followed, so that a symbolic or hard link to an
// input, or the input under another name, is found too. Writing there would
// replace the bets read with what was made from them. An output or an input
// that does not exist is no match.
platform::Status checkOutputIsNoInput(const std::vector<std::filesystem::path>& inputs,
                                      const std::filesystem::path& output);

}  // namespace plugins
