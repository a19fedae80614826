/*
 * Unpacks a zip archive into a target folder as one all-or-nothing step. unpackArchive plans the
 * entries, creates any missing folders at once, and has UnpackTransaction::stage write each file
 * to a hidden temporary name beside its place. Only after every entry is staged does placeAll
 * rename the files into place, moving any file they replace aside first. complete then deletes the
 * set-aside copies. If any step returns early, the transaction's destructor puts the set-aside
 * files back, removes new files and temporaries, and removes the folders it created, innermost
 * first.
 */
#include "update/archive_unpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/small_file.h"
#include "update/update_texts.h"
#include "update/zip_archive.h"

namespace update {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kDefaultFileMode = 0666;
// Used when /proc/self/status cannot be read or has no Umask line.
constexpr mode_t kFallbackUmask = 022;

platform::Error systemError(const fs::path& path, int error) {
    return platform::Error{path.string() + ": " + std::strerror(error)};
}

// The process's file-creation mask, read without changing it (umask() would
// change it for every thread for a moment).
mode_t processUmask() {
    constexpr std::size_t kLargestStatus = 64 * 1024;
    const platform::Result<std::string> status =
        platform::readSmallFile("/proc/self/status", kLargestStatus);
    if (!status) return kFallbackUmask;
    // The leading newline makes the match start at the beginning of a line. The 7 skipped
    // characters are "\nUmask:", and strtoul then skips the tab before the octal digits, so
    // "Umask:\t0022" gives 022.
    const std::size_t field = status.value().find("\nUmask:");
    if (field == std::string::npos) return kFallbackUmask;
    const char* value = status.value().c_str() + field + 7;
    return static_cast<mode_t>(std::strtoul(value, nullptr, 8) & 0777);
}

// Execute rights for the owner and for everyone who may read the file.
mode_t executableMode(mode_t mode) {
    mode |= S_IXUSR;
    // Example: 0640 becomes 0750; others cannot read the file, so they get no execute right.
    if ((mode & S_IRGRP) != 0) mode |= S_IXGRP;
    if ((mode & S_IROTH) != 0) mode |= S_IXOTH;
    return mode;
}

platform::Status writeAll(int descriptor, const char* bytes, size_t size, const fs::path& path) {
    // write may take fewer bytes than asked, so the rest is written from where it stopped. A call
    // interrupted by a signal before writing anything is retried.
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return systemError(path, errno);
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return {};
}

// A free name beside `destination`, reserved by creating an empty file.
platform::Result<fs::path> reserveNameBeside(const fs::path& destination, const char* kind) {
    // The name starts with a dot and stays in the destination's folder, so the later rename does
    // not cross file systems. For example, "/opt/app/lib.so" with ".update-" gives
    // "/opt/app/.lib.so.update-XXXXXX", and mkstemp fills in the last six characters.
    std::string pattern =
        (destination.parent_path() / ("." + destination.filename().string() + kind + "XXXXXX"))
            .string();
    // mkstemp creates the file exclusively, so the name cannot collide with an existing one. The
    // descriptor is closed here, and the empty file stays as the reservation.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return systemError(destination, errno);
    ::close(descriptor);
    return fs::path(pattern);
}

// The changes of one unpacking, undone unless it completes.
class UnpackTransaction {
public:
    UnpackTransaction() = default;
    // Copies are refused because each copy's destructor would roll the same changes back again.
    UnpackTransaction(const UnpackTransaction&) = delete;
    UnpackTransaction& operator=(const UnpackTransaction&) = delete;
    // Runs on every early return of unpackArchive, so a failure leaves the target as it was.
    ~UnpackTransaction() {
        if (!completed_) rollBack();
    }

    // Folders are made at once rather than staged; each one made is recorded so that rollBack can
    // remove it.
    platform::Status prepareFolder(const fs::path& folder) {
        return createMissingFolders(folder, createdFolders_);
    }

    platform::Status stage(zip_t* archive, const PlannedEntry& entry, const fs::path& destination,
                           mode_t mode);
    platform::Status placeAll();
    void complete();

private:
    struct StagedFile {
        fs::path temporary;  // empty once renamed into place
        fs::path destination;
        fs::path relativePath;
    };
    struct PlacedFile {
        fs::path destination;
        std::optional<fs::path> keptAside;  // the file it replaced
    };

    platform::Status place(StagedFile& file);
    void rollBack();

