#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/file_descriptor.h"
#include "platform/result.h"

namespace platform {

// Succeeds when `path` (links followed) is a regular file. Otherwise the
// error's kind says why: notFound, isFolder, notRegularFile (a FIFO, a device,
// a socket) or what the system answered.
Status checkRegularFile(const std::filesystem::path& path);

// Opens a regular file for reading. The type is checked before opening and
// again on the open file, and the open never waits, so a FIFO or a device put
// in the file's place is refused rather than read or waited on.
Result<FileDescriptor> openRegularFile(const std::filesystem::path& path);

// Reads a whole regular file of at most `maxBytes` bytes; a larger one is an
// error of kind tooLarge. Files of /proc, whose size is not known before
// reading, are read up to the same cap.
Result<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace platform
