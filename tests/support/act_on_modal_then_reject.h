#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs `act` on the modal window of type Window once it is open, as events
// run under a modal window. A window that `act` leaves open, or a modal
// window of another type, is closed so that the test goes on.
template <typename Window>
void actOnModalThenReject(std::function<void(Window&)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = qobject_cast<Window*>(modal);
        if (window == nullptr) {
            ADD_FAILURE() << "expected another modal window than "
                          << (modal ? modal->metaObject()->className() : "none");
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        act(*window);
        if (window->isVisible()) window->reject();
    });
}

}  // namespace testing_support
