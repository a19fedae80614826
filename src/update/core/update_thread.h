#pragma once

#include <QString>
#include <QThread>

#include "update/core/process_watch.h"
#include "update/core/stop_signal.h"

namespace update {

// The worker: waits for the old program to end and unpacks the archive.
// It reaches the window only through its signals, which Qt delivers on the
// window's thread; its results are read once it has finished.
class TUpdateThread final : public QThread {
    Q_OBJECT
public:
    TUpdateThread(const QString& APathZip, const QString& APathUpdate, const QString& AMainExeName,
                  const QString& AOpenUpdate, const WaitTiming& timing, QObject* parent = nullptr);
    // Asks the worker to end early and waits for it.
    ~TUpdateThread() override;

    // Read these once the worker has finished; while it runs, its signals
    // carry the same news.
    int Progress() const { return FProgress; }
    QString CurrentFile() const { return FCurrentFile; }
    QString ErrorMessage() const { return FErrorMessage; }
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
    QString FErrorMessage;
    bool FIsCompleted = false;
    StopSignal stop_;
};

}  // namespace update
