#include "update/core/archive_unpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/small_file.h"
#include "platform/system_error.h"
#include "platform/temporary_file.h"
#include "update/core/update_texts.h"
#include "update/core/zip_archive.h"

namespace update {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kDefaultFileMode = 0666;
constexpr mode_t kFallbackUmask = 022;

// The process's file-creation mask, read without changing it (umask() would
// change it for every thread for a moment).
mode_t processUmask() {
    const platform::Result<std::string> status =
        platform::readSmallFile("/proc/self/status", 64 * 1024);
    if (!status) return kFallbackUmask;
    const size_t at = status.value().find("\nUmask:");
    if (at == std::string::npos) return kFallbackUmask;
    return static_cast<mode_t>(std::strtoul(status.value().c_str() + at + 7, nullptr, 8) & 0777);
}

// Execute rights for the owner and for everyone who may read the file.
mode_t executableMode(mode_t mode) {
    mode |= S_IXUSR;
    if ((mode & S_IRGRP) != 0) mode |= S_IXGRP;
    if ((mode & S_IROTH) != 0) mode |= S_IXOTH;
    return mode;
}

// What a killed run leaves lies under the platform's temporary names:
// staged files, files kept aside and new folders alike. Only those older
// than this are taken for leftovers, so that a file another program is
// writing just now (the host program writes beside the print manager) is
// left alone.
constexpr auto kLeftoverAge = std::chrono::minutes(10);

// A new folder under a free temporary name beside `destination`: the name is
// reserved as a temporary file, which makes way for the folder.
platform::Result<fs::path> makeTemporaryFolderBeside(const fs::path& destination,
                                                     const fs::path& shownPath) {
    fs::path folder;
    {
        platform::Result<platform::TemporaryFile> reserved =
            platform::createTemporaryFileBeside(destination);
        if (!reserved) return reserved.error();
        folder = reserved.value().path();
    }  // the reserving file is removed here
    if (::mkdir(folder.c_str(), 0777) != 0) return platform::systemError(errno, shownPath);
    return folder;
}

// The changes of one unpacking, undone unless it completes. Files are
// written to temporary names beside their places; a folder that does not
// exist yet is made under a temporary name and gets its own name only when
// everything is in place.
class UnpackTransaction {
public:
    explicit UnpackTransaction(fs::path target) : target_(std::move(target)) {}
    UnpackTransaction(const UnpackTransaction&) = delete;
    UnpackTransaction& operator=(const UnpackTransaction&) = delete;
    ~UnpackTransaction() {
        if (!completed_) rollBack();
    }

    // Where the folder `relativeFolder` of the target lies on disk while
    // unpacking: itself when it exists, else inside a new temporary folder.
    // A file or a symbolic link on the way is refused.
    platform::Result<fs::path> folderOnDisk(const fs::path& relativeFolder);

    // Writes the entry to a temporary name beside its place; a stop request
    // ends it between pieces, so a large entry does not hold the stop back.
    platform::Status stage(zip_t* archive, const PlannedEntry& entry, mode_t mode,
                           const StopSignal& stop);
    platform::Status placeAll();
    void complete();

private:
    struct StagedFile {
        platform::TemporaryFile temporary;  // kept once renamed into place
        fs::path destination;
        fs::path relativePath;
    };
    struct PlacedFile {
        fs::path destination;
        std::optional<fs::path> keptAside;  // the file it replaced
    };
    struct NewFolder {
        fs::path temporary;
        fs::path destination;
        bool placed = false;
    };

    platform::Status place(StagedFile& file);
    platform::Status placeFolder(NewFolder& folder);
    void rollBack();

