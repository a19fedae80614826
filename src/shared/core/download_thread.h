#pragma once

#include <QString>
#include <QThread>
#include <mutex>
#include <stop_token>
#include <string>

#include "network/signed_download.h"

namespace shared {

// Downloads an update archive on its own thread: the archive and its
// detached signature are fetched, the archive goes to a temporary file
// beside its target and takes the target's name only once it arrived whole
// (status 200, the announced length) and its signature verified. Any
// failure or a cancel leaves no file at the target. The owner keeps the
// thread and reads the outcome after `finished`.
//
// What each side owns: the HTTPS client, its reply and the temporary file
// live on the download thread's stack in `run`, and only that thread touches
// them. The owner's thread and the download thread share the stop source
// (thread-safe; a stop aborts the reply from the download thread's own event
// loop), the install lock, and the outcome, written before `finished` and
// read after it.
class TDownloadThread : public QThread {
    Q_OBJECT
public:
    TDownloadThread(network::SignedFileRequest request, std::string caFile,
                    QObject* parent = nullptr);
    ~TDownloadThread() override;

    // From any thread: the transfer ends at once and nothing is kept. Once
    // Cancel has returned the thread puts no file at the target, so the
    // caller may clear it without waiting for the thread (an archive
    // installed just before the cancel is the caller's to remove).
    void Cancel();
    bool IsCancelled() const { return stop_.stop_requested(); }

    // Read after the thread has finished.
    bool Success() const { return success_; }
    const QString& ErrorMessage() const { return errorMessage_; }

signals:
    // Bytes received so far and the length the answer announced (-1 when
    // it announced none); delivered to the owner's thread.
    void progress(qint64 received, qint64 announced);

protected:
    void run() override;

private:
    platform::Status download();

    network::SignedFileRequest request_;
    std::string caFile_;
    std::stop_source stop_;
    // Held for the last check for a cancel and the rename of the archive,
    // already on disk, to the target's name, and by Cancel, so a cancel
    // never comes between the two.
    std::mutex installing_;
    bool success_ = false;
    QString errorMessage_;
};

}  // namespace shared
