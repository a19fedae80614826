/*
 * Finds a name no file takes by trying the caller's candidates in order, either creating an empty
 * file under it or renaming an existing file onto it.
 */
#include "platform/free_name.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "platform/file_descriptor.h"
#include "platform/system_error.h"

namespace platform {

namespace fs = std::filesystem;

Result<fs::path> claimFreeName(const CandidateName& nameAt, int attempts) {
    fs::path candidate;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        candidate = nameAt(attempt);
        const FileDescriptor claimed(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (claimed.isOpen()) return candidate;
        // Any failure other than a taken name, such as a missing folder or no permission, stops at
        // once instead of trying the next name.
        if (errno != EEXIST) return systemError(errno, candidate);
    }
    return fileError(ErrorKind::alreadyExists, candidate);
}

Result<fs::path> moveToFreeName(const fs::path& file, const CandidateName& nameAt, int attempts) {
    fs::path candidate;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        candidate = nameAt(attempt);
        std::error_code error;
        // A dangling link counts as taken because symlink_status does not follow it; a failed
        // check reads as free and the rename is tried.
        if (fs::exists(fs::symlink_status(candidate, error))) continue;
        fs::rename(file, candidate, error);
        if (error) return systemError(error.value(), file);
        return candidate;
    }
    return fileError(ErrorKind::alreadyExists, candidate);
}

}  // namespace platform
