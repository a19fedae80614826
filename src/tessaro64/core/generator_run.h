#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/result.h"
#include "tessaro64/core/solver_runner.h"

namespace tessaro64 {

enum class TStatus : std::uint8_t { stNone, stProcessing, stCancel, stFinish };

// How a finished run went, for the window to show.
struct RunOutcome {
    bool failed = false;
    QString failureText;  // the reason, when failed
};

// One solver run after another: the run state, the cards of the last
// finished run, starting, cancelling and exporting. It owns the process
// runner and knows nothing of widgets; the window shows what it reports.
class GeneratorRun : public QObject {
    Q_OBJECT
public:
    enum class StartOutcome { Started, StillStopping };

    GeneratorRun(QString solverProgram, QStringList extraArguments, QObject* parent = nullptr);
    // Stops a solver that still runs and waits for it.
    ~GeneratorRun() override;

    TStatus status() const { return StatusTessaro; }
    // The cards of the last run that finished well; empty otherwise.
    const QStringList& cards() const { return cards_; }
    SolverRunner* runner() const { return KvCMDTessaro; }

    // Starts the solver for X, Y and Z, dropping the cards shown so far. A
    // cancelled run that has not ended yet is awaited first; StillStopping
    // when it does not end in time.
    StartOutcome start(int x, int y, int z);
    // Stops a run still going: its cards are dropped and the state is idle
    // until the runner reports the end. False when no run was going (it
    // finished meanwhile, and its cards stay).
    bool cancel();
    // Back to idle without cards.
    void reset();
    // Nothing the runner still reports reaches the run any more; a solver
    // still running is stopped.
    void abandon();

    // Writes the cards to `fileName` (lines joined by CR LF, none after the
    // last one), replacing the file.
    platform::Status exportCards(const QString& fileName) const;

signals:
    // The runner reported the end of a run; the state is stFinish.
    void finished(const tessaro64::RunOutcome& outcome);

private:
    void KvCMDTessaroNewLine(const QString& line);
    void KvCMDTessaroTerminated(const RunEnd& end);
    QString failureText(const RunEnd& end, const QString& solverText) const;

    const QString solverProgram_;
    const QStringList extraArguments_;
    SolverRunner* KvCMDTessaro;
    TStatus StatusTessaro = TStatus::stNone;
    QStringList Jogos;  // lines of the running solver, not yet shown
    QStringList cards_;
};

}  // namespace tessaro64
