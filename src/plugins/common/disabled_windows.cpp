#include "plugins/common/disabled_windows.h"

#include <QApplication>
#include <QKeyEvent>

namespace plugins {
namespace {

// Swallows Esc before any window, shortcut or key preview sees it.
class EscapeFilter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    // An accepted override keeps the shortcuts from firing.
                    event->accept();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }
};

}  // namespace

DisabledWindows::DisabledWindows(QWidget* kept) : escapeFilter_(new EscapeFilter) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == kept || !window->isVisible() || !window->isEnabled()) continue;
        window->setEnabled(false);
        windows_.emplace_back(window);
    }
    // A window owned by one of them was disabled along with it; being a
    // window, it can be enabled on its own again.
    if (kept != nullptr && kept->isWindow() && !kept->isEnabled()) kept->setEnabled(true);
    QCoreApplication::instance()->installEventFilter(escapeFilter_.get());
}

DisabledWindows::~DisabledWindows() {
    for (const QPointer<QWidget>& window : windows_) {
        if (window) window->setEnabled(true);
    }
}

}  // namespace plugins
