#include "update/core/update_job.h"

#include <QProcess>
#include <QString>
#include <vector>

#include "update/core/update_texts.h"

namespace update {
namespace {

namespace fs = std::filesystem;

// A failure leaves only a stray file behind, so it is not reported.
void deleteArchive(const fs::path& archive) {
    std::error_code ignored;
    fs::remove(archive, ignored);
}

// The updated program runs on its own and outlives the updater.
bool startProgram(const fs::path& program) {
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    return process.startDetached();
}

// Unpacks the archive into the target folder and deletes it. A stop request
// meanwhile undoes the unpacking, or waits for the renames into place to
// end; once the files are in place the change is committed.
UpdateJobStatus installUpdate(const UpdateJob& job, UnpackObserver& observer, StopSignal& stop,
                              StopSignal::ChangeScope& changing) {
    if (stop.requested()) return {UpdateOutcome::Interrupted, {}};

    std::error_code error;
    std::vector<fs::path> createdFolders;
    if (!fs::is_directory(job.targetFolder, error) &&
        !createMissingFolders(job.targetFolder, createdFolders)) {
        removeCreatedFolders(createdFolders);
        return {UpdateOutcome::TargetNotCreated,
                texts::kTargetNotCreated + job.targetFolder.string()};
    }

    removeUnpackingLeftovers(job.targetFolder);
    const UnpackOptions options{UnpackLimits{}, job.program};
    if (platform::Status unpacked =
            unpackArchive(job.archive, job.targetFolder, options, observer, stop);
        !unpacked) {
        removeCreatedFolders(createdFolders);
        if (stop.requested()) return {UpdateOutcome::Interrupted, {}};
        return {UpdateOutcome::UnpackFailed, texts::kUnpackFailed + unpacked.error().message};
    }
    changing.commit();
    observer.folderUpdated();
    deleteArchive(job.archive);
    return {UpdateOutcome::Updated, {}};
}

}  // namespace

bool leavesFolderUpdated(UpdateOutcome outcome) {
    return outcome == UpdateOutcome::Updated || outcome == UpdateOutcome::ProgramNotStarted;
}

UpdateJobStatus runUpdateJob(const UpdateJob& job, UnpackObserver& observer, StopSignal& stop) {
    WaitForMainExe(job.mainExeName, job.timing, stop);
    if (stop.requested()) return {UpdateOutcome::Interrupted, {}};

    std::error_code error;
    if (!fs::is_regular_file(job.archive, error))
        return {UpdateOutcome::ArchiveMissing, texts::kArchiveMissing + job.archive.string()};

    // Until the updated program has been started a stop request is left to
    // the job: the folder is either as it was or updated with its program
    // running (or the reason it is not).
    StopSignal::ChangeScope changing(stop);
    if (UpdateJobStatus installed = installUpdate(job, observer, stop, changing);
        installed.outcome != UpdateOutcome::Updated)
        return installed;
    if (startProgram(job.program)) return {UpdateOutcome::Updated, {}};
    return {UpdateOutcome::ProgramNotStarted, texts::kProgramNotStarted + job.program.string()};
}

}  // namespace update
