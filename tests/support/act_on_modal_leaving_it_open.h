#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs `act` on the modal dialog of type `Dialog` once the code under test
// has opened it with exec(), from inside that dialog's event loop. Waits for
// it however late it comes, and leaves it open (unlike actOnModalThenReject).
template <typename Dialog>
void actOnModalLeavingItOpen(std::function<void(Dialog&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(10);
}

}  // namespace testing_support
