#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace shared {

// What the update road needs to know about one desktop program.
struct UpdateProduct {
    QString caption;                // caption of every update message ("Tessaro 64")
    QString dataFolderName;         // its folder in the suite's data folder ("Tessaro 64")
    QString programName;            // its file name, which also names its manifest and archive
    std::int32_t currentBuild = 0;  // manifests up to this build offer nothing new
};

// "<service>/update/<program>.json" and "<service>/update/<program>.zip".
QUrl manifestAddress(const std::string& serviceAddress, const UpdateProduct& product);
QUrl archiveAddress(const std::string& serviceAddress, const UpdateProduct& product);

// The program's data folder: the suite's data folder followed by its own
// folder. The update road installs into it and starts the program from it.
platform::Result<std::filesystem::path> productDataFolder(const UpdateProduct& product);

// Where a downloaded archive waits for the updater: "updates/<program>.zip"
// in the data folder (the updater itself is the file "update" there).
std::filesystem::path downloadedArchivePath(const std::filesystem::path& dataFolder,
                                            const UpdateProduct& product);

}  // namespace shared
