// The real libkv_dlg.so and libplgsdk_vrm.so, loaded as a host loads them:
// the presenter and the opening hooks that the host installs are the ones
// their dialogs go through, and a host that did not load Qt's Portuguese
// texts gets them from the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "abi_text.h"
#include "application_environment.h"
#include "scripted_presenter.h"

namespace {

testing::Environment* const kHostApplication =
    testing::AddGlobalTestEnvironment(new testing_support::ApplicationEnvironment<QApplication>);

// A dialog that reached Qt instead of the host's presenter would wait for a
// user: close it, so the test fails instead of hanging.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(0);
        });
        timer_.start(50);
    }

private:
    QTimer timer_;
};

TEST(PluginDialogs, GoThroughTheHostsPresenterAndHooks) {
    testing_support::ScriptedPresenter presenter;
    int hookRuns = 0;
    const int hook = shared::addDialogOpeningHook([&hookRuns] { ++hookRuns; });
    ModalCloser closer;
    presenter.answerNext(shared::DialogButton::Yes);
    presenter.answerNext(shared::DialogButton::No);

    EXPECT_EQ(
        TaskDlgSimple(nullptr, AbiText("Legenda"), AbiText("Instrução"), AbiText("Texto"), 2, 1),
        VRM_ANSWER_YES);
    EXPECT_EQ(VRMTaskDlgSimple(nullptr, AbiText("Instrução"), AbiText("Texto"), 2, 1),
              VRM_ANSWER_NO);
    shared::removeDialogOpeningHook(hook);

    ASSERT_EQ(presenter.requests().size(), 2u);
    EXPECT_EQ(presenter.requests()[0].caption, "Legenda");
    EXPECT_EQ(hookRuns, 2);
}

TEST(PluginDialogs, BringQtsPortugueseTextsToAHostWithout) {
    testing_support::ScriptedPresenter presenter;
    presenter.answerNext(shared::DialogButton::Ok);
    TaskDlgSimple(nullptr, AbiText("Legenda"), AbiText("Instrução"), AbiText("Texto"), 0, 0);
    QMessageBox box;
    EXPECT_EQ(box.addButton(QMessageBox::Yes)->text(), "&Sim");
}

}  // namespace