    // Outermost first, in the order createMissingFolders made them.
    std::vector<fs::path> createdFolders_;
    std::vector<StagedFile> staged_;
    std::vector<PlacedFile> placed_;
    // Set only by complete; until then the destructor rolls back.
    bool completed_ = false;
};

platform::Status UnpackTransaction::stage(zip_t* archive, const PlannedEntry& entry,
                                          const fs::path& destination, mode_t mode) {
    platform::Result<fs::path> temporary = reserveNameBeside(destination, ".update-");
    if (!temporary) return temporary.error();
    // Recorded before anything can fail, so the destructor also removes the reserved file on the
    // error returns below.
    staged_.push_back({temporary.value(), destination, entry.relativePath});

    // O_TRUNC empties the reserved file. No O_CREAT is needed because reserveNameBeside left the
    // file in place.
    const int descriptor = ::open(temporary.value().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0) return systemError(entry.relativePath, errno);
    // Closes the descriptor on every early return below.
    struct Closer {
        int descriptor;
        ~Closer() {
            if (descriptor >= 0) ::close(descriptor);
        }
    } closer{descriptor};

    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(archive, entry.index, 0), &zip_fclose);
    if (!file) return platform::Error{entry.archiveName + ": " + zip_strerror(archive)};

    std::array<char, 64 * 1024> buffer;
    std::uint64_t total = 0;
    while (true) {
        const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
        if (read < 0)
            return platform::Error{entry.archiveName + ": " + zip_file_strerror(file.get())};
        if (read == 0) break;
        total += static_cast<std::uint64_t>(read);
        // A size recorded smaller than the data would slip past the size limit.
        if (total > entry.size)
            return platform::Error{texts::kEntrySizeMismatch + entry.archiveName};
        if (platform::Status written =
                writeAll(descriptor, buffer.data(), static_cast<size_t>(read), entry.relativePath);
            !written)
            return written;
    }
    // Catches data that ended before the recorded size, the opposite of the check inside the loop.
    if (total != entry.size) return platform::Error{texts::kEntrySizeMismatch + entry.archiveName};

    // fchmod sets the final rights exactly, whatever the umask. fsync puts the data on disk before
    // a rename makes it visible under its real name.
    if (::fchmod(descriptor, mode) != 0 || ::fsync(descriptor) != 0)
        return systemError(entry.relativePath, errno);
    // Disarms the Closer so the descriptor is closed only once and an error from close is
    // reported.
    closer.descriptor = -1;
    if (::close(descriptor) != 0) return systemError(entry.relativePath, errno);
    return {};
}

platform::Status UnpackTransaction::place(StagedFile& file) {
    struct stat existing {};
    std::optional<fs::path> keptAside;
    // lstat does not follow a symbolic link, so a link in the file's place is moved aside itself.
    if (::lstat(file.destination.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return platform::Error{texts::kFolderInTheWay + file.relativePath.string()};
        // The old file is renamed over the reserved empty file, so no other file can take that
        // name.
        platform::Result<fs::path> aside = reserveNameBeside(file.destination, ".update-old-");
        if (!aside) return aside.error();
        // errno is saved before unlink, because unlink may change it. The reserved name is then
        // removed.
        if (::rename(file.destination.c_str(), aside.value().c_str()) != 0) {
            const int error = errno;
            ::unlink(aside.value().c_str());
            return systemError(file.relativePath, error);
        }
        keptAside = aside.value();
    } else if (errno != ENOENT) {
        return systemError(file.relativePath, errno);
    }

    // If the new file cannot be moved in, the old file is renamed back before returning.
    if (::rename(file.temporary.c_str(), file.destination.c_str()) != 0) {
        const int error = errno;
        if (keptAside) ::rename(keptAside->c_str(), file.destination.c_str());
        return systemError(file.relativePath, error);
    }
    // Cleared so that rollBack does not unlink a name that now belongs to the destination.
    file.temporary.clear();
    placed_.push_back({file.destination, keptAside});
    return {};
}

platform::Status UnpackTransaction::placeAll() {
    // Stops at the first failure; files already placed stay in placed_ for rollBack.
    for (StagedFile& file : staged_) {
        if (platform::Status placed = place(file); !placed) return placed;
    }
    return {};
}

void UnpackTransaction::complete() {
    // Only now, with every file in place, are the replaced copies deleted.
    for (const PlacedFile& file : placed_) {
        if (file.keptAside) ::unlink(file.keptAside->c_str());
    }
    completed_ = true;
}

void UnpackTransaction::rollBack() {
    // Undone newest first: each placed file is swapped back for the copy it replaced, or removed
    // when it replaced nothing.
    for (auto file = placed_.rbegin(); file != placed_.rend(); ++file) {
        if (file->keptAside)
            ::rename(file->keptAside->c_str(), file->destination.c_str());
        else
            ::unlink(file->destination.c_str());
    }
    for (const StagedFile& file : staged_) {
        // Temporaries already renamed into place have empty paths and are skipped.
        if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
    }
    // Comes after the files are gone. rmdir removes only empty folders, so a folder still holding
    // other files stays.
    removeCreatedFolders(createdFolders_);
}

// weakly_canonical resolves the existing part of the path and normalises the rest, so a
// destination not yet unpacked can still be compared. Any error yields an empty path.
fs::path canonicalOrEmpty(const fs::path& path) {
    if (path.empty()) return {};
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? fs::path() : canonical;
}

}  // namespace

