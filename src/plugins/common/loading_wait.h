#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "shared/ui/disabled_windows.h"

namespace plugins {

// A borderless window with an animation and a bold grey text, put up over a
// plug-in window while a long operation runs on the user-interface thread.
// It runs no event loop: the caller shows it, works (letting events through
// to repaint it) and closes it.
class TLoadingWait {
public:
    TLoadingWait();
    ~TLoadingWait();
    TLoadingWait(const TLoadingWait&) = delete;
    TLoadingWait& operator=(const TLoadingWait&) = delete;

    // Centres the window in `form`'s client area, whose size is read now.
    void SetParentForm(QWidget* form);
    // Shows the window with `text` (`DefaultText` when empty).
    void ShowWait(const QString& text);
    // Closes it; it may be shown again.
    void CloseWait();

    // The window while it is shown.
    QWidget* window() const { return window_; }

    bool HasParent = false;
    int ParentWidth = 0;
    int ParentHeight = 0;
    // Without a parent: centre on the screen instead of on the active window.
    bool ScreenCenter = false;
    QString DefaultText = QStringLiteral("Aguarde o processo ...");
    // Which animation (0 to 4): blocks, ripple, search, ellipsis, gear.
    std::uint8_t AnimationKind = 0;
    // Leave the mouse cursor alone instead of showing the busy cursor.
    bool KeepCursor = false;
    QPointer<QWidget> ParentHandle;

    static constexpr int kWidth = 325;

private:
    void place(QWidget& window) const;

    QPointer<QWidget> window_;
    std::unique_ptr<shared::DisabledWindows> disabledWindows_;
    bool cursorSet_ = false;
};

}  // namespace plugins
