#pragma once

#include <filesystem>
#include <string_view>

#include "platform/result.h"

namespace platform {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }

    // Closes now, so that a late write error (a full disk, a network file
    // system) is seen; reported against `path`.
    Status close(const std::filesystem::path& path);

private:
    int descriptor_ = -1;
};

// Writes all of `bytes`, resuming after interruptions and short writes.
// Errors are reported against `path`.
Status writeAll(int descriptor, std::string_view bytes, const std::filesystem::path& path);

}  // namespace platform
