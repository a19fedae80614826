#pragma once

#include <filesystem>
#include <string>

#include "platform/result.h"
#include "update/core/archive_unpacker.h"
#include "update/core/process_watch.h"
#include "update/core/stop_signal.h"

namespace update {

// What the worker does: wait for the old program, then unpack the archive.
struct UpdateJob {
    std::filesystem::path archive;
    std::filesystem::path targetFolder;
    std::string mainExeName;
    std::filesystem::path program;  // the program started afterwards
    WaitTiming timing;
};

// Runs the job and returns the error to show the user, empty when the
// archive was unpacked. On an error the target folder is left as it was.
std::string runUpdateJob(const UpdateJob& job, UnpackObserver& observer, StopSignal& stop);

// Deletes the unpacked archive. A failure leaves only a stray file behind,
// so it is not reported.
void deleteArchive(const std::filesystem::path& archive);

// Starts the updated program on its own (it outlives the updater).
platform::Status startProgram(const std::filesystem::path& program);

}  // namespace update
