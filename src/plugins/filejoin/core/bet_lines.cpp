#include "plugins/filejoin/core/bet_lines.h"

#include "platform/text_lines.h"

namespace filejoin {

platform::Result<Lines> readJoinedFile(const std::filesystem::path& path) {
    return platform::readTextFileLines(path, kLargestJoinedFile);
}

}  // namespace filejoin
