// The wait panel offscreen: its text, its single standing, what it does to
// the other windows, the cursor and queued input, and how dialogs and errors
// take it away.

#include "print/ui/dialog_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "shared/ui/message_presenter.h"

namespace print {
namespace {

// Records whether the panel still stood when a dialog reached the presenter.
class PanelCheckingPresenter final : public shared::MessagePresenter {
public:
    // The constructor installs this object as the presenter and keeps the one it replaced, and the
    // destructor puts that one back. Presenters made this way must be destroyed in reverse order
    // of creation, or a stale pointer is left installed.
    PanelCheckingPresenter() { previous_ = shared::installPresenter(this); }
    ~PanelCheckingPresenter() override { shared::installPresenter(previous_); }

    // Before answering Ok, it records whether a wait panel was standing when the message dialog
    // arrived. The test reads panelStood to prove the panel was taken down before any dialog
    // reached the presenter.
    int present(const shared::DialogRequest&) override {
        panelStood.push_back(TDialogWait::Panel() != nullptr);
        return static_cast<int>(shared::DialogButton::Ok);
    }
    // File dialogs are recorded the same way and get a default-constructed answer.
    shared::FileDialogAnswer presentFileDialog(const shared::FileDialogRequest&) override {
        panelStood.push_back(TDialogWait::Panel() != nullptr);
        return {};
    }

    // One entry per dialog, in the order they arrived.
    std::vector<bool> panelStood;

private:
    shared::MessagePresenter* previous_ = nullptr;
};

class WaitPanelTest : public ::testing::Test {
protected:
    // Owner is the window the panel is expected to cover. Other is shown and owner is then
    // activated again, so a second top-level window exists and the tests can check that the panel
    // disables both. The asserts stop a test early if owner never becomes active, because the size
    // checks depend on it.
    void SetUp() override {
        owner.resize(800, 600);
        owner.setObjectName("owner");
        edit = new QLineEdit(&owner);
        owner.show();
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        other.setObjectName("other");
        other.show();
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    }
    // Closes any panel left standing by a failed expectation, so its override cursor and disabled
    // windows do not carry into the next test.
    void TearDown() override { TDialogWait::CloseWaitMessage(); }

    // Everything as it was before the panel came.
    void expectRestored() {
        EXPECT_EQ(TDialogWait::Panel(), nullptr);
        // A null override cursor means the cursor stack is empty. A show that pushes the cursor
        // twice but pops it once fails here.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_TRUE(other.isEnabled());
        EXPECT_TRUE(owner.updatesEnabled());
    }

