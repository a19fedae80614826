#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"

namespace platform {

Result<FileLock> FileLock::acquire(const std::filesystem::path& lockFile, LockWait wait) {
    std::error_code folderError;
    if (lockFile.has_parent_path()) {
        std::filesystem::create_directories(lockFile.parent_path(), folderError);
        if (folderError) return systemError(folderError.value(), lockFile.parent_path());
    }
    // A link in the lock file's place could make the lock create or hold
    // another file: it is refused.
    const int descriptor =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (descriptor < 0 && errno == ELOOP) return fileError(ErrorKind::notRegularFile, lockFile);
    if (descriptor < 0) return systemError(errno, lockFile);
    const int operation = wait == LockWait::NoWait ? LOCK_EX | LOCK_NB : LOCK_EX;
    int result;
    do {
        result = ::flock(descriptor, operation);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(descriptor);
        // flock answers a lock held elsewhere with EWOULDBLOCK, which in
        // general means "try again"; here it is the lock being busy.
        if (error == EWOULDBLOCK) return fileError(ErrorKind::busy, lockFile);
        return systemError(error, lockFile);
    }
    return FileLock(descriptor);
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(other.descriptor_) {
    other.descriptor_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (descriptor_ >= 0) {
        ::flock(descriptor_, LOCK_UN);
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

bool isLockHeld(const std::filesystem::path& lockFile) {
    const int descriptor = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (descriptor < 0) return false;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

}  // namespace platform