    const fs::path target_;
    std::map<fs::path, size_t> newFolderIndex_;  // destination -> index in newFolders_
    std::vector<NewFolder> newFolders_;
    std::vector<StagedFile> staged_;
    std::vector<PlacedFile> placed_;
    bool completed_ = false;
};

platform::Result<fs::path> UnpackTransaction::folderOnDisk(const fs::path& relativeFolder) {
    fs::path real = target_;
    fs::path onDisk = target_;
    fs::path shown;
    bool insideNewFolder = false;
    for (const fs::path& part : relativeFolder) {
        real /= part;
        onDisk /= part;
        shown /= part;
        if (insideNewFolder) {
            if (::mkdir(onDisk.c_str(), 0777) != 0 && errno != EEXIST)
                return platform::systemError(errno, shown);
            continue;
        }
        if (const auto known = newFolderIndex_.find(real); known != newFolderIndex_.end()) {
            onDisk = newFolders_[known->second].temporary;
            insideNewFolder = true;
            continue;
        }
        struct stat existing {};
        if (::lstat(real.c_str(), &existing) == 0) {
            // Following a link could lead out of the program folder; replacing it
            // would throw away a folder the user put elsewhere on purpose.
            if (S_ISLNK(existing.st_mode))
                return platform::Error{texts::kLinkInTheWay + shown.string()};
            if (!S_ISDIR(existing.st_mode))
                return platform::Error{texts::kFileInTheWay + shown.string()};
            continue;
        }
        if (errno != ENOENT) return platform::systemError(errno, shown);
        platform::Result<fs::path> temporary = makeTemporaryFolderBeside(real, shown);
        if (!temporary) return temporary.error();
        newFolderIndex_[real] = newFolders_.size();
        newFolders_.push_back({temporary.value(), real});
        onDisk = temporary.value();
        insideNewFolder = true;
    }
    return onDisk;
}

platform::Status UnpackTransaction::stage(zip_t* archive, const PlannedEntry& entry, mode_t mode,
                                          const StopSignal& stop) {
    platform::Result<fs::path> folder = folderOnDisk(entry.relativePath.parent_path());
    if (!folder) return folder.error();
    const fs::path destination = folder.value() / entry.relativePath.filename();
    struct stat existing {};
    if (::lstat(destination.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        return platform::Error{texts::kFolderInTheWay + entry.relativePath.string()};

    platform::Result<platform::TemporaryFile> temporary =
        platform::createTemporaryFileBeside(destination);
    if (!temporary) return temporary.error();
    staged_.push_back({std::move(temporary).value(), destination, entry.relativePath});
    platform::TemporaryFile& staged = staged_.back().temporary;
    const int descriptor = staged.descriptor();

    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(archive, entry.index, 0), &zip_fclose);
    if (!file) return zipError(*zip_get_error(archive), entry.archiveName);

    std::array<char, 64 * 1024> buffer;
    std::uint64_t total = 0;
    while (true) {
        if (stop.requested()) return platform::Error{texts::kInterrupted};
        const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
        if (read < 0) return zipError(*zip_file_get_error(file.get()), entry.archiveName);
        if (read == 0) break;
        total += static_cast<std::uint64_t>(read);
        // A size recorded smaller than the data would slip past the size limit.
        if (total > entry.size)
            return platform::Error{texts::kEntrySizeMismatch + entry.archiveName};
        if (platform::Status written = platform::writeAll(
                descriptor, std::string_view(buffer.data(), static_cast<size_t>(read)),
                entry.relativePath);
            !written)
            return written;
    }
    if (total != entry.size) return platform::Error{texts::kEntrySizeMismatch + entry.archiveName};

    if (::fchmod(descriptor, mode) != 0 || ::fsync(descriptor) != 0)
        return platform::systemError(errno, entry.relativePath);
    // Closed now: a large archive would otherwise hold a descriptor per entry.
    return staged.file().close(entry.relativePath);
}

platform::Status UnpackTransaction::place(StagedFile& file) {
    struct stat existing {};
    std::optional<fs::path> keptAside;
    if (::lstat(file.destination.c_str(), &existing) == 0) {
        // A symbolic link in the file's place is replaced itself, never followed.
        if (S_ISDIR(existing.st_mode))
            return platform::Error{texts::kFolderInTheWay + file.relativePath.string()};
        platform::Result<platform::TemporaryFile> aside =
            platform::createTemporaryFileBeside(file.destination);
        if (!aside) return aside.error();
        if (::rename(file.destination.c_str(), aside.value().path().c_str()) != 0)
            return platform::systemError(errno, file.relativePath);
        aside.value().keep();
        keptAside = aside.value().path();
    } else if (errno != ENOENT) {
        return platform::systemError(errno, file.relativePath);
    }

    if (::rename(file.temporary.path().c_str(), file.destination.c_str()) != 0) {
        const int error = errno;
        if (keptAside) ::rename(keptAside->c_str(), file.destination.c_str());
        return platform::systemError(error, file.relativePath);
    }
    file.temporary.keep();
    placed_.push_back({file.destination, keptAside});
    return {};
}

platform::Status UnpackTransaction::placeFolder(NewFolder& folder) {
    if (::renameat2(AT_FDCWD, folder.temporary.c_str(), AT_FDCWD, folder.destination.c_str(),
                    RENAME_NOREPLACE) != 0)
        return platform::systemError(errno, folder.destination.lexically_relative(target_));
    folder.placed = true;
    return {};
}

platform::Status UnpackTransaction::placeAll() {
    for (StagedFile& file : staged_) {
        if (platform::Status placed = place(file); !placed) return placed;
    }
    for (NewFolder& folder : newFolders_) {
        if (platform::Status placed = placeFolder(folder); !placed) return placed;
    }
    return {};
}

void UnpackTransaction::complete() {
    for (const PlacedFile& file : placed_) {
        if (file.keptAside) ::unlink(file.keptAside->c_str());
    }
    completed_ = true;
}

void UnpackTransaction::rollBack() {
    for (auto file = placed_.rbegin(); file != placed_.rend(); ++file) {
        if (file->keptAside)
            ::rename(file->keptAside->c_str(), file->destination.c_str());
        else
            ::unlink(file->destination.c_str());
    }
    staged_.clear();  // removes the temporary files not yet in place
    // A new folder holds only what this unpacking put there.
    for (const NewFolder& folder : newFolders_) {
        std::error_code ignored;
        fs::remove_all(folder.placed ? folder.destination : folder.temporary, ignored);
    }
}

fs::path canonicalOrEmpty(const fs::path& path) {
    if (path.empty()) return {};
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? fs::path() : canonical;
}

}  // namespace

platform::Status createMissingFolders(const fs::path& folder, std::vector<fs::path>& created) {
    fs::path existing = folder.lexically_normal();
    if (existing.filename().empty()) existing = existing.parent_path();
    std::vector<fs::path> missing;
    struct stat status {};
    while (!existing.empty() && ::stat(existing.c_str(), &status) != 0) {
        missing.push_back(existing);
        if (existing == existing.parent_path()) break;
        existing = existing.parent_path();
    }
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        if (::mkdir(path->c_str(), 0777) != 0) return platform::systemError(errno, *path);
        created.push_back(*path);
    }
    return {};
}

