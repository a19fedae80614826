#pragma once

// A data file that several programs change: the print tasks, the margin
// profiles, the plug-ins' settings. Every change takes the lock on the file
// "<file>.lock" beside it, reads the file again (another program may have
// changed it since), changes the bytes and writes them whole through the
// atomic writer before it lets the lock go. Nothing is written after a failed
// read: a file that cannot be read stays as it is, or is first set aside when
// the caller asks, so that its data is never replaced by less.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// What becomes of a file that is there but cannot be read (a folder in its
// place, no permission, too large), or whose bytes the caller finds damaged.
enum class DamagedFile {
    Refused,   // the change fails and the file stays as it is
    SetAside,  // renamed to "<file>.bak" (".bak.1", ... when taken); the
               // change then starts from no file
};

// The beginning of the message of a failure at each step, in the caller's
// words; the reason follows it.
struct SharedFileTexts {
    std::string lockFailed = {};
    std::string readFailed = {};
    std::string setAsideFailed = {};
    std::string writeFailed = {};
};

struct SharedFile {
    std::filesystem::path path = {};
    // The largest file its readers accept: a larger one cannot be read, and a
    // change that would give a larger one is refused.
    std::size_t largest = 0;
    // Of the file written; without one a replaced file keeps its own (see
    // AtomicFileWriter::commit).
    std::optional<mode_t> mode = std::nullopt;
    DamagedFile damaged = DamagedFile::Refused;
    // With DamagedFile::SetAside: whether bytes that were read are damaged.
    std::function<bool(std::string_view bytes)> isDamaged = {};
    SharedFileTexts texts = {};
};

// The file as the change finds it under the lock.
struct SharedFileContents {
    std::optional<std::string> bytes = {};  // nothing when there is no file
    std::filesystem::path setAside = {};    // where a damaged file was just moved
};

// Answers the bytes that replace the file, nothing to leave it as it is, or
// why it cannot be changed (then nothing is written).
using SharedFileChange =
    std::function<Result<std::optional<std::string>>(const SharedFileContents& contents)>;

// One change of `file` under its lock; answers whether the file was written.
// Bytes larger than `file.largest` are refused (kind tooLarge, after the
// caller's writeFailed text) and the file stays as it was.
// The lock's folder, the file's folder, is made when it is missing.
Result<bool> updateSharedFile(const SharedFile& file, const SharedFileChange& change);

}  // namespace platform
