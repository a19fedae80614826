/*
 * Runs the update job on the worker thread and passes the unpacker's news on: UnpackReporter, made
 * inside run(), writes the current file and percent into the thread's fields and emits its
 * signals.
 */
#include "update/core/update_thread.h"

#include "update/core/update_trace.h"

namespace update {

// Passes the unpacker's news to the worker's signals.
class UnpackReporter final : public UnpackObserver {
public:
    explicit UnpackReporter(TUpdateThread& thread) : thread_(thread) {}

    void entryStarted(const std::string& archiveName) override {
        thread_.FCurrentFile = QString::fromStdString(archiveName);
        // noquote prints the name without quotes or escapes.
        qCInfo(updateTrace).noquote() << "unpacking" << thread_.FCurrentFile;
        thread_.UpdateStatus();
    }
    void progressChanged(int percent) override {
        thread_.FProgress = percent;
        thread_.UpdateProgress();
    }
    void folderUpdated() override { qCInfo(updateTrace) << "folder updated"; }

private:
    TUpdateThread& thread_;
};

TUpdateThread::TUpdateThread(const QString& APathZip, const QString& APathUpdate,
                             const QString& AMainExeName, const QString& AOpenUpdate,
                             StopSignal& stop, const WaitTiming& timing, QObject* parent)
    : QThread(parent),
      FPathZip(APathZip),
      FPathUpdate(APathUpdate),
      FMainExeName(AMainExeName),
      FOpenUpdate(AOpenUpdate),
      timing_(timing),
      stop_(stop) {}

TUpdateThread::~TUpdateThread() {
    // A stop during a change is left to the job; wait() blocks until run() returns, before the
    // fields and stop_ go away.
    stop_.request();
    wait();
}

void TUpdateThread::run() {
    const UpdateJob job{FPathZip.toStdString(), FPathUpdate.toStdString(),
                        FMainExeName.toStdString(), FOpenUpdate.toStdString(), timing_};
    UnpackReporter reporter(*this);
    // The only write to status_, made as run() ends.
    status_ = runUpdateJob(job, reporter, stop_);
}

void TUpdateThread::UpdateStatus() {
    emit statusChanged(FCurrentFile);
}

void TUpdateThread::UpdateProgress() {
    emit progressChanged(FProgress);
}

}  // namespace update

#include "moc_update_thread.cpp"
