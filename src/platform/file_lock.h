#pragma once

#include <filesystem>

#include "platform/file_descriptor.h"
#include "platform/result.h"

namespace platform {

enum class LockWait { UntilFree, NoWait };

// An exclusive advisory lock (flock) on a lock file, held until the object is
// destroyed. Two programs that share a data file take the lock on a file
// beside it before they read, change and write the data.
class FileLock {
public:
    // Opens (creating when needed, mode 0600) and locks `lockFile`. With
    // LockWait::NoWait a lock held elsewhere fails at once with an error of kind `ErrorKind::busy`.
    static Result<FileLock> acquire(const std::filesystem::path& lockFile, LockWait wait);

    FileLock(FileLock&& other) noexcept = default;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}
    // Unlocks rather than only closes: a child forked meanwhile shares the
    // lock, and closing alone would leave it held.
    void release();

    FileDescriptor descriptor_;
};

// Whether another process holds the lock on `lockFile` right now. A missing
// file is a free lock.
bool isLockHeld(const std::filesystem::path& lockFile);

}  // namespace platform
