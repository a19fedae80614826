#pragma once

#include <QString>
#include <QThread>

#include "update/core/process_watch.h"
#include "update/core/stop_signal.h"
#include "update/core/update_job.h"

namespace update {

// The worker: runs the update job (waits for the old program to end, unpacks
// the archive, deletes it and starts the updated program).
// It reaches the window only through its signals, which Qt delivers on the
// window's thread; its results are read once it has finished.
class TUpdateThread final : public QThread {
    Q_OBJECT
public:
    TUpdateThread(const QString& APathZip, const QString& APathUpdate, const QString& AMainExeName,
                  const QString& AOpenUpdate, StopSignal& stop, const WaitTiming& timing,
                  QObject* parent = nullptr);
    // Asks the worker to end early (through `stop`) and waits for it.
    ~TUpdateThread() override;

    // Read these once the worker has finished; while it runs, its signals
    // carry the same news.
    int Progress() const { return FProgress; }
    QString CurrentFile() const { return FCurrentFile; }
    QString ErrorMessage() const { return QString::fromStdString(status_.message); }
    const UpdateJobStatus& Status() const { return status_; }
    bool IsCompleted() const { return FIsCompleted; }
    void SetIsCompleted(bool completed) { FIsCompleted = completed; }

signals:
    void statusChanged(const QString& currentFile);
    void progressChanged(int percent);

protected:
    void run() override;

private:
    friend class UnpackReporter;
    void UpdateStatus();
    void UpdateProgress();

    const QString FPathZip;
    const QString FPathUpdate;
    const QString FMainExeName;
    const QString FOpenUpdate;
    const WaitTiming timing_;
    QString FCurrentFile;
    int FProgress = 0;
    UpdateJobStatus status_;
    bool FIsCompleted = false;
    StopSignal& stop_;
};

}  // namespace update
