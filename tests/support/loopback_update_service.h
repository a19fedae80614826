#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "https_test_server.h"
#include "test_environment.h"

namespace testing_support {

// The update service on the loopback HTTPS server, with its own
// certificate and signing key, and a temporary data folder. While it lives
// the programs' update settings and data folder point at it.
class LoopbackUpdateService {
public:
    LoopbackUpdateService();

    // "/update/<program>.json" answers `body` with `status`.
    void publishManifest(const QString& program, const QByteArray& body, int status = 200);
    // A release of build `code`: its manifest and its signed archive.
    void publishRelease(const QString& program, int code, const QString& version,
                        const QByteArray& archive);
    // "/update/<program>.zip" answers `archive`, and ".sig" its signature
    // (made with the service's key unless one is given).
    void publishArchive(const QString& program, const QByteArray& archive);
    void publishArchive(const QString& program, const QByteArray& archive,
                        const QByteArray& signature);

    // A program's data folder: "Brisklow/Velmora Devezezevize/<name>" in
    // the temporary data folder.
    std::filesystem::path dataFolder(const std::string& name) const;
    // Every file below the temporary data folder, relative to it.
    std::vector<std::string> filesInDataFolder() const;

    HttpsTestServer& server() { return server_; }
    const TestSigningKey& key() const { return key_; }

private:
    TemporaryFolder folder_;
    HttpsTestServer server_;
    TestSigningKey key_;
    const std::filesystem::path caFile_;
    ScopedVariable service_;
    ScopedVariable publicKey_;
    ScopedVariable ca_;
    ScopedVariable data_;
};

}  // namespace testing_support
