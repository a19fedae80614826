/*
 * Builds the updater's fixed-size window and drives one TUpdateThread through it.
 * SetUpdateParameters stores the paths, fills the labels and starts the worker. The worker's
 * statusChanged and progressChanged signals update the status label and the bar. Its finished
 * signal leads to UpdateThreadTerminate, which records the outcome, shows the worker's error
 * message for failed outcomes and closes the window. closeEvent refuses to close while a started
 * worker has not been marked completed, so the window cannot go away in the middle of an unpack.
 */
#include "update/ui/form_update.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "shared/ui/qt_text.h"
#include "update/core/update_texts.h"
#include "update/core/update_thread.h"

namespace update {
namespace {

using shared::text;
using shared::TButtonType;
using shared::TMessageType;

// Layout in pixels: the content spans x 19 to 469 (19 + 450), leaving 19 on each side of the
// 488-wide window. The rows are status 26 to 42, bar 48 to 72 and version 80 to 96.
constexpr int kClientWidth = 488;
constexpr int kClientHeight = 127;
constexpr int kContentLeft = 19;
constexpr int kContentWidth = 450;
constexpr int kProgressTop = 48;
constexpr int kProgressHeight = 24;
constexpr int kStatusTop = 26;
constexpr int kVersionTop = 80;
constexpr int kLabelHeight = 16;

// The label is parented to `parent`, so Qt deletes it with the window. Vertical centring is always
// added to the horizontal alignment passed in.
QLabel* makeLabel(QWidget* parent, const char* objectName, const QRect& geometry,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(QFont(QStringLiteral("Arial"), 8));
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

// With CustomizeWindowHint, Qt shows only the listed title, system menu and close button, so the
// window offers no minimise or maximise button.
TFormUpdate::TFormUpdate(StopSignal& stop, const WaitTiming& timing, QWidget* parent,
                         shared::MessagePresenter& presenter)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      stop_(stop),
      timing_(timing),
      Dialog(presenter) {
    setObjectName(QStringLiteral("FormUpdate"));
    setWindowTitle(text(texts::kCaption));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    // The white Window colour is painted only because setAutoFillBackground is turned on below.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    RzProgressBarUpdate = new QProgressBar(this);
    RzProgressBarUpdate->setObjectName(QStringLiteral("RzProgressBarUpdate"));
    RzProgressBarUpdate->setGeometry(kContentLeft, kProgressTop, kContentWidth, kProgressHeight);
    // The range 0 to 100 matches the percent value that UpdateProgress receives.
    RzProgressBarUpdate->setRange(0, 100);
    RzProgressBarUpdate->setValue(0);
    RzProgressBarUpdate->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #a0a0a0; background: white; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #808080, stop:1 #c0c0c0); }"));

    LblAtualizacao =
        makeLabel(this, "LblAtualizacao",
                  QRect(kContentLeft, kStatusTop, kContentWidth, kLabelHeight), Qt::AlignLeft);
    // Right-aligned: the text grows to the left from the bar's right edge.
    LblVersao =
        makeLabel(this, "LblVersao", QRect(kContentLeft, kVersionTop, kContentWidth, kLabelHeight),
                  Qt::AlignRight);
    // FormCreate empties both labels, so they stay blank until SetUpdateParameters fills them.
    FormCreate();

    // Centres the window on the primary screen's available area. If there is no primary screen, it
    // keeps the default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormUpdate::~TFormUpdate() {
    // Ends the worker before the window it reports to goes.
    delete FUpdateThread;
}

void TFormUpdate::FormCreate() {
    LblAtualizacao->clear();
    LblVersao->clear();
}

void TFormUpdate::SetUpdateParameters(const QString& APathZip, const QString& APathUpdate,
                                      const QString& AVersion, const QString& AOpenUpdate,
                                      const QString& AMainExeName) {
    FPathZip = APathZip;
    FPathUpdate = APathUpdate;
    FVersion = AVersion;
    FOpenUpdate = AOpenUpdate;
    FMainExeName = AMainExeName;
    // For example, a version "2.1" shows as kVersionPrefix followed by "2.1". Both labels are set
    // before the worker starts.
    LblAtualizacao->setText(text(texts::kStarting));
    LblVersao->setText(text(texts::kVersionPrefix) + FVersion);
    StartUpdate();
}

void TFormUpdate::StartUpdate() {
    // FMainExeName is passed before FOpenUpdate, the reverse of SetUpdateParameters' order. The
    // window is the worker's parent.
    FUpdateThread =
        new TUpdateThread(FPathZip, FPathUpdate, FMainExeName, FOpenUpdate, stop_, timing_, this);
    // All three connections are made before start(), so no signal the worker emits can arrive
    // unconnected.
    connect(FUpdateThread, &TUpdateThread::statusChanged, this, &TFormUpdate::UpdateStatus);
    connect(FUpdateThread, &TUpdateThread::progressChanged, this, &TFormUpdate::UpdateProgress);
    connect(FUpdateThread, &QThread::finished, this, &TFormUpdate::UpdateThreadTerminate);
    FUpdateThread->start();
}

void TFormUpdate::UpdateStatus(const QString& currentFile) {
    // Each status replaces the previous one: the prefix plus the file now being unpacked.
    LblAtualizacao->setText(text(texts::kUnpackingPrefix) + currentFile);
}

void TFormUpdate::UpdateProgress(int percent) {
    RzProgressBarUpdate->setValue(percent);
}

void TFormUpdate::UpdateThreadTerminate() {
    // Marking the worker completed first lets the close() at the end pass closeEvent's check.
    FUpdateThread->SetIsCompleted(true);
    const UpdateJobStatus& status = FUpdateThread->Status();
    // The outcome is stored before any dialog appears, so Outcome() is already final while an
    // error is shown.
    outcome_ = status.outcome;
    switch (status.outcome) {
        case UpdateOutcome::Interrupted:
            // The program was asked to end: nobody waits for a message.
            break;
        case UpdateOutcome::Updated:
            LblAtualizacao->setText(text(texts::kUpdated));
            break;
        // The files were unpacked, so the label says updated. It then falls into the error dialog
        // to report that the program did not start.
        case UpdateOutcome::ProgramNotStarted:
            LblAtualizacao->setText(text(texts::kUpdated));
            [[fallthrough]];
        case UpdateOutcome::ArchiveMissing:
        case UpdateOutcome::TargetNotCreated:
        case UpdateOutcome::UnpackFailed:
            Dialog.Show(TMessageType::mtError, TButtonType::btOK, text(texts::kCaption),
                        text(texts::kErrorTitle), FUpdateThread->ErrorMessage());
            break;
    }
    // close() runs for every outcome, including Interrupted, which closes without a message.
    close();
}

void TFormUpdate::closeEvent(QCloseEvent* event) {
    // A close request arriving before SetUpdateParameters finds no worker and is accepted.
    if (FUpdateThread != nullptr && !FUpdateThread->IsCompleted()) {
        Dialog.Show(TMessageType::mtWarning, TButtonType::btOK, text(texts::kCaption),
                    text(texts::kBusyTitle), text(texts::kStillRunning));
        event->ignore();
        return;
    }
    event->accept();
}

// main calls this before any form exists, with its own dialog.
void ShowInvalidArguments(const shared::TCustomMessageDialog& dialog) {
    dialog.Show(TMessageType::mtWarning, TButtonType::btOK, text(texts::kCaption),
                text(texts::kArgumentsTitle), text(texts::kInvalidArguments));
}

}  // namespace update

#include "moc_form_update.cpp"
