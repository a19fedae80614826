#pragma once

#include <QWidget>

#include "shared/ui/custom_message_dialog.h"
#include "update/process_watch.h"

class QLabel;
class QProgressBar;

namespace update {

class TUpdateThread;

// The updater's only window: shows what is being unpacked and how far it
// got, then either reports the error or starts the updated program, and
// closes.
class TFormUpdate final : public QWidget {
    Q_OBJECT
public:
    explicit TFormUpdate(const WaitTiming& timing = {}, QWidget* parent = nullptr,
                         shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TFormUpdate() override;

    // Stores the five values, shows the version and starts the worker.
    void SetUpdateParameters(const QString& APathZip, const QString& APathUpdate,
                             const QString& AVersion, const QString& AOpenUpdate,
                             const QString& AMainExeName);

    // Whether the archive was unpacked and the updated program started.
    bool Succeeded() const { return succeeded_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void UpdateStatus(const QString& currentFile);
    void UpdateProgress(int percent);
    void UpdateThreadTerminate();

private:
    void FormCreate();
    void StartUpdate();
    void FinishSuccessfulUpdate();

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
    bool succeeded_ = false;
};

// The warning for missing or incomplete arguments.
void ShowInvalidArguments(const shared::TCustomMessageDialog& dialog);

}  // namespace update
