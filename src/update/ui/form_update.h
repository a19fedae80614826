#pragma once

#include <QWidget>

#include "shared/ui/custom_message_dialog.h"
#include "update/core/process_watch.h"
#include "update/core/stop_signal.h"
#include "update/core/update_job.h"

class QLabel;
class QProgressBar;

namespace update {

class TUpdateThread;

// The updater's only window: shows what is being unpacked and how far it
// got, then reports how the update ended, and closes. A stop request on
// `stop` before the files change ends the update early; the window then
// closes without a message.
class TFormUpdate final : public QWidget {
    Q_OBJECT
public:
    explicit TFormUpdate(StopSignal& stop, const WaitTiming& timing = {}, QWidget* parent = nullptr,
                         shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TFormUpdate() override;

    // Stores the five values, shows the version and starts the worker.
    void SetUpdateParameters(const QString& APathZip, const QString& APathUpdate,
                             const QString& AVersion, const QString& AOpenUpdate,
                             const QString& AMainExeName);

    // How the update ended; Interrupted until it has.
    UpdateOutcome Outcome() const { return outcome_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void UpdateStatus(const QString& currentFile);
    void UpdateProgress(int percent);
    void UpdateThreadTerminate();

private:
    void FormCreate();
    void StartUpdate();

    StopSignal& stop_;
    const WaitTiming timing_;
    TUpdateThread* FUpdateThread = nullptr;
    QString FPathZip;
    QString FPathUpdate;
    QString FVersion;
    QString FOpenUpdate;
    QString FMainExeName;
    shared::TCustomMessageDialog Dialog;
    QProgressBar* RzProgressBarUpdate = nullptr;
    QLabel* LblAtualizacao = nullptr;
    QLabel* LblVersao = nullptr;
    UpdateOutcome outcome_ = UpdateOutcome::Interrupted;
};

// The warning for missing or incomplete arguments.
void ShowInvalidArguments(const shared::TCustomMessageDialog& dialog);

}  // namespace update
