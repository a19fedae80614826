#include "platform/shared_file.h"

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/free_name.h"
#include "platform/platform_texts.h"
#include "platform/small_file.h"

namespace platform {
namespace {

// Names tried for the copy of a damaged file before giving up.
constexpr int kSetAsideNames = 1000;

std::filesystem::path setAsideName(const std::filesystem::path& file, int attempt) {
    std::string name = file.string() + ".bak";
    if (attempt > 0) name += "." + std::to_string(attempt);
    return name;
}

// The file's contents under the lock, a damaged file set aside first when
// the caller asks.
Result<SharedFileContents> readUnderLock(const SharedFile& file) {
    Result<std::string> bytes = readSmallFile(file.path, file.largest);
    if (!bytes && bytes.error().kind == ErrorKind::notFound) return SharedFileContents{};
    const bool setAside = file.damaged == DamagedFile::SetAside;
    if (bytes && !(setAside && file.isDamaged && file.isDamaged(bytes.value())))
        return SharedFileContents{std::move(bytes).value(), {}};
    if (!setAside) return bytes.error().withContext(file.texts.readFailed);
    Result<std::filesystem::path> kept = moveToFreeName(
        file.path, [&](int attempt) { return setAsideName(file.path, attempt); }, kSetAsideNames);
    if (!kept) return kept.error().withContext(file.texts.setAsideFailed);
    return SharedFileContents{std::nullopt, std::move(kept).value()};
}

// A change that no reader could read back would leave every reader, and
// every later change, locked out of the file.
Status checkReadableSize(const SharedFile& file, std::size_t size) {
    if (size <= file.largest) return {};
    std::string reason = texts::kChangeTooLargeToRead;
    reason.replace(reason.find("%1"), 2, std::to_string(size));
    reason.replace(reason.find("%2"), 2, std::to_string(file.largest));
    return Error{file.path.string() + ": " + reason, ErrorKind::tooLarge, file.path};
}

}  // namespace

Result<bool> updateSharedFile(const SharedFile& file, const SharedFileChange& change) {
    Result<FileLock> lock = FileLock::acquire(file.path.string() + ".lock", LockWait::UntilFree);
    if (!lock) return lock.error().withContext(file.texts.lockFailed);
    Result<SharedFileContents> contents = readUnderLock(file);
    if (!contents) return contents.error();
    Result<std::optional<std::string>> changed = change(contents.value());
    if (!changed) return changed.error();
    if (!changed.value()) return false;
    if (Status readable = checkReadableSize(file, changed.value()->size()); !readable)
        return readable.error().withContext(file.texts.writeFailed);
    if (Status written = writeFileAtomically(file.path, *changed.value(), file.mode); !written)
        return written.error().withContext(file.texts.writeFailed);
    return true;
}

}  // namespace platform
