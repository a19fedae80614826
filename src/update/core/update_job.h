#pragma once

#include <filesystem>
#include <string>

#include "update/core/archive_unpacker.h"
#include "update/core/process_watch.h"
#include "update/core/stop_signal.h"

namespace update {

// What the updater does: wait for the old program, unpack the archive into
// its folder, delete the archive and start the updated program.
struct UpdateJob {
    std::filesystem::path archive;
    std::filesystem::path targetFolder;
    std::string mainExeName;
    std::filesystem::path program;  // the program started afterwards
    WaitTiming timing;
};

enum class UpdateOutcome {
    Updated,            // unpacked, archive deleted, program started
    Interrupted,        // a stop was requested before the files changed
    ArchiveMissing,     // nothing changed
    TargetNotCreated,   // nothing changed
    UnpackFailed,       // nothing changed
    ProgramNotStarted,  // unpacked and archive deleted, but the program did not start
};

// True when the outcome leaves the program folder updated.
bool leavesFolderUpdated(UpdateOutcome outcome);

struct UpdateJobStatus {
    UpdateOutcome outcome = UpdateOutcome::Updated;
    std::string message;  // what to tell the user; empty when Updated or Interrupted
};

// Runs the job. Up to the unpacking, a stop request ends it with the target
// folder as it was. Once the files are in place the update stands: the
// change is committed, the archive deleted and the program started, a stop
// request notwithstanding. From the making of the target folder until the
// program has been started the job holds a StopSignal::ChangeScope on
// `stop`.
UpdateJobStatus runUpdateJob(const UpdateJob& job, UnpackObserver& observer, StopSignal& stop);

}  // namespace update
