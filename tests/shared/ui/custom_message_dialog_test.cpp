/*
 * Checks how TCustomMessageDialog turns a message type and a button set into a presenter request,
 * meaning the list of buttons, the icon and an escape answer of 2. It also checks that the
 * presenter's numeric answer comes back with the dialog's own arguments echoed beside it. Each
 * test builds a ScriptedPresenter, queues its answers with answerNext and reads the recorded
 * requests afterwards. Hooks added with addDialogOpeningHook must run before the presenter sees a
 * request, for file dialogs as well, and must stop once removed. A dialog built with a presenter
 * keeps it, while a default-built one uses the ScriptedPresenter constructed last.
 */
#include "shared/ui/custom_message_dialog.h"

#include <gtest/gtest.h>

#include "scripted_presenter.h"

using shared::DialogButton;
using shared::DialogIcon;
using shared::TButtonType;
using shared::TCustomMessageDialog;
using shared::TMessageType;

TEST(CustomMessageDialog, ButtonSetsIconsAndEchoedArguments) {
    // Each case pairs a type and button set with the buttons and icon the request must carry and
    // the raw answer the presenter hands back.
    struct Case {
        TMessageType type;
        TButtonType buttons;
        std::vector<DialogButton> shown;
        DialogIcon icon;
        int answer;
    };
    // The answers are modal result codes, as the other tests here show: 1 for OK, 2 for Cancel, 6
    // for Yes and 7 for No.
    const Case cases[] = {
        {TMessageType::mtInformation,
         TButtonType::btOK,
         {DialogButton::Ok},
         DialogIcon::Information,
         1},
        {TMessageType::mtWarning,
         TButtonType::btOKCancel,
         {DialogButton::Ok, DialogButton::Cancel},
         DialogIcon::Warning,
         2},
        {TMessageType::mtError,
         TButtonType::btYesNo,
         {DialogButton::Yes, DialogButton::No},
         DialogIcon::Error,
         7},
        {TMessageType::mtShield,
         TButtonType::btYesNoCancel,
         {DialogButton::Yes, DialogButton::No, DialogButton::Cancel},
         DialogIcon::Shield,
         6},
    };
    for (const Case& c : cases) {
        // Every case has a different button set, so the set alone tells a failing case apart.
        SCOPED_TRACE(static_cast<int>(c.buttons));
        // A fresh presenter per case means requests() holds only this case's single Show call.
        testing_support::ScriptedPresenter presenter;
        presenter.answerNext(c.answer);
        const shared::TDialogResult result =
            TCustomMessageDialog().Show(c.type, c.buttons, "Legenda", "Título", "Mensagem");
        EXPECT_EQ(result.ModalResult, c.answer);
        EXPECT_EQ(result.MessageType, c.type);
        EXPECT_EQ(result.ButtonType, c.buttons);
        EXPECT_EQ(result.Caption, "Legenda");
        EXPECT_EQ(result.Title, "Título");
        EXPECT_EQ(result.Message, "Mensagem");
        ASSERT_EQ(presenter.requests().size(), 1u);
        const shared::DialogRequest& request = presenter.requests().front();
        EXPECT_EQ(request.buttons, c.shown);
        EXPECT_EQ(request.icon, c.icon);
        // The escape answer is 2 for every button set, even for btOK and btYesNo, which show no
        // Cancel button.
        EXPECT_EQ(request.escapeAnswer, 2);
    }
}

TEST(CustomMessageDialog, OpeningHooksRunBeforeTheDialog) {
    testing_support::ScriptedPresenter presenter;
    presenter.answerNext(DialogButton::Ok);
    int calls = 0;
    // The hook asserts that the presenter has no request yet, which proves the hooks run before
    // the dialog is presented, not after.
    const int hook = shared::addDialogOpeningHook([&] {
        ++calls;
        EXPECT_TRUE(presenter.requests().empty());
    });
    TCustomMessageDialog().Show(TMessageType::mtInformation, TButtonType::btOK, "", "", "x");
    // The hook captures locals by reference, so it must be removed before they go out of scope.
    shared::removeDialogOpeningHook(hook);
    EXPECT_EQ(calls, 1);
}

TEST(CustomMessageDialog, FileDialogsRunTheHooksTooAndARemovedHookStops) {
    testing_support::ScriptedPresenter presenter;
    int calls = 0;
    const int hook = shared::addDialogOpeningHook([&] { ++calls; });
    // This scripts the reply to the file dialog that chooseFile opens; only the hook count matters
    // here.
    presenter.answerNextFile({false, {}, 0});
    shared::chooseFile({});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(presenter.fileRequests().size(), 1u);

    shared::removeDialogOpeningHook(hook);
    presenter.answerNext(DialogButton::Ok);
    TCustomMessageDialog().Show(TMessageType::mtInformation, TButtonType::btOK, "", "", "x");
    EXPECT_EQ(calls, 1);
}

TEST(CustomMessageDialog, CallsAreIndependentAndEmptyTextsPassThrough) {
    testing_support::ScriptedPresenter presenter;
    // Queued answers are used in order, one per Show call: Yes for the first, Ok for the second.
    presenter.answerNext(DialogButton::Yes);
    presenter.answerNext(DialogButton::Ok);
    // One const dialog shown twice shows that Show keeps no state from call to call.
    const TCustomMessageDialog dialog;
    const auto first =
        dialog.Show(TMessageType::mtWarning, TButtonType::btYesNo, "Tessaro 64", "Título", "Texto");
    const auto second = dialog.Show(TMessageType::mtInformation, TButtonType::btOK, "", "", "");
    EXPECT_EQ(first.ModalResult, 6);
    EXPECT_EQ(second.ModalResult, 1);
    EXPECT_EQ(second.Caption, "");
    EXPECT_EQ(second.Title, "");
    EXPECT_EQ(second.Message, "");
    ASSERT_EQ(presenter.requests().size(), 2u);
    // An empty Title reaches the request as an empty title rather than as any default text.
    EXPECT_TRUE(presenter.requests().back().title.isEmpty());
    EXPECT_EQ(presenter.requests().back().buttons, std::vector<DialogButton>{DialogButton::Ok});
}

// A window keeps the presenter it was made with; the opening hooks run for
// it as for the installed one.
TEST(CustomMessageDialog, ShowsThroughThePresenterItWasGiven) {
    // given is passed to the dialog explicitly, while installedLater is constructed afterwards and
    // becomes the default presenter.
    testing_support::ScriptedPresenter given;
    testing_support::ScriptedPresenter installedLater;
    int hookRuns = 0;
    const int hook = shared::addDialogOpeningHook([&hookRuns] { ++hookRuns; });
    given.answerNext(DialogButton::Yes);
    const shared::TDialogResult result = TCustomMessageDialog(given).Show(
        TMessageType::mtWarning, TButtonType::btYesNo, "Legenda", "Título", "Mensagem");
    shared::removeDialogOpeningHook(hook);
    EXPECT_EQ(result.ModalResult, shared::mrYes);
    EXPECT_EQ(given.requests().size(), 1u);
    EXPECT_TRUE(installedLater.requests().empty());
    EXPECT_EQ(hookRuns, 1);
    // A default-built dialog picks up the presenter constructed last, yet the explicit one above
    // was still used.
    EXPECT_EQ(&TCustomMessageDialog().presenter(), &installedLater);
}
