#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>

#include "tessaro64/core/line_splitter.h"

namespace tessaro64 {

// How a run of the solver ended.
struct RunEnd {
    enum class Kind { Exited, Crashed, Stopped, FailedToStart };
    Kind kind = Kind::Exited;
    int exitCode = 0;  // Exited only
    QString error;     // FailedToStart: the system's reason
};

// Runs the solver as a child process without a window: standard output and
// standard error come back as one stream, delivered line by line on the
// thread that owns the runner, followed by exactly one `ended` per run.
class SolverRunner : public QObject {
    Q_OBJECT
public:
    explicit SolverRunner(QObject* parent = nullptr);
    // Ends a process still running; nothing is reported any more.
    ~SolverRunner() override;

    // Starts `program` with `arguments` (no shell, no quoting). False when a
    // run has not yet reported its end.
    bool Execute(const QString& program, const QStringList& arguments);
    // Ends the running process; its end is still reported, as Stopped.
    void Stop();
    // From Execute until the run's end has been reported.
    bool isRunning() const { return running_; }
    // Waits up to `milliseconds` for the run to end; its end is reported
    // before this returns. True when no run is left.
    bool waitForEnd(int milliseconds);
    qint64 processId() const { return process_.processId(); }

signals:
    void lineReceived(const QString& line);
    void ended(const tessaro64::RunEnd& end);

private:
    void readOutput();
    void onProcessFinished(int exitCode, QProcess::ExitStatus status);
    void onProcessError(QProcess::ProcessError error);
    void report(RunEnd end);

    QProcess process_;
    LineSplitter splitter_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool startFailed_ = false;
    quint64 run_ = 0;
};

}  // namespace tessaro64
