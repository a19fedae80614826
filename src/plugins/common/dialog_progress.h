#pragma once

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <memory>

#include "shared/ui/disabled_windows.h"

namespace plugins {

// A small window with a text, a progress bar and a Cancel button, for a
// long operation that the user may stop. It runs no event loop: the caller
// lets events through once per step, then reads `Cancelled`.
class TDialogProgress {
public:
    // Builds the window, hidden; owned by `parent` when one is given.
    explicit TDialogProgress(QWidget* parent);
    ~TDialogProgress();
    TDialogProgress(const TDialogProgress&) = delete;
    TDialogProgress& operator=(const TDialogProgress&) = delete;

    // The caller's window; needed before ShowProgress.
    void SetOwnerForm(QWidget* form);
    // Shows the window with `text`; throws PluginError without an owner form.
    void ShowProgress(const QString& text);
    void SetProgress(int position);
    void CloseProgress();
    bool Cancelled() const { return cancelled_; }

    // The window until it has closed.
    QWidget* ProgressForm() const { return window_; }

    int MaxPosition = 100;

private:
    void windowClosing();

    QPointer<QWidget> window_;
    QLabel* TextLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelButton = nullptr;
    QPointer<QWidget> ownerForm_;
    std::unique_ptr<shared::DisabledWindows> disabledWindows_;
    bool cancelled_ = false;
};

}  // namespace plugins
