#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/result.h"
#include "platform/temporary_file.h"

namespace platform {

// Writes a file so that it either keeps its old contents or holds all of the
// new ones: the bytes go to a file without a name in the target's folder,
// which `commit` flushes to disk, names and renames over the target. Without a
// commit, also when the process is killed, nothing is left beside the target.
// Where the file system cannot make a file without a name, a temporary file
// beside the target takes the bytes; a killed process leaves that one.
//
// What is already at the target decides the way:
// - a symbolic link: the file it points at is replaced and the link stays
//   (a dangling link creates the file it names);
// - a character device or a FIFO (/dev/stdout, a pipe): written in place,
//   and a write error is reported; a FIFO without a reader is an error
//   rather than a wait;
// - a folder or another kind of file: refused;
// - a regular file the user may not write: refused, also for root when no one
//   has the write permission.
class AtomicFileWriter {
public:
    static constexpr mode_t kNewFileMode = 0644;

    static Result<AtomicFileWriter> open(const std::filesystem::path& target);

    AtomicFileWriter(AtomicFileWriter&&) noexcept = default;
    AtomicFileWriter& operator=(AtomicFileWriter&&) noexcept = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter() = default;

    Status append(std::string_view bytes);

    // Puts the bytes appended so far on the disk, so that a commit after it
    // is quick: a caller that must commit under a lock flushes first.
    Status flush();

    // Gives the file `mode`, flushes it and puts it in place. Without a mode
    // a replaced file keeps its permission bits (a private file stays
    // private) and a new one gets kNewFileMode. A device or FIFO written in
    // place keeps its own. After a failed append the commit fails with the
    // same error and changes nothing.
    Status commit(std::optional<mode_t> mode = std::nullopt);

private:
    AtomicFileWriter(std::filesystem::path target, FileDescriptor inPlace)
        : target_(std::move(target)), inPlace_(std::move(inPlace)) {}
    AtomicFileWriter(std::filesystem::path target, std::filesystem::path destination,
                     TemporaryFile staged, mode_t keptMode)
        : target_(std::move(target)),
          destination_(std::move(destination)),
          keptMode_(keptMode),
          staged_(std::move(staged)) {}

    int descriptor() const;
    Status commitStaged(mode_t mode);

    std::filesystem::path target_;       // as the caller named it, for messages
    std::filesystem::path destination_;  // the file the rename replaces
    mode_t keptMode_ = kNewFileMode;     // the replaced file's permission bits
    std::optional<TemporaryFile> staged_;
    FileDescriptor inPlace_;
    std::optional<Error> failure_;
};

// Opens, appends `bytes` and commits in one call.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           std::optional<mode_t> mode = std::nullopt);

}  // namespace platform
