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
    FileDescriptor descriptor(
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
    if (!descriptor.isOpen() && errno == ELOOP)
        return fileError(ErrorKind::notRegularFile, lockFile);
    if (!descriptor.isOpen()) return systemError(errno, lockFile);
    const int operation = wait == LockWait::NoWait ? LOCK_EX | LOCK_NB : LOCK_EX;
    int result;
    do {
        result = ::flock(descriptor.get(), operation);
    } while (result != 0 && errno == EINTR);
    // flock answers a lock held elsewhere with EWOULDBLOCK, which in general
    // means "try again"; here it is the lock being busy.
    if (result != 0 && errno == EWOULDBLOCK) return fileError(ErrorKind::busy, lockFile);
    if (result != 0) return systemError(errno, lockFile);
    return FileLock(std::move(descriptor));
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = std::move(other.descriptor_);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (descriptor_.isOpen()) ::flock(descriptor_.get(), LOCK_UN);
    descriptor_ = FileDescriptor();
}

bool isLockHeld(const std::filesystem::path& lockFile) {
    const FileDescriptor descriptor(
        ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY));
    return descriptor.isOpen() && ::flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0 &&
           errno == EWOULDBLOCK;
}

}  // namespace platform
