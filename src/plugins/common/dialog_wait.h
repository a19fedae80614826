#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "shared/ui/disabled_windows.h"

namespace plugins {

// A plain text window at the centre of the screen, put up while a plug-in
// reads or writes its files. It runs no event loop of its own.
class TDialogWait {
public:
    TDialogWait() = default;
    ~TDialogWait();
    TDialogWait(const TDialogWait&) = delete;
    TDialogWait& operator=(const TDialogWait&) = delete;

    // Shows `text` in a window owned by `parent` (none when null).
    void ShowWait(const QString& text, QWidget* parent);
    void CloseWait();

    // The window while it is shown.
    QWidget* WaitWindow() const { return window_; }

    int WaitHeight = 65;
    int WaitWidth = 300;

private:
    QPointer<QWidget> window_;
    std::unique_ptr<shared::DisabledWindows> disabledWindows_;
};

}  // namespace plugins
