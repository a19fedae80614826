#include "tessaro64/core/solver_runner.h"

#include <unistd.h>

#include <QFile>
#include <QMetaObject>
#include <cerrno>

#include "platform/system_error.h"
#include "platform/text_encoding.h"

namespace tessaro64 {
namespace {

// Why the solver could not be started, in the user's words: Qt only has an
// English text for it.
QString startFailureReason(const QString& program) {
    if (::access(QFile::encodeName(program).constData(), X_OK) != 0)
        return QString::fromUtf8(platform::reasonOf(platform::errorKindOf(errno)));
    return QString::fromUtf8(platform::reasonOf(platform::ErrorKind::other));
}

}  // namespace

SolverRunner::SolverRunner(QObject* parent) : QObject(parent), process_(this) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // The solver reads nothing; its input is the null device.
    process_.setStandardInputFile(QProcess::nullDevice());
    connect(&process_, &QProcess::readyReadStandardOutput, this, &SolverRunner::readOutput);
    connect(&process_, &QProcess::finished, this, &SolverRunner::onProcessFinished);
    connect(&process_, &QProcess::errorOccurred, this, &SolverRunner::onProcessError);
}

SolverRunner::~SolverRunner() {
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(-1);
    }
}

bool SolverRunner::Execute(const QString& program, const QStringList& arguments) {
    if (running_) return false;
    running_ = true;
    stopRequested_ = false;
    startFailed_ = false;
    ++run_;
    splitter_ = LineSplitter();
    process_.start(program, arguments, QIODevice::ReadOnly);
    return true;
}

void SolverRunner::Stop() {
    if (!running_) return;
    stopRequested_ = true;
    if (process_.state() != QProcess::NotRunning) process_.kill();
}

bool SolverRunner::waitForEnd(int milliseconds) {
    if (!running_) return true;
    if (startFailed_) {
        report({RunEnd::Kind::FailedToStart, 0, startFailureReason(process_.program())});
        return true;
    }
    if (process_.state() != QProcess::NotRunning) process_.waitForFinished(milliseconds);
    return !running_;
}

void SolverRunner::readOutput() {
    // The solver writes in the Windows code page (Windows-1252);
    // each byte is one character, so a read may end anywhere.
    const QByteArray bytes = process_.readAllStandardOutput();
    const QString text = QString::fromStdString(
        platform::decodeWindows1252(std::string_view(bytes.data(), bytes.size())));
    for (const QString& line : splitter_.feed(text)) emit lineReceived(line);
}

void SolverRunner::onProcessFinished(int exitCode, QProcess::ExitStatus status) {
    if (!running_) return;
    readOutput();
    for (const QString& line : splitter_.finish()) emit lineReceived(line);
    if (stopRequested_)
        report({RunEnd::Kind::Stopped, 0, {}});
    else if (status == QProcess::CrashExit)
        report({RunEnd::Kind::Crashed, 0, {}});
    else
        report({RunEnd::Kind::Exited, exitCode, {}});
}

void SolverRunner::onProcessError(QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart || !running_) return;
    // No process means no finished signal: report the end from the event loop,
    // as for a process that ran, so callers see the same order of events.
    startFailed_ = true;
    const quint64 failedRun = run_;
    const QString reason = startFailureReason(process_.program());
    QMetaObject::invokeMethod(
        this,
        [this, failedRun, reason] {
            if (running_ && run_ == failedRun && startFailed_)
                report({RunEnd::Kind::FailedToStart, 0, reason});
        },
        Qt::QueuedConnection);
}

void SolverRunner::report(RunEnd end) {
    if (stopRequested_) end = {RunEnd::Kind::Stopped, 0, {}};
    running_ = false;
    startFailed_ = false;
    emit ended(end);
}

}  // namespace tessaro64

#include "moc_solver_runner.cpp"