void removeCreatedFolders(const std::vector<fs::path>& created) {
    for (auto folder = created.rbegin(); folder != created.rend(); ++folder)
        ::rmdir(folder->c_str());
}

void removeUnpackingLeftovers(const fs::path& target) {
    std::vector<fs::path> leftovers;
    std::error_code error;
    const auto youngest = fs::file_time_type::clock::now() - kLeftoverAge;
    // Symbolic links are not followed: nothing outside the folder is touched.
    for (fs::recursive_directory_iterator entry(target, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!platform::isTemporaryFileName(entry->path().filename().string())) continue;
        entry.disable_recursion_pending();
        if (entry->symlink_status(error).type() != fs::file_type::symlink &&
            entry->last_write_time(error) < youngest)
            leftovers.push_back(entry->path());
    }
    for (const fs::path& leftover : leftovers) fs::remove_all(leftover, error);
}

platform::Status unpackArchive(const fs::path& archive, const fs::path& target,
                               const UnpackOptions& options, UnpackObserver& observer,
                               StopSignal& stop) {
    platform::Result<ZipArchive> opened = ZipArchive::openFile(archive);
    if (!opened) return opened.error();
    zip_t* zip = opened.value().handle();
    platform::Result<std::vector<PlannedEntry>> plan = planUnpacking(zip, options.limits);
    if (!plan) return plan.error();

    const fs::path executable = canonicalOrEmpty(options.executable);
    const mode_t umask = processUmask();
    const std::vector<PlannedEntry>& entries = plan.value();
    UnpackTransaction transaction(target);
    for (size_t done = 0; done < entries.size(); ++done) {
        if (stop.requested()) return platform::Error{texts::kInterrupted};
        const PlannedEntry& entry = entries[done];
        observer.entryStarted(entry.archiveName);

        if (entry.isFolder) {
            if (platform::Result<fs::path> folder = transaction.folderOnDisk(entry.relativePath);
                !folder)
                return folder.error();
        } else {
            // Whatever the entry records, the owner may read and write the file.
            mode_t mode = (entry.mode.value_or(kDefaultFileMode) & ~umask) | S_IRUSR | S_IWUSR;
            if (!executable.empty() && canonicalOrEmpty(target / entry.relativePath) == executable)
                mode = executableMode(mode);
            if (platform::Status staged = transaction.stage(zip, entry, mode, stop); !staged)
                return staged;
        }
        observer.progressChanged(progressPercent(done + 1, entries.size()));
    }
    // From here on a stop request waits: the renames are few and quick, and
    // stopping halfway would only add the work of undoing them.
    if (stop.requested()) return platform::Error{texts::kInterrupted};
    if (platform::Status placed = transaction.placeAll(); !placed) return placed;
    transaction.complete();
    return {};
}

}  // namespace update
