/*
 * Reads one file to be joined through the shared bet-file reader, refusing any file larger than
 * kLargestJoinedFile.
 */
#include "plugins/filejoin/core/bet_lines.h"

#include "platform/bet_file_text.h"

namespace filejoin {

platform::Result<Lines> readJoinedFile(const std::filesystem::path& path) {
    return platform::readBetFileLines(path, kLargestJoinedFile);
}

}  // namespace filejoin
