#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/system_error.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Links a path may go through before the chain counts as a loop (the
// kernel's own limit).
constexpr int kMostLinks = 40;

// What a replaced file passes on to its successor: read, write and execute
// for each class of user, never the set-id or sticky bits.
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

struct LinkEnd {
    fs::path path;
    // The chain passed through /proc (/dev/stdout -> /proc/self/fd/1), whose
    // links name open files, not places where a file can be renamed.
    bool throughProcess = false;
};

bool isOnProcessFileSystem(const struct stat& info) {
    struct stat proc {};
    return ::stat("/proc", &proc) == 0 && info.st_dev == proc.st_dev;
}

// Follows the chain of symbolic links that starts at `path` to the name that
// is not a link, or that does not exist yet.
Result<LinkEnd> followLinks(const fs::path& path) {
    LinkEnd end{path};
    for (int step = 0; step <= kMostLinks; ++step) {
        struct stat info {};
        if (::lstat(end.path.c_str(), &info) != 0) {
            if (errno == ENOENT) return end;
            return systemError(errno, path);
        }
        if (!S_ISLNK(info.st_mode)) return end;
        std::error_code error;
        const fs::path next = fs::read_symlink(end.path, error);
        if (error) return systemError(error.value(), path);
        if (isOnProcessFileSystem(info)) end.throughProcess = true;
        end.path = next.is_absolute() ? next : end.path.parent_path() / next;
    }
    return fileError(ErrorKind::tooManyLinks, path);
}

// Opens a device, a FIFO or an open file named through /proc for writing
// where it is. Never creates, never truncates a device; a FIFO with no reader
// fails at once instead of waiting for one.
Result<FileDescriptor> openInPlace(const fs::path& target, int extraFlags) {
    FileDescriptor file(
        ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags));
    if (!file.isOpen()) return systemError(errno, target);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return systemError(errno, target);
    return file;
}

Status checkWritable(const fs::path& target, mode_t mode) {
    if (::access(target.c_str(), W_OK) != 0) return systemError(errno, target);
    // access() lets root write anything; a file that no one may write was
    // made read-only on purpose.
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return fileError(ErrorKind::permissionDenied, target);
    return {};
}

// The folder's own entry must reach the disk for a rename to last.
Status syncFolder(const fs::path& folder, const fs::path& target) {
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen()) return systemError(errno, target);
    // Some file systems cannot sync a folder; the rename stands all the same.
    if (::fsync(descriptor.get()) != 0 && errno != EINVAL) return systemError(errno, target);
    return {};
}

}  // namespace

Result<AtomicFileWriter> AtomicFileWriter::open(const fs::path& target) {
    if (target.empty()) return fileError(ErrorKind::notFound, target);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return systemError(errno, target);
    if (exists) {
        if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
            Result<FileDescriptor> device = openInPlace(target, 0);
            if (!device) return device.error();
            return AtomicFileWriter(target, std::move(device).value());
        }
        if (S_ISDIR(info.st_mode)) return fileError(ErrorKind::isFolder, target);
        if (!S_ISREG(info.st_mode)) return fileError(ErrorKind::notRegularFile, target);
        if (Status writable = checkWritable(target, info.st_mode); !writable)
            return writable.error();
    }

    Result<LinkEnd> end = followLinks(target);
    if (!end) return end.error();
    if (exists && end.value().throughProcess) {
        // Standard output sent to a file: add to that file, as the shell
        // opened it, rather than put a new file in its place.
        Result<FileDescriptor> open = openInPlace(target, O_APPEND);
        if (!open) return open.error();
        return AtomicFileWriter(target, std::move(open).value());
    }
    Result<TemporaryFile> staged = createUnnamedFileBeside(end.value().path);
    if (!staged) return staged.error();
    const mode_t keptMode = exists ? info.st_mode & kPermissionBits : kNewFileMode;
    return AtomicFileWriter(target, std::move(end.value().path), std::move(staged).value(),
                            keptMode);
}

int AtomicFileWriter::descriptor() const {
    return staged_ ? staged_->descriptor() : inPlace_.get();
}

Status AtomicFileWriter::append(std::string_view bytes) {
    if (failure_) return *failure_;
    Status written = writeAll(descriptor(), bytes, target_);
    if (!written) failure_ = written.error();
    return written;
}

Status AtomicFileWriter::flush() {
    if (failure_) return *failure_;
    // A device or FIFO written in place may not support a flush.
    if (::fsync(descriptor()) != 0 && errno != EINVAL) return systemError(errno, target_);
    return {};
}

Status AtomicFileWriter::commit(std::optional<mode_t> mode) {
    if (failure_) return *failure_;
    if (!staged_) return inPlace_.close(target_);
    Status committed = commitStaged(mode.value_or(keptMode_));
    staged_.reset();
    return committed;
}

Status AtomicFileWriter::commitStaged(mode_t mode) {
    if (::fchmod(staged_->descriptor(), mode) != 0 || ::fsync(staged_->descriptor()) != 0)
        return systemError(errno, target_);
    // A name first: rename, unlike linkat, replaces the old file in one step.
    if (Status named = staged_->giveName(destination_); !named) return named;
    if (Status closed = staged_->file().close(target_); !closed) return closed;
    if (::rename(staged_->path().c_str(), destination_.c_str()) != 0)
        return systemError(errno, target_);
    staged_->keep();
    return syncFolder(staged_->path().parent_path(), target_);
}

Status writeFileAtomically(const fs::path& target, std::string_view bytes,
                           std::optional<mode_t> mode) {
    Result<AtomicFileWriter> writer = AtomicFileWriter::open(target);
    if (!writer) return writer.error();
    if (Status appended = writer.value().append(bytes); !appended) return appended;
    return writer.value().commit(mode);
}

}  // namespace platform
