/*
 * Owns a POSIX descriptor, with -1 meaning none. A move hands the descriptor over and leaves -1
 * behind. The destructor closes it silently, while close reports errors.
 */
#include "platform/file_descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/system_error.h"

namespace platform {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // Moving into an open descriptor closes the old one first. A self-move does nothing, so a
        // descriptor is never closed under its own owner.
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Status FileDescriptor::close(const std::filesystem::path& path) {
    // The descriptor is gone after close() whatever it returns, also on EINTR.
    const int descriptor = std::exchange(descriptor_, -1);
    // EINTR is not treated as an error, since the descriptor is released either way and a retry
    // could close a reused number.
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR)
        return systemError(errno, path);
    return {};
}

Status writeAll(int descriptor, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return systemError(errno, path);
        }
        // A short write leaves the rest for the next turn: of 100 bytes with 60 written, the loop
        // runs again with 40.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

}  // namespace platform