platform::Status createMissingFolders(const fs::path& folder, std::vector<fs::path>& created) {
    fs::path existing = folder.lexically_normal();
    // A trailing separator leaves an empty file name; for example, "/a/b/c/" becomes "/a/b/c".
    if (existing.filename().empty()) existing = existing.parent_path();
    std::vector<fs::path> missing;
    struct stat status {};
    // Walks upward, collecting each folder that stat fails on, until one is found. The root is its
    // own parent, which ends the walk.
    while (!existing.empty() && ::stat(existing.c_str(), &status) != 0) {
        missing.push_back(existing);
        if (existing == existing.parent_path()) break;
        existing = existing.parent_path();
    }
    // Example: if "/a" exists and "/a/b/c" is asked for, missing holds "/a/b/c" then "/a/b". They
    // are made as "/a/b" and then "/a/b/c".
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        if (::mkdir(path->c_str(), 0777) != 0) return systemError(*path, errno);
        created.push_back(*path);
    }
    return {};
}

void removeCreatedFolders(const std::vector<fs::path>& created) {
    // Innermost first, so each folder's created children are removed before rmdir reaches it.
    for (auto folder = created.rbegin(); folder != created.rend(); ++folder)
        ::rmdir(folder->c_str());
}

platform::Status unpackArchive(const fs::path& archive, const fs::path& target,
                               const UnpackOptions& options, UnpackObserver& observer,
                               StopSignal& stop) {
    platform::Result<ZipArchive> opened = ZipArchive::openFile(archive);
    if (!opened) return opened.error();
    zip_t* zip = opened.value().handle();
    platform::Result<std::vector<PlannedEntry>> plan = planUnpacking(zip, options.limits);
    if (!plan) return plan.error();

    // Empty when no executable was given or its path cannot be resolved; then no entry is treated
    // as the executable.
    const fs::path executable = canonicalOrEmpty(options.executable);
    const mode_t umask = processUmask();
    const std::vector<PlannedEntry>& entries = plan.value();
    UnpackTransaction transaction;
    for (size_t done = 0; done < entries.size(); ++done) {
        // Checked before each entry. Returning destroys the transaction, which rolls back what was
        // staged.
        if (stop.requested()) return platform::Error{texts::kInterrupted};
        const PlannedEntry& entry = entries[done];
        observer.entryStarted(entry.archiveName);

        const fs::path destination = target / entry.relativePath;
        // A file entry needs its parent folder; a folder entry needs the folder itself.
        const fs::path folder = entry.isFolder ? destination : destination.parent_path();
        if (platform::Status prepared = transaction.prepareFolder(folder); !prepared)
            return prepared;
        if (!entry.isFolder) {
            // Example: with no recorded mode and a umask of 022, 0666 & ~022 gives 0644. If this
            // is the executable, executableMode makes it 0755.
            mode_t mode = entry.mode.value_or(kDefaultFileMode) & ~umask;
            if (!executable.empty() && canonicalOrEmpty(destination) == executable)
                mode = executableMode(mode);
            if (platform::Status staged = transaction.stage(zip, entry, destination, mode); !staged)
                return staged;
        }
        // Counts entries, not bytes; done + 1 is the number of entries finished.
        observer.progressChanged(progressPercent(done + 1, entries.size()));
    }
    // A stop during the last entry is still honoured before any file is renamed into place.
    if (stop.requested()) return platform::Error{texts::kInterrupted};
    if (platform::Status placed = transaction.placeAll(); !placed) return placed;
    transaction.complete();
    return {};
}

}  // namespace update
