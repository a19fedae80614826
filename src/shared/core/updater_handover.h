#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "platform/result.h"

namespace shared {

// What a program tells the updater when it hands over to it.
struct UpdaterHandOver {
    QString pathZip;     // the downloaded archive
    QString pathUpdate;  // the program's data folder, with a trailing "/"
    QString version;     // the new version, shown by the updater
    QString openUpdate;  // the program started once updated
    QString mainExe;     // the file name the updater waits to see ended
};

// The hand-over of the program named `programFileName` that runs from
// `dataFolder`, for the archive `pathZip` of version `version`.
UpdaterHandOver handOverFor(const std::filesystem::path& dataFolder, const QString& programFileName,
                            const QString& pathZip, const QString& version);

// One argument per key=value pair, in the updater's order. Each value
// reaches the updater as it stands, quotes, blanks and backslashes included:
// no shell lies in between.
QStringList updaterArguments(const UpdaterHandOver& handOver);

// Starts `updaterProgram` on its own, not as a child that ends with the
// caller; an error (in Portuguese) when it could not be started.
platform::Status startUpdater(const QString& updaterProgram, const UpdaterHandOver& handOver);

}  // namespace shared
