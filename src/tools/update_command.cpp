/*
 * Replaces the running program with a newer signed build. The update command checks write access,
 * loads the settings and fetches the manifest through HttpsClient. When the manifest's idVersion
 * is above kToolUpdateNumber, it downloads the program to a temporary file beside it and fetches
 * its detached signature. It verifies the bytes read back from disk against the configured Ed25519
 * key, renames the file over the program and starts it. DownloadedProgram owns the temporary file,
 * so any early return deletes it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "tools/https_client.h"
#include "tools/loading.h"
#include "tools/root_cmd.h"
#include "tools/signature.h"
#include "tools/texts.h"
#include "tools/update_manifest.h"
#include "tools/update_settings.h"

namespace tools {
namespace {

constexpr char kManifestPath[] = "/update/vrm_tools_version.json";
// Size caps: 64 KiB for the manifest, 256 MiB for the program and 1024 bytes for the signature.
constexpr qint64 kManifestMaxBytes = 64 * 1024;
constexpr qint64 kProgramMaxBytes = 256 * 1024 * 1024;
constexpr qint64 kSignatureMaxBytes = 1024;

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::string systemError(const std::string& subject) {
    return subject + ": " + std::strerror(errno);
}

// Replacing the program needs write access to the file and to its folder.
bool mayReplace(const std::filesystem::path& programFile) {
    // access checks with the real user and group IDs; both the file and its folder must be
    // writable, because the rename changes the folder's entry.
    return ::access(programFile.c_str(), W_OK) == 0 &&
           ::access(programFile.parent_path().c_str(), W_OK) == 0;
}

// The new build, downloaded beside the program file so that the final rename
// stays on one file system. Removed unless it was installed.
class DownloadedProgram {
public:
    static platform::Result<std::unique_ptr<DownloadedProgram>> create(
        const std::filesystem::path& programFile) {
        std::string pattern =
            (programFile.parent_path() / ("." + programFile.filename().string() + ".update.XXXXXX"))
                .string();
        // mkostemp replaces the six X's in place, so pattern then holds the created name:
        // ".vrm_tools.update." plus six random characters in the program's folder. O_CLOEXEC keeps
        // the descriptor out of any program exec'd later.
        const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor < 0) return platform::Error{systemError(pattern)};
        return std::unique_ptr<DownloadedProgram>(new DownloadedProgram(descriptor, pattern));
    }
    DownloadedProgram(const DownloadedProgram&) = delete;
    DownloadedProgram& operator=(const DownloadedProgram&) = delete;
    ~DownloadedProgram() {
        if (descriptor_ >= 0) ::close(descriptor_);
        // path_ is cleared after a successful install, so the installed program is never unlinked
        // here.
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    platform::Status append(const QByteArray& bytes) {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        // write may store fewer bytes than asked or be interrupted; the loop resumes where it
        // stopped until every byte is written.
        while (left > 0) {
            const ssize_t written = ::write(descriptor_, data, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return platform::Error{systemError(path_.string())};
            data += written;
            left -= written;
        }
        return {};
    }

    platform::Result<std::string> contents() const {
        // Reads back what was written, with the same cap as the download, so any complete download
        // fits.
        return platform::readSmallFile(path_, static_cast<std::size_t>(kProgramMaxBytes));
    }

    // Makes the file executable and moves it over `programFile` in one step.
    platform::Status installAs(const std::filesystem::path& programFile) {
        // Mode and data are flushed to disk before the rename puts the file under the program's
        // name.
        if (::fchmod(descriptor_, 0755) != 0 || ::fsync(descriptor_) != 0)
            return platform::Error{systemError(path_.string())};
        ::close(descriptor_);
        descriptor_ = -1;
        // If the rename fails, path_ still names the temporary file and the destructor removes it.
        if (::rename(path_.c_str(), programFile.c_str()) != 0)
            return platform::Error{systemError(programFile.string())};
        path_.clear();
        // The rename itself reaches the disk only with the folder's entry.
        const int folder =
            ::open(programFile.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return {};
    }

private:
    DownloadedProgram(int descriptor, std::filesystem::path path)
        : descriptor_(descriptor), path_(std::move(path)) {}

    int descriptor_ = -1;
    std::filesystem::path path_;
};

// What the update service publishes, with the settings and client that found it.
struct PublishedBuild {
    // Kept together so that the program download reuses the client, and its trusted authorities,
    // that fetched the manifest.
    UpdateSettings settings;
    HttpsClient client;
    ToolManifest manifest;
};

platform::Result<PublishedBuild> checkPublishedBuild() {
    platform::Result<UpdateSettings> settings = loadUpdateSettings();
    if (!settings) return settings.error();
    platform::Result<HttpsClient> client = HttpsClient::create(settings.value().caFile);
    if (!client) return client.error();
    // The manifest path is appended to the service address as plain text.
    const QUrl address(QString::fromStdString(settings.value().serviceAddress + kManifestPath));
    const platform::Result<QByteArray> body = client.value().get(address, kManifestMaxBytes);
    if (!body) return body.error();
    platform::Result<ToolManifest> manifest = parseToolManifest(body.value().toStdString());
    if (!manifest) return manifest.error();
    // Each step above returns the first error it meets; only a parsed manifest yields a
    // PublishedBuild.
    return PublishedBuild{std::move(settings).value(), std::move(client).value(),
                          std::move(manifest).value()};
}

// Downloads the program and its detached signature; the download is kept
// only when the signature verifies.
platform::Result<std::unique_ptr<DownloadedProgram>> downloadVerified(
    HttpsClient& client, const UpdateSettings& settings, const std::string& url,
    const std::filesystem::path& programFile) {
    platform::Result<std::unique_ptr<DownloadedProgram>> downloaded =
        DownloadedProgram::create(programFile);
    if (!downloaded) return downloaded.error();
    DownloadedProgram& program = *downloaded.value();
    if (platform::Status status =
            client.download(QUrl(QString::fromStdString(url)), kProgramMaxBytes,
                            [&program](const QByteArray& piece) { return program.append(piece); });
        !status)
        return status.error();
    // The signature sits at the program's URL plus ".sig" and is fetched only after the whole
    // program has arrived.
    const platform::Result<QByteArray> signature =
        client.get(QUrl(QString::fromStdString(url + ".sig")), kSignatureMaxBytes);
    if (!signature) return signature.error().withContext("assinatura: ");
    // Verified over the bytes on disk, which are the ones that get installed, not over the pieces
    // as they streamed in.
    const platform::Result<std::string> bytes = program.contents();
    if (!bytes) return bytes.error();
    if (platform::Status verified = verifyEd25519Signature(settings.publicKey, bytes.value(),
                                                           signature.value().toStdString());
        !verified)
        return verified.error();
    // On any earlier return `downloaded` is destroyed and its file removed.
    return downloaded;
}

}  // namespace

std::unique_ptr<TCommand> TRootCommands::UpdateCommand(ToolEnvironment& environment) {
    return std::make_unique<TCommand>(
        environment.console, texts::kUpdateName, texts::kUpdateShort, texts::kUpdateLong,
        [&environment](const TCommandParameters&, const TPrintLnProc& printLn) {
            // Checked before any network access, so a user without the rights learns it at once.
            if (!mayReplace(environment.programFile)) {
                printLn(texts::kNeedsAdministrator, kColorError);
                return TCommandOutcome::failed;
            }
            TLoading loading(environment.console);
            loading.Start(texts::kCheckingUpdates);
            platform::Result<PublishedBuild> published = checkPublishedBuild();
            loading.Stop();
            if (!published) {
                printLn(texts::kCheckFailed + published.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            const ToolManifest& manifest = published.value().manifest;
            // With kToolUpdateNumber 7, a manifest idVersion of 7 or lower reports up to date, and
            // only 8 or more starts a download.
            if (manifest.idVersion <= kToolUpdateNumber) {
                printLn(texts::kUpToDate, kColorSuccess);
                return TCommandOutcome::succeeded;
            }
            printLn(formatText(texts::kNewVersion, {manifest.version}), kColorInformation);
            printLn(texts::kStartingDownload, kColorInformation);

            loading.Start(texts::kDownloading);
            platform::Result<std::unique_ptr<DownloadedProgram>> downloaded =
                downloadVerified(published.value().client, published.value().settings, manifest.url,
                                 environment.programFile);
            loading.Stop();
            if (!downloaded) {
                printLn(texts::kDownloadFailed + downloaded.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            printLn(texts::kDownloadDone, kColorSuccess);
            printLn(texts::kPreparing, kColorInformation);
            // The old program is replaced only when this succeeds; every earlier failure leaves it
            // untouched.
            if (platform::Status installed = downloaded.value()->installAs(environment.programFile);
                !installed) {
                printLn(texts::kDownloadFailed + installed.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            printLn(texts::kPrepared, kColorSuccess);
            printLn(texts::kPleaseWait, kColorInformation);
            // As main sets it up, startProgram execs the new program and returns only on failure.
            if (platform::Status started = environment.startProgram(environment.programFile);
                !started) {
                printLn(texts::kDownloadFailed + started.error().message, kColorError);
                return TCommandOutcome::failed;
            }
            return TCommandOutcome::succeeded;
        });
}

}  // namespace tools
