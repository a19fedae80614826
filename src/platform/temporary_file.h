#pragma once

#include <filesystem>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/result.h"

namespace platform {

// A private file (mode 0600) in the folder of a target, to be renamed over it
// once complete. Removed when the object goes, unless `keep()` was called.
// A file made by `createUnnamedFileBeside` has no name (and an empty path)
// until `giveName`.
class TemporaryFile {
public:
    TemporaryFile(FileDescriptor descriptor, std::filesystem::path path)
        : descriptor_(std::move(descriptor)), path_(std::move(path)) {}
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int descriptor() const { return descriptor_.get(); }
    const std::filesystem::path& path() const { return path_; }
    FileDescriptor& file() { return descriptor_; }

    // Links an unnamed file under a temporary name beside `target`, so that
    // it can be renamed into place; a named file keeps its name.
    Status giveName(const std::filesystem::path& target);

    // The file stays where it is: it was renamed into place, or the caller
    // takes charge of removing it.
    void keep() { kept_ = true; }

private:
    void discard();

    FileDescriptor descriptor_;
    std::filesystem::path path_;
    bool kept_ = false;
};

// The one place that makes temporary files. The name is short and fixed in
// length (".vrm" and six random characters), so that a target name of up to
// the system's limit still has a temporary neighbour; the descriptor is not
// inherited by child processes. Errors are reported against `target`.
Result<TemporaryFile> createTemporaryFileBeside(const std::filesystem::path& target);

// A file with no name in the folder of `target` (Linux's O_TMPFILE), so that
// a process killed before `giveName` leaves nothing behind. Where the file
// system cannot make one, or /proc (through which it is named) is missing, a
// named file as above.
Result<TemporaryFile> createUnnamedFileBeside(const std::filesystem::path& target);

// Whether `name` (a file name, no folder) has the form of the names above.
bool isTemporaryFileName(std::string_view name);

}  // namespace platform
