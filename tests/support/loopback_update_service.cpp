/*
 * Sets up an update service for one test. Members are built in declaration order: the temporary
 * folder, the server, the key, the CA path, and then scoped environment variables that point at
 * the server address, public key, CA file and data folder. The constructor then writes the server
 * certificate to that CA file. The publish methods only fill the server's path table, so they may
 * be called at any time.
 */
#include "loopback_update_service.h"

#include <algorithm>

namespace testing_support {

namespace fs = std::filesystem;

// The comma expression creates the "data" folder before caFile_ is set, so it exists before data_
// names it.
LoopbackUpdateService::LoopbackUpdateService()
    : caFile_((fs::create_directories(folder_.path() / "data"), folder_.path() / "ca.pem")),
      service_("VRM_UPDATE_SERVICE", server_.address().toStdString().c_str()),
      publicKey_("VRM_UPDATE_PUBLIC_KEY", key_.publicKeyBase64().toStdString().c_str()),
      ca_("VRM_UPDATE_CA_FILE", caFile_),
      data_("VRM_DATA_HOME", folder_.path() / "data") {
    // ca_ already names this file; from here on the file exists.
    server_.writeCertificate(QString::fromStdString(caFile_.string()));
}

void LoopbackUpdateService::publishManifest(const QString& program, const QByteArray& body,
                                            int status) {
    server_.answer("/update/" + program + ".json", {status, body, {}});
}

void LoopbackUpdateService::publishRelease(const QString& program, int code, const QString& version,
                                           const QByteArray& archive) {
    // For code 7 and version "1.2" this gives {"code": 7, …, "version": "1.2"}. The version is
    // inserted without escaping.
    publishManifest(program, QString(R"({"code": %1, "date": "05/05/2025", "version": "%2"})")
                                 .arg(code)
                                 .arg(version)
                                 .toUtf8());
    publishArchive(program, archive);
}

void LoopbackUpdateService::publishArchive(const QString& program, const QByteArray& archive) {
    // The default signature comes from the same key whose public half is exported to the program.
    publishArchive(program, archive, key_.sign(archive));
}

void LoopbackUpdateService::publishArchive(const QString& program, const QByteArray& archive,
                                           const QByteArray& signature) {
    server_.answer("/update/" + program + ".zip", {200, archive, {}});
    server_.answer("/update/" + program + ".zip.sig", {200, signature, {}});
}

fs::path LoopbackUpdateService::dataFolder(const std::string& name) const {
    return folder_.path() / "data" / "Brisklow" / "Velmora Devezezevize" / name;
}

std::vector<std::string> LoopbackUpdateService::filesInDataFolder() const {
    std::vector<std::string> files;
    const fs::path root = folder_.path() / "data";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
    // Sorting keeps results independent of directory order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace testing_support
