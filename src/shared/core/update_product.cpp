/*
 * Builds the web addresses of a program's update manifest and archive, and the local folder and
 * archive path that the update road uses. These are plain functions with no shared state; only
 * productDataFolder can fail, and it fails only when the suite's data folder cannot be found.
 */
#include "shared/core/update_product.h"

#include "platform/folders.h"

namespace shared {
namespace {

QUrl serviceFile(const std::string& serviceAddress, const QString& fileName) {
    QString base = QString::fromStdString(serviceAddress);
    while (base.endsWith('/')) base.chop(1);
    return QUrl(base + "/update/" + fileName);
}

}  // namespace

QUrl manifestAddress(const std::string& serviceAddress, const UpdateProduct& product) {
    return serviceFile(serviceAddress, product.programName + ".json");
}

QUrl archiveAddress(const std::string& serviceAddress, const UpdateProduct& product) {
    return serviceFile(serviceAddress, product.programName + ".zip");
}

platform::Result<std::filesystem::path> productDataFolder(const UpdateProduct& product) {
    platform::Result<std::filesystem::path> suite = platform::suiteDataFolder();
    // The suite folder's error is passed on unchanged, and no product folder is appended to it.
    if (!suite) return suite.error();
    return suite.value() / product.dataFolderName.toStdString();
}

std::filesystem::path downloadedArchivePath(const std::filesystem::path& dataFolder,
                                            const UpdateProduct& product) {
    // The archive keeps the program's name with ".zip" added, matching the name archiveAddress
    // asks the service for.
    return dataFolder / "updates" / (product.programName.toStdString() + ".zip");
}

}  // namespace shared
