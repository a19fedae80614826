#include "shared/core/download_thread.h"

#include <QLoggingCategory>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/system_error.h"
#include "platform/temporary_file.h"
#include "shared/core/shared_texts.h"

Q_LOGGING_CATEGORY(downloadLog, "vrm.update.download")

namespace shared {
namespace {

// A failure of the file under its own name is told as one of the archive,
// the file the user knows.
platform::Error namingTheArchive(platform::Error error, const std::filesystem::path& staged,
                                 const std::filesystem::path& archive) {
    const std::string stagedName = staged.string();
    if (error.path != staged || error.message.rfind(stagedName, 0) != 0) return error;
    error.message.replace(0, stagedName.size(), archive.string());
    error.path = archive;
    return error;
}

}  // namespace

TDownloadThread::TDownloadThread(network::SignedFileRequest request, std::string caFile,
                                 QObject* parent)
    : QThread(parent), request_(std::move(request)), caFile_(std::move(caFile)) {}

TDownloadThread::~TDownloadThread() {
    Cancel();
    wait();
}

void TDownloadThread::Cancel() {
    const std::lock_guard lock(installing_);
    stop_.request_stop();
}

void TDownloadThread::run() {
    const platform::Status outcome = download();
    success_ = outcome.ok();
    if (success_) {
        qCInfo(downloadLog) << "Download bem-sucedido";
        return;
    }
    errorMessage_ = QString::fromStdString(outcome.error().message);
    qCInfo(downloadLog) << errorMessage_;
}

platform::Status TDownloadThread::download() {
    // An archive left by an earlier attempt must not pass for this one.
    std::error_code ignored;
    std::filesystem::remove(request_.target, ignored);
    platform::Result<network::HttpsClient> client = network::HttpsClient::create(caFile_);
    if (!client) return client.error();
    // The archive arrives, is verified and reaches the disk under a name of
    // its own beside the target, all without the install lock: flushing a
    // large archive takes long, and a cancel must not wait for it. A cancel
    // leaves that file to go with `staging`.
    platform::Result<platform::TemporaryFile> staging =
        platform::createTemporaryFileBeside(request_.target);
    if (!staging) return staging.error();
    network::SignedFileRequest stagedRequest = request_;
    stagedRequest.target = staging.value().path();
    platform::Result<network::VerifiedDownload> downloaded = network::downloadSignedFile(
        client.value(), stagedRequest,
        [this](qint64 received, qint64 announced) { emit progress(received, announced); },
        stop_.get_token());
    if (IsCancelled()) return platform::Error{texts::downloadCancelado};
    if (!downloaded)
        return namingTheArchive(downloaded.error(), staging.value().path(), request_.target);
    if (platform::Status flushed = downloaded.value().install(0644); !flushed)
        return namingTheArchive(flushed.error(), staging.value().path(), request_.target);

    const std::lock_guard lock(installing_);
    if (IsCancelled()) return platform::Error{texts::downloadCancelado};
    if (::rename(staging.value().path().c_str(), request_.target.c_str()) != 0)
        return platform::systemError(errno, request_.target);
    staging.value().keep();
    return {};
}

}  // namespace shared

#include "moc_download_thread.cpp"
