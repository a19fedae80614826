#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace plugins {

// While a long operation pumps events under a wait window, the user must
// not start anything else: every other window of the application is
// disabled and the Esc key goes nowhere (a plug-in window would close on it
// in the middle of its own operation). Both end when the object goes.
class DisabledWindows {
public:
    // Disables every visible, enabled top-level window except `kept`.
    explicit DisabledWindows(QWidget* kept);
    ~DisabledWindows();
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<QPointer<QWidget>> windows_;
    std::unique_ptr<QObject> escapeFilter_;
};

}  // namespace plugins