    QWidget owner;
    QWidget other;
    QLineEdit* edit = nullptr;
};

TEST_F(WaitPanelTest, StandsOverTheActiveWindowWithTheOptionsLooks) {
    TWaitMessageOptions options;
    options.Width = 300;
    options.Height = 100;
    options.PanelColor = 0x00804000;
    TDialogWait::ShowWaitMessage("  Carregando ...  ", options);
    TWaitForm* panel = TDialogWait::Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), "WaitForm");
    EXPECT_TRUE(panel->isVisible());
    // The panel fills the 800x600 owner, and the box is centred inside it: (800-300)/2 = 250 and
    // (600-100)/2 = 250, so its geometry is QRect(250, 250, 300, 100).
    EXPECT_EQ(panel->size(), QSize(800, 600));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    // 240/255 is about 0.941. The 0.01 tolerance allows for the platform rounding the opacity.
    EXPECT_NEAR(panel->windowOpacity(), 240 / 255.0, 0.01);
    EXPECT_EQ(panel->PanelContainer->geometry(), QRect(250, 250, 300, 100));
    EXPECT_EQ(panel->PanelContainer->palette().color(QPalette::Window), QColor(0, 64, 128));
    EXPECT_EQ(panel->LabelMessage->text(), "Carregando ...");
    EXPECT_TRUE(panel->LabelMessage->font().bold());
    EXPECT_EQ(panel->LabelMessage->font().pointSize(), 12);
    EXPECT_EQ(panel->LabelMessage->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Every top-level window is disabled, not just the owner, while the panel itself stays
    // enabled.
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(owner.updatesEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    TDialogWait::CloseWaitMessage();
    expectRestored();
}

// A message that is only spaces trims to empty and falls back to the default text.
TEST_F(WaitPanelTest, BlankMessageShowsProcessando) {
    TDialogWait::ShowWaitMessage("   ");
    ASSERT_NE(TDialogWait::Panel(), nullptr);
    EXPECT_EQ(TDialogWait::Panel()->LabelMessage->text(), "Processando ...");
}

// A second show while a panel stands reuses the same panel. It applies the new text, size and font
// but does not move the box.
TEST_F(WaitPanelTest, SecondShowOnlyUpdatesAndOneCloseRemovesIt) {
    TDialogWait::ShowWaitMessage("Primeiro");
    TWaitForm* first = TDialogWait::Panel();
    const QPoint place = first->PanelContainer->pos();
    TWaitMessageOptions bigger;
    bigger.Width = 600;
    bigger.Height = 200;
    bigger.FontSize = 20;
    TDialogWait::ShowWaitMessage("Segundo", bigger);
    EXPECT_EQ(TDialogWait::Panel(), first);
    EXPECT_EQ(first->LabelMessage->text(), "Segundo");
    EXPECT_EQ(first->PanelContainer->size(), QSize(600, 200));
    // The box is 600x200 at its old place, so it is no longer centred in the owner.
    EXPECT_EQ(first->PanelContainer->pos(), place) << "not centred again";
    EXPECT_EQ(first->LabelMessage->font().pointSize(), 20);

    TDialogWait::CloseWaitMessage();
    expectRestored();
    // A close with no panel standing must not pop the cursor again.
    TDialogWait::CloseWaitMessage();  // harmless without a panel
    expectRestored();
}

// These key events are only queued. They are delivered by processEvents after the close, yet no
// text may arrive, so the close must discard input given while the panel stood.
TEST_F(WaitPanelTest, InputGivenWhileItStandsIsDropped) {
    TDialogWait::ShowWaitMessage("Validando ...");
    QCoreApplication::postEvent(edit,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    QCoreApplication::postEvent(edit,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
    QTest::keyClick(edit, Qt::Key_Y);  // delivered at once, to a disabled window
    TDialogWait::CloseWaitMessage();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), "");

    // Input given after the close reaches the edit, so the dropping stops when the panel goes.
    QCoreApplication::postEvent(edit,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z"));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), "z") << "input after the panel is taken again";
}

// The step runs while the panel stands. Its exception passes out of ShowWaitMessage, and the
// windows, cursor and panel must still be restored.
TEST_F(WaitPanelTest, ThrowingStepLeavesNoPanelBehind) {
    bool stoodDuringStep = false;
    EXPECT_THROW(TDialogWait::ShowWaitMessage("Salvando ...",
                                              [&] {
                                                  stoodDuringStep = TDialogWait::Panel() != nullptr;
                                                  throw std::runtime_error("disco cheio");
                                              }),
                 std::runtime_error);
    EXPECT_TRUE(stoodDuringStep);
    expectRestored();
}

// This covers both step overloads, one returning void and one returning bool with options. Each
// step adds 1 only if the panel stands, so ran == 2 means both ran under it.
TEST_F(WaitPanelTest, StepsRunUnderThePanelAndFunctionResultsAreIgnored) {
    int ran = 0;
    TDialogWait::ShowWaitMessage("a", [&] { ran += TDialogWait::Panel() != nullptr ? 1 : 0; });
    TWaitMessageOptions options;
    TDialogWait::ShowWaitMessage(
        "b",
        [&] {
            ran += TDialogWait::Panel() != nullptr ? 1 : 0;
            return false;
        },
        options);
    EXPECT_EQ(ran, 2);
    expectRestored();
}

// showDialog and chooseFile both go through the installed presenter. The recorded {false, false}
// shows the panel was closed before each one was presented.
TEST_F(WaitPanelTest, AnyDialogClosesThePanelBeforeItOpens) {
    PanelCheckingPresenter presenter;
    TDialogWait::ShowWaitMessage("Carregando ...");
    shared::showDialog({});
    EXPECT_EQ(TDialogWait::Panel(), nullptr);
    TDialogWait::ShowWaitMessage("Carregando ...");
    shared::chooseFile({});
    EXPECT_EQ(presenter.panelStood, (std::vector<bool>{false, false}));
    expectRestored();
}

// Showing a modal dialog takes the panel down. The dialog must be enabled, even though the panel
// had disabled every window.
TEST_F(WaitPanelTest, ModalWindowClosesThePanel) {
    TDialogWait::ShowWaitMessage("Carregando ...");
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    EXPECT_EQ(TDialogWait::Panel(), nullptr);
    EXPECT_TRUE(dialog.isEnabled());
    dialog.hide();
    expectRestored();
}

// The singleton is reached only through GetInstance. Create always throws logic_error with this
// exact message.
TEST(WaitPanelSingleton, CreateFailsAndGetInstanceIsTheSameObject) {
    EXPECT_EQ(&TDialogWait::GetInstance(), &TDialogWait::GetInstance());
    try {
        TDialogWait::Create();
        FAIL() << "Create must fail";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "O método \"Create\" da classe não pode ser usado, utilize \"GetInstance\".");
    }
}

// This test has no fixture, so no window is active. The panel then takes its size from the options
// and the box sits at its origin.
TEST(WaitPanelWithoutOwner, UsesTheOptionsSize) {
    TWaitMessageOptions options;
    options.Width = 320;
    options.Height = 90;
    TDialogWait::ShowWaitMessage("Sem janela", options);
    ASSERT_NE(TDialogWait::Panel(), nullptr);
    EXPECT_EQ(TDialogWait::Panel()->size(), QSize(320, 90));
    EXPECT_EQ(TDialogWait::Panel()->PanelContainer->geometry(), QRect(0, 0, 320, 90));
    TDialogWait::CloseWaitMessage();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace print
