#pragma once

// Holding the user back while slow work pumps events on the user-interface
// thread (the plug-ins' wait and progress windows, the print manager's wait
// panel): every other window disabled, input swallowed, all given back when
// the work ends.

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace shared {

// Keys, mouse, wheel, touch, tablet, context menus, input methods and
// drag and drop.
bool isUserInput(QEvent::Type type);

// Answers user input that is swallowed so that nothing acts on it: a drag is
// refused, so its source keeps what it offered; anything else is accepted,
// so an accepted shortcut override keeps the shortcuts from firing.
void answerSwallowedInput(QEvent& input);

// Throws away the user's input that was posted and not yet delivered.
void dropQueuedInput();

// Disables every visible, enabled top-level window but `kept`, and swallows
// input before any window, shortcut or key preview sees it; both end when
// the object goes.
class DisabledWindows {
public:
    enum class Swallowed {
        escapeKey,         // Esc anywhere: a window would close on it mid-work
        inputOutsideKept,  // all input but that of `kept` and its children
    };

    DisabledWindows(QWidget* kept, Swallowed swallowed);
    ~DisabledWindows();
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<QPointer<QWidget>> windows_;
    std::unique_ptr<QObject> inputFilter_;
};

}  // namespace shared
