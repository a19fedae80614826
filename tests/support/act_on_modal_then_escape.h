#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs `whileOpen` on the modal window once it is up, then closes it with
// Esc, as the user would, so the window's own Esc handling is what ends it.
inline void actOnModalThenEscape(std::function<void(QDialog*)> whileOpen) {
    QTimer::singleShot(0, [whileOpen = std::move(whileOpen)] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr) << "no modal window";
        whileOpen(window);
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

}  // namespace testing_support
