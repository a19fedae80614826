/*
 * Checks that a path names a regular file, opens such a file for reading, and reads a small one
 * whole into a string under a byte cap. readSmallFile opens through openRegularFile, which checks
 * the type on the path before opening and again on the descriptor afterwards, so every read passes
 * both checks.
 */
#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/system_error.h"

namespace platform {
namespace {

// Both checks share this mapping: a folder gives isFolder, and any other non-regular type gives
// notRegularFile.
Status checkRegularMode(mode_t mode, const std::filesystem::path& path) {
    if (S_ISREG(mode)) return {};
    return fileError(S_ISDIR(mode) ? ErrorKind::isFolder : ErrorKind::notRegularFile, path);
}

}  // namespace

Status checkRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return systemError(errno, path);
    return checkRegularMode(info.st_mode, path);
}

Result<FileDescriptor> openRegularFile(const std::filesystem::path& path) {
    if (Status regular = checkRegularFile(path); !regular) return regular.error();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen()) return systemError(errno, path);
    // The path may have been swapped for something else since the check.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return systemError(errno, path);
    if (Status regular = checkRegularMode(info.st_mode, path); !regular) return regular.error();
    return file;
}

Result<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    Result<FileDescriptor> file = openRegularFile(path);
    if (!file) return file.error();
    struct stat info {};
    if (::fstat(file.value().get(), &info) != 0) return systemError(errno, path);
    // A /proc file reports size 0 and passes this check, which leaves the cap to the loop's check
    // on each chunk.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return fileError(ErrorKind::tooLarge, path);
    std::string contents;
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.value().get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return systemError(errno, path);
        }
        if (got == 0) return contents;
        // contents.size() never exceeds maxBytes here, so the subtraction cannot wrap; e.g. a cap
        // of 100 with 90 bytes already read refuses a chunk of 11.
        if (static_cast<std::size_t>(got) > maxBytes - contents.size())
            return fileError(ErrorKind::tooLarge, path);
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace platform
