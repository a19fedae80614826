/*
 * Holds the user back for the lifetime of a DisabledWindows. The constructor disables the other
 * visible, enabled top-level windows, remembering them through QPointer, and installs an event
 * filter on the application so that input is judged before any widget receives it. The destructor
 * re-enables only the windows that were recorded and still exist. The filter member is destroyed
 * after the destructor's body runs, so swallowing lasts until the windows are enabled again. The
 * free functions share one list of user-input event types.
 */
#include "shared/ui/disabled_windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

namespace shared {
namespace {

// This single list serves both the filter's test and the purge of queued input.
constexpr QEvent::Type kUserInput[] = {QEvent::KeyPress,
                                       QEvent::KeyRelease,
                                       QEvent::ShortcutOverride,
                                       QEvent::InputMethod,
                                       QEvent::MouseButtonPress,
                                       QEvent::MouseButtonRelease,
                                       QEvent::MouseButtonDblClick,
                                       QEvent::MouseMove,
                                       QEvent::Wheel,
                                       QEvent::ContextMenu,
                                       QEvent::TouchBegin,
                                       QEvent::TouchUpdate,
                                       QEvent::TouchEnd,
                                       QEvent::TabletPress,
                                       QEvent::TabletMove,
                                       QEvent::TabletRelease,
                                       QEvent::DragEnter,
                                       QEvent::DragMove,
                                       QEvent::Drop};

bool isEscapeKey(const QEvent& event) {
    switch (event.type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A ShortcutOverride is also a QKeyEvent. Swallowing it for Esc keeps Esc shortcuts
            // from firing.
            return static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
        default:
            return false;
    }
}

class InputFilter final : public QObject {
public:
    InputFilter(QWidget* kept, DisabledWindows::Swallowed swallowed)
        : kept_(kept), swallowed_(swallowed) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true stops the event from reaching its target.
        if (!swallows(watched, *event)) return false;
        answerSwallowedInput(*event);
        return true;
    }

private:
    bool swallows(QObject* watched, const QEvent& event) const {
        // In escapeKey mode, only Esc is swallowed, but it is swallowed for every target, `kept`
        // included.
        if (swallowed_ == DisabledWindows::Swallowed::escapeKey) return isEscapeKey(event);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // Events sent to objects that are not widgets, and events that are not user input, pass
        // through.
        if (widget == nullptr || !isUserInput(event.type())) return false;
        // A null `kept`, including one that has since been destroyed, swallows the input of every
        // widget. Otherwise `kept` and its descendants still get their input.
        return kept_ == nullptr || (widget != kept_ && !kept_->isAncestorOf(widget));
    }

    QPointer<QWidget> kept_;
    DisabledWindows::Swallowed swallowed_;
};

}  // namespace

bool isUserInput(QEvent::Type type) {
    return std::find(std::begin(kUserInput), std::end(kUserInput), type) != std::end(kUserInput);
}

void answerSwallowedInput(QEvent& input) {
    const QEvent::Type type = input.type();
    input.setAccepted(type != QEvent::DragEnter && type != QEvent::DragMove &&
                      type != QEvent::Drop);
}

void dropQueuedInput() {
    // A null receiver removes the posted events of that type for every object.
    for (const QEvent::Type type : kUserInput) QCoreApplication::removePostedEvents(nullptr, type);
}

DisabledWindows::DisabledWindows(QWidget* kept, Swallowed swallowed)
    : inputFilter_(new InputFilter(kept, swallowed)) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Windows that were already disabled are not recorded, so the destructor will not enable
        // them.
        if (window == kept || !window->isVisible() || !window->isEnabled()) continue;
        window->setEnabled(false);
        windows_.emplace_back(window);
    }
    // A window owned by one of them was disabled along with it; being a
    // window, it can be enabled on its own again.
    if (kept != nullptr && kept->isWindow() && !kept->isEnabled()) kept->setEnabled(true);
    // The filter goes on only after the windows are disabled and `kept` is enabled again.
    QCoreApplication::instance()->installEventFilter(inputFilter_.get());
}

DisabledWindows::~DisabledWindows() {
    for (const QPointer<QWidget>& window : windows_) {
        // A window destroyed in the meantime has a null QPointer and is skipped.
        if (window) window->setEnabled(true);
    }
}

}  // namespace shared
