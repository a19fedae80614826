// Holding the user back during slow work: which windows are disabled and
// enabled again, which input is swallowed for each choice, and the queued
// input thrown away.
#include "shared/ui/disabled_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "drop_text.h"

namespace {

using shared::DisabledWindows;

// Counts the input events that reach it.
class InputCounter : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int keys = 0;
    int clicks = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        QLineEdit::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        ++clicks;
        QLineEdit::mousePressEvent(event);
    }
};

class HeldBack : public testing::Test {
protected:
    HeldBack() {
        for (QWidget* window : {static_cast<QWidget*>(&other), static_cast<QWidget*>(&kept)})
            window->show();
        alreadyDisabled.show();
        alreadyDisabled.setEnabled(false);
    }

    void press(QWidget& target, Qt::Key key) { QTest::keyClick(&target, key); }
    void click(QWidget& target) { QTest::mouseClick(&target, Qt::LeftButton); }

    QWidget other;
    InputCounter otherField{&other};
    QDialog kept;
    InputCounter keptField{&kept};
    QWidget hidden;
    QWidget alreadyDisabled;
};

TEST_F(HeldBack, DisablesEveryOtherShownWindowAndEnablesThemAgain) {
    for (const auto swallowed :
         {DisabledWindows::Swallowed::escapeKey, DisabledWindows::Swallowed::inputOutsideKept}) {
        {
            const DisabledWindows held(&kept, swallowed);
            EXPECT_FALSE(other.isEnabled());
            EXPECT_TRUE(kept.isEnabled());
            EXPECT_TRUE(hidden.isEnabled());
        }
        EXPECT_TRUE(other.isEnabled());
        EXPECT_FALSE(alreadyDisabled.isEnabled());
    }
}

// A window owned by a disabled one is disabled with it, unless it is the
// window that is kept.
TEST_F(HeldBack, KeepsAnOwnedWindowEnabled) {
    QDialog owned(&other);
    owned.show();
    const DisabledWindows held(&owned, DisabledWindows::Swallowed::escapeKey);
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(owned.isEnabled());
}

TEST_F(HeldBack, SwallowsEscAnywhereAndLetsOtherKeysThrough) {
    const DisabledWindows held(&kept, DisabledWindows::Swallowed::escapeKey);
    keptField.setFocus();
    press(keptField, Qt::Key_Escape);
    EXPECT_TRUE(kept.isVisible()) << "Esc closed the dialog";
    press(keptField, Qt::Key_A);
    EXPECT_EQ(keptField.keys, 1);
    EXPECT_EQ(keptField.text(), "a");
}

TEST_F(HeldBack, SwallowsAllInputButTheKeptWindows) {
    const DisabledWindows held(&kept, DisabledWindows::Swallowed::inputOutsideKept);
    other.setEnabled(true);  // even a window enabled meanwhile gets nothing
    press(otherField, Qt::Key_A);
    click(otherField);
    EXPECT_EQ(otherField.keys, 0);
    EXPECT_EQ(otherField.clicks, 0);
    press(keptField, Qt::Key_A);
    click(keptField);
    EXPECT_EQ(keptField.keys, 1);
    EXPECT_EQ(keptField.clicks, 1);
}

// Text offered without a key is refused outside the kept window too: an
// input method's and a drop's.
TEST_F(HeldBack, RefusesTextWithoutKeysOutsideTheKeptWindow) {
    const DisabledWindows held(&kept, DisabledWindows::Swallowed::inputOutsideKept);
    other.setEnabled(true);  // a disabled window takes no text of itself
    EXPECT_FALSE(testing_support::dropText(&otherField, "arrastado"));
    EXPECT_TRUE(testing_support::dropText(&keptField, "arrastado"));
    for (InputCounter* field : {&otherField, &keptField}) {
        QInputMethodEvent composed;
        composed.setCommitString("composto");
        QApplication::sendEvent(field, &composed);
    }
    EXPECT_EQ(otherField.text().toStdString(), "");
    EXPECT_EQ(keptField.text().toStdString(), "arrastadocomposto");
}

// Every kind of input is thrown away, and nothing else.
TEST(QueuedInput, IsDroppedAndOtherEventsStay) {
    InputCounter field;
    int updates = 0;
    class UpdateCounter : public QObject {
    public:
        explicit UpdateCounter(int& updates) : updates_(updates) {}
        bool event(QEvent* event) override {
            if (event->type() == QEvent::User) ++updates_;
            return QObject::event(event);
        }

    private:
        int& updates_;
    } receiver(updates);
    QCoreApplication::postEvent(
        &field, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));

    shared::dropQueuedInput();
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(field.keys, 0);
    EXPECT_EQ(updates, 1);
    for (const QEvent::Type input :
         {QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::Wheel, QEvent::TouchBegin,
          QEvent::TabletPress, QEvent::InputMethod, QEvent::DragEnter, QEvent::Drop})
        EXPECT_TRUE(shared::isUserInput(input)) << input;
    for (const QEvent::Type other : {QEvent::Paint, QEvent::Show, QEvent::Timer, QEvent::User})
        EXPECT_FALSE(shared::isUserInput(other)) << other;
}

}  // namespace
