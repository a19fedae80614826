#include "update/core/update_job.h"

#include <QProcess>
#include <QString>
#include <vector>

#include "update/core/update_texts.h"

namespace update {

namespace fs = std::filesystem;

std::string runUpdateJob(const UpdateJob& job, UnpackObserver& observer, StopSignal& stop) {
    WaitForMainExe(job.mainExeName, job.timing, stop);
    if (stop.requested()) return texts::kInterrupted;

    std::error_code error;
    if (!fs::is_regular_file(job.archive, error))
        return texts::kArchiveMissing + job.archive.string();

    std::vector<fs::path> createdFolders;
    if (!fs::is_directory(job.targetFolder, error) &&
        !createMissingFolders(job.targetFolder, createdFolders)) {
        removeCreatedFolders(createdFolders);
        return texts::kTargetNotCreated + job.targetFolder.string();
    }

    const UnpackOptions options{UnpackLimits{}, job.program};
    if (platform::Status unpacked =
            unpackArchive(job.archive, job.targetFolder, options, observer, stop);
        !unpacked) {
        removeCreatedFolders(createdFolders);
        return texts::kUnpackFailed + unpacked.error().message;
    }
    return {};
}

void deleteArchive(const fs::path& archive) {
    std::error_code ignored;
    fs::remove(archive, ignored);
}

platform::Status startProgram(const fs::path& program) {
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    if (!process.startDetached()) return platform::Error{process.errorString().toStdString()};
    return {};
}

}  // namespace update
