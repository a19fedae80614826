/*
 * Implements the update subcommand. It checks write access to the running program, fetches and
 * parses the published manifest, and compares its build number with kToolUpdateNumber. It then
 * downloads the new program over the same client, installs it over the program file and asks the
 * environment to start it. Each step ends the command with a failed outcome and a prefixed message
 * on its first error, and a spinner covers the two network waits.
 */
#include <unistd.h>

#include "network/https_client.h"
#include "network/signed_download.h"
#include "network/update_settings.h"
#include "tools/core/loading.h"
#include "tools/core/root_cmd.h"
#include "tools/core/texts.h"
#include "tools/core/update_manifest.h"

namespace tools {
namespace {

constexpr char kManifestPath[] = "/update/vrm_tools_version.json";
// Caps on the bytes read: 64 KiB for the manifest and 256 MiB for the program.
constexpr qint64 kManifestMaxBytes = 64 * 1024;
constexpr qint64 kProgramMaxBytes = 256 * 1024 * 1024;

// Replacing the program needs write access to the file and to its folder.
bool mayReplace(const std::filesystem::path& programFile) {
    // access() tests the real user's permissions, and both the file and its folder must be
    // writable.
    return ::access(programFile.c_str(), W_OK) == 0 &&
           ::access(programFile.parent_path().c_str(), W_OK) == 0;
}

// What the update service publishes, with the settings and client that found it.
struct PublishedBuild {
    // Settings and client are kept past the check because the download reuses the client and takes
    // the settings' public key.
    network::UpdateSettings settings;
    network::HttpsClient client;
    ToolManifest manifest;
};

// Loads the settings, builds a client from their CA file, then fetches and parses the manifest,
// returning the error of the first failing step unchanged.
platform::Result<PublishedBuild> checkPublishedBuild() {
    platform::Result<network::UpdateSettings> settings = network::loadUpdateSettings();
    if (!settings) return settings.error();
    platform::Result<network::HttpsClient> client =
        network::HttpsClient::create(settings.value().caFile);
    if (!client) return client.error();
    // The manifest path is appended to the service address as plain text, with no separator added.
    const QUrl address(QString::fromStdString(settings.value().serviceAddress + kManifestPath));
    const platform::Result<QByteArray> body = client.value().get(address, kManifestMaxBytes);
    if (!body) return body.error();
    platform::Result<ToolManifest> manifest = parseToolManifest(body.value().toStdString());
    if (!manifest) return manifest.error();
    return PublishedBuild{std::move(settings).value(), std::move(client).value(),
                          std::move(manifest).value()};
}

}  // namespace

std::unique_ptr<TCommand> TRootCommands::UpdateCommand(ToolEnvironment& environment) {
    return std::make_unique<TCommand>(
        environment.console, texts::kUpdateName, texts::kUpdateShort, texts::kUpdateLong,
        [&environment](const TCommandParameters&, const TPrintLnProc& printLn) {
            if (!mayReplace(environment.programFile)) {
                printLn(texts::kNeedsAdministrator, kColorError);
                return TCommandOutcome::failed;
            }
            TLoading loading(environment.console);
            loading.Start(texts::kCheckingUpdates);
            platform::Result<PublishedBuild> published = checkPublishedBuild();
            // Stopped before any printLn, since nothing else may be printed while the spinner
            // runs; the same TLoading is started again for the download.
            loading.Stop();
            if (!published) {
                printLn(texts::kCheckFailed + published.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            const ToolManifest& manifest = published.value().manifest;
            // Only a strictly larger published number leads to an update: idVersion 1 against
            // kToolUpdateNumber 1 reports up to date, while 2 goes on.
            if (manifest.idVersion <= kToolUpdateNumber) {
                printLn(texts::kUpToDate, kColorSuccess);
                return TCommandOutcome::succeeded;
            }
            printLn(formatText(texts::kNewVersion, {manifest.version}), kColorInformation);
            printLn(texts::kStartingDownload, kColorInformation);

            loading.Start(texts::kDownloading);
            // The download target is the running program's own file, bounded by kProgramMaxBytes
            // and given the settings' public key.
            platform::Result<network::VerifiedDownload> downloaded = network::downloadSignedFile(
                published.value().client,
                {QUrl(QString::fromStdString(manifest.url)), environment.programFile,
                 kProgramMaxBytes, published.value().settings.publicKey});
            loading.Stop();
            if (!downloaded) {
                printLn(texts::kDownloadFailed + downloaded.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            printLn(texts::kDownloadDone, kColorSuccess);
            printLn(texts::kPreparing, kColorInformation);
            // 0755 is the usual executable mode: the owner may write, everyone may read and
            // execute.
            if (platform::Status installed = downloaded.value().install(0755); !installed) {
                printLn(texts::kDownloadFailed + installed.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            printLn(texts::kPrepared, kColorSuccess);
            printLn(texts::kPleaseWait, kColorInformation);
            // By this point the new program is already installed, so a failure to start it leaves
            // it in place.
            if (platform::Status started = environment.startProgram(environment.programFile);
                !started) {
                printLn(texts::kDownloadFailed + started.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            return TCommandOutcome::succeeded;
        });
}

}  // namespace tools
