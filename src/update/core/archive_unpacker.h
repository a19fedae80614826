#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"
#include "update/core/stop_signal.h"
#include "update/core/unpack_plan.h"

namespace update {

// Hears how unpacking goes; called on the unpacking thread.
class UnpackObserver {
public:
    virtual ~UnpackObserver() = default;
    virtual void entryStarted(const std::string& archiveName) = 0;
    virtual void progressChanged(int percent) = 0;
    // The update job's news that every file is in place: the update stands.
    virtual void folderUpdated() = 0;
};

struct UnpackOptions {
    UnpackLimits limits;
    // The program to start afterwards: when the archive holds it, it is
    // made executable whatever the archive records.
    std::filesystem::path executable;
};

// Unpacks `archive` into the existing folder `target`, all or nothing: every
// entry is checked first, each file is written to a temporary name beside
// its place and each new folder is made under a temporary name, then all are
// renamed into place; a file they replace is kept aside until every rename
// succeeded and is put back when one fails. On any failure (also a stop
// request) the target folder is left as it was. A folder on an entry's way
// must be a real folder (not a file, not a symbolic link); a symbolic link in
// a file's place is replaced itself. Permission bits recorded in the archive
// are kept, and the owner may always read and write a file.
platform::Status unpackArchive(const std::filesystem::path& archive,
                               const std::filesystem::path& target, const UnpackOptions& options,
                               UnpackObserver& observer, StopSignal& stop);

// Creates `folder` and its missing parents; `created` receives the folders
// made, outermost first, so that `removeCreatedFolders` can undo it.
platform::Status createMissingFolders(const std::filesystem::path& folder,
                                      std::vector<std::filesystem::path>& created);
void removeCreatedFolders(const std::vector<std::filesystem::path>& created);

// Removes, below `target`, what an unpacking that was killed left under
// temporary names.
void removeUnpackingLeftovers(const std::filesystem::path& target);

}  // namespace update
