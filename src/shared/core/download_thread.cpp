#include "shared/core/download_thread.h"

#include <QLoggingCategory>
#include <filesystem>
#include <system_error>

#include "shared/core/shared_texts.h"

Q_LOGGING_CATEGORY(downloadLog, "vrm.update.download")

namespace shared {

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
    platform::Result<network::VerifiedDownload> downloaded = network::downloadSignedFile(
        client.value(), request_,
        [this](qint64 received, qint64 announced) { emit progress(received, announced); },
        stop_.get_token());
    if (IsCancelled()) return platform::Error{texts::downloadCancelado};
    if (!downloaded) return downloaded.error();
    // Flushing a large archive takes long, and a cancel must not wait for
    // it: the lock covers only the last check and the install.
    if (platform::Status flushed = downloaded.value().flush(); !flushed) return flushed;
    const std::lock_guard lock(installing_);
    if (IsCancelled()) return platform::Error{texts::downloadCancelado};
    return downloaded.value().install(0644);
}

}  // namespace shared

#include "moc_download_thread.cpp"
