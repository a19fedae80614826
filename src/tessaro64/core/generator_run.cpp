/*
 * Drives solver runs through the runner. start clears the lines and cards and launches the solver.
 * Card lines collect in Jogos, and at the end they move into cards_ only when the solver exited
 * with code 0. Otherwise they become the failure text, unless the run was stopped. cancel and
 * abandon drop the collected lines and stop the process; abandon also disconnects, so a later end
 * no longer reaches this object.
 */
#include "tessaro64/core/generator_run.h"

#include <QFile>

#include "platform/atomic_file.h"
#include "tessaro64/core/fechamento.h"
#include "tessaro64/core/tessaro64_texts.h"

namespace tessaro64 {
namespace {

// A stopped solver is killed; its end comes within moments.
constexpr int stoppedRunWait = 5000;

}  // namespace

GeneratorRun::GeneratorRun(QString solverProgram, QStringList extraArguments, QObject* parent)
    : QObject(parent),
      solverProgram_(std::move(solverProgram)),
      extraArguments_(std::move(extraArguments)),
      KvCMDTessaro(new SolverRunner(this)) {
    KvCMDTessaro->setObjectName("KvCMDTessaro");
    connect(KvCMDTessaro, &SolverRunner::lineReceived, this, &GeneratorRun::KvCMDTessaroNewLine);
    connect(KvCMDTessaro, &SolverRunner::ended, this, &GeneratorRun::KvCMDTessaroTerminated);
}

GeneratorRun::~GeneratorRun() {
    abandon();
}

GeneratorRun::StartOutcome GeneratorRun::start(int x, int y, int z) {
    // A cancelled run may not have reported its end yet: take that report
    // first, so the new run never shares the runner with the old one.
    if (KvCMDTessaro->isRunning() && !KvCMDTessaro->waitForEnd(stoppedRunWait))
        return StartOutcome::StillStopping;
    // Clearing cards_ here drops the previous run's cards as soon as a new run starts.
    Jogos.clear();
    cards_.clear();
    StatusTessaro = TStatus::stProcessing;
    KvCMDTessaro->Execute(solverProgram_, solverArguments(x, y, z) + extraArguments_);
    return StartOutcome::Started;
}

bool GeneratorRun::cancel() {
    if (StatusTessaro != TStatus::stProcessing) return false;
    // The state is stCancel only while the runner is told to stop. The end the runner reports
    // later arrives as Stopped and gives no failure.
    StatusTessaro = TStatus::stCancel;
    Jogos.clear();
    KvCMDTessaro->Stop();
    StatusTessaro = TStatus::stNone;
    return true;
}

void GeneratorRun::reset() {
    StatusTessaro = TStatus::stNone;
    cards_.clear();
}

void GeneratorRun::abandon() {
    // Disconnected first, so the end that Stop brings about is not handled as a finished run.
    KvCMDTessaro->disconnect(this);
    Jogos.clear();
    if (KvCMDTessaro->isRunning()) {
        KvCMDTessaro->Stop();
        KvCMDTessaro->waitForEnd(stoppedRunWait);
    }
}

platform::Status GeneratorRun::exportCards(const QString& fileName) const {
    return platform::writeFileAtomically(QFile::encodeName(fileName).toStdString(),
                                         cardFileBytes(cards_).toStdString());
}

void GeneratorRun::KvCMDTessaroNewLine(const QString& line) {
    if (isCardLine(line)) Jogos << line;
}

void GeneratorRun::KvCMDTessaroTerminated(const RunEnd& end) {
    StatusTessaro = TStatus::stFinish;
    // Only a normal exit with code 0 counts; a crash, a failed start or any other code does not.
    const bool succeeded = end.kind == RunEnd::Kind::Exited && end.exitCode == 0;
    // Left at its default (not failed) both for success and for a stopped run.
    RunOutcome outcome;
    if (succeeded) {
        cards_ = Jogos;
    } else if (end.kind != RunEnd::Kind::Stopped) {
        // A failing solver writes its reason where the cards would be.
        outcome = {true, failureText(end, Jogos.join('\n'))};
    }
    // Cleared in every case, so the collected lines never carry over to the next run.
    Jogos.clear();
    emit finished(outcome);
}

QString GeneratorRun::failureText(const RunEnd& end, const QString& solverText) const {
    switch (end.kind) {
        case RunEnd::Kind::FailedToStart:
            return QString(texts::geradorNaoIniciou).arg(solverProgram_, end.error);
        case RunEnd::Kind::Crashed:
            return texts::geradorInterrompido;
        case RunEnd::Kind::Exited:
        case RunEnd::Kind::Stopped:
            break;
    }
    // For an exit with a nonzero code, the solver's own lines are the reason. When it wrote none,
    // the text names the code, e.g. 3.
    if (!solverText.isEmpty()) return solverText;
    return QString(texts::geradorCodigoSaida).arg(end.exitCode);
}

}  // namespace tessaro64

#include "moc_generator_run.cpp"
