/*
 * Puts up TDialogWait's window, a framed label centred on the screen, disables the other windows
 * and swallows Esc while it shows, and takes both down again on CloseWait or destruction.
 */
#include "plugins/common/dialog_wait.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace plugins {

TDialogWait::~TDialogWait() {
    CloseWait();
}

void TDialogWait::ShowWait(const QString& text, QWidget* parent) {
    // Removes any earlier window first, so at most one wait window is shown at a time.
    CloseWait();
    auto* window = new QLabel(
        text, parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    window->setObjectName(QStringLiteral("DialogWait"));
    window->setAlignment(Qt::AlignCenter);
    window->setFrameShape(QFrame::Box);
    window->resize(WaitWidth, WaitHeight);
    // The centre of the screen, whatever the parent's place.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        window->move(area.left() + (area.width() - WaitWidth) / 2,
                     area.top() + (area.height() - WaitHeight) / 2);
    }
    window_ = window;
    disabledWindows_ = std::make_unique<shared::DisabledWindows>(
        window, shared::DisabledWindows::Swallowed::escapeKey);
    window->show();
    // Painted at once, since no event loop of its own runs to paint it.
    window->repaint();
}

void TDialogWait::CloseWait() {
    disabledWindows_.reset();
    // window_ is a QPointer, so after its parent has deleted the window, or after an earlier
    // CloseWait, it is null and delete does nothing.
    delete window_.data();
}

}  // namespace plugins
