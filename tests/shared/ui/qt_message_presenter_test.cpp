/*
 * Drives the real QtMessagePresenter through modal Qt dialogs, as a user would. whileShown starts
 * a 5 ms polling timer and then makes the blocking show call. From inside the dialog's modal loop
 * the timer finds the active modal widget of the wanted type and runs the test's action on it
 * once. A 5 s watchdog fails the test and closes any dialog left open. presentWith wraps a raw
 * DialogRequest and showMessage wraps a TCustomMessageDialog call. The tests cover
 * button-to-answer codes, Esc and close answers, icons and text placement, custom choices and
 * command links, the save dialog, Portuguese texts and box width.
 */
#include "shared/ui/qt_message_presenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shared/ui/custom_message_dialog.h"
#include "test_environment.h"

using shared::DialogButton;
using shared::DialogChoice;
using shared::DialogIcon;
using shared::DialogRequest;
using shared::TButtonType;
using shared::TMessageType;

namespace {

// Runs `act` on the modal dialog of type T as soon as it is up, from the
// dialog's own event loop, the way a user would reach it. A dialog still
// open after five seconds is closed and the test fails.
template <typename T, typename Show>
auto whileShown(std::function<void(T&)> act, Show show) {
    // The poll timer keeps firing until show() returns, so this flag keeps act from running a
    // second time on the same dialog.
    bool acted = false;
    // Both timers live on this stack frame and keep firing while show() blocks in the dialog's
    // modal loop. They stop when they are destroyed on return.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null until a modal widget of type T is up, for example while a different
        // dialog is active, and that tick is then skipped.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr || acted) return;
        acted = true;
        act(*dialog);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Calling done(0) ends the stuck modal loop so show() returns and the test moves on instead of
    // hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog did not close";
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(0);
    });
    poll.start();
    watchdog.start(5000);
    // Returns whatever the show call returns, whether an int answer or a FileDialogAnswer.
    return show();
}

int presentWith(const DialogRequest& request, std::function<void(QMessageBox&)> act) {
    // The presenter is constructed directly, so no installed presenter is involved.
    return whileShown<QMessageBox>(std::move(act),
                                   [&] { return shared::QtMessagePresenter().present(request); });
}

QString informativeText(QMessageBox& box) {
    // The informative label is looked up by its object name. If it is absent the result is an
    // empty string, so the checks fail instead of crashing.
    auto* label = box.findChild<QLabel*>("qt_msgbox_informativelabel");
    return label != nullptr ? label->text() : QString();
}

// These are the four button sets that the Esc and close tests loop over.
const TButtonType allButtonSets[] = {TButtonType::btOK, TButtonType::btOKCancel,
                                     TButtonType::btYesNo, TButtonType::btYesNoCancel};

int showMessage(TButtonType buttons, std::function<void(QMessageBox&)> act) {
    return whileShown<QMessageBox>(std::move(act), [&] {
        // Only the button set varies between calls; the type and texts are fixed, and just the
        // modal result is returned.
        return shared::TCustomMessageDialog()
            .Show(TMessageType::mtWarning, buttons, "Tessaro 64", "Título", "Mensagem")
            .ModalResult;
    });
}

}  // namespace

// Esc must give mrCancel even for sets with no Cancel button, matching the escape answer of 2 that
// the dialog puts in every request.
TEST(QtMessagePresenter, EscapeAnswersCancelForEveryButtonSet) {
    for (TButtonType buttons : allButtonSets) {
        SCOPED_TRACE(static_cast<int>(buttons));
        EXPECT_EQ(
            showMessage(buttons, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
            shared::mrCancel);
    }
}

// Closing the window through close() must give the same answer as Esc.
TEST(QtMessagePresenter, CloseBoxAnswersCancelForEveryButtonSet) {
    for (TButtonType buttons : allButtonSets) {
        SCOPED_TRACE(static_cast<int>(buttons));
        EXPECT_EQ(showMessage(buttons, [](QMessageBox& box) { box.close(); }), shared::mrCancel);
    }
}

TEST(QtMessagePresenter, EachStandardButtonAnswersItsId) {
    struct Case {
        TButtonType set;
        QMessageBox::StandardButton press;
        int answer;
        // shown is the exact set of standard buttons the box must offer for this button set.
        QMessageBox::StandardButtons shown;
    };
    const Case cases[] = {
        {TButtonType::btOK, QMessageBox::Ok, 1, QMessageBox::Ok},
        {TButtonType::btOKCancel, QMessageBox::Ok, 1, QMessageBox::Ok | QMessageBox::Cancel},
        {TButtonType::btOKCancel, QMessageBox::Cancel, 2, QMessageBox::Ok | QMessageBox::Cancel},
        {TButtonType::btYesNo, QMessageBox::Yes, 6, QMessageBox::Yes | QMessageBox::No},
        {TButtonType::btYesNo, QMessageBox::No, 7, QMessageBox::Yes | QMessageBox::No},
        {TButtonType::btYesNoCancel, QMessageBox::Yes, 6,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {TButtonType::btYesNoCancel, QMessageBox::No, 7,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {TButtonType::btYesNoCancel, QMessageBox::Cancel, 2,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Captured from inside the dialog before the click, because the box is gone once show()
        // returns.
        QMessageBox::StandardButtons shown;
        EXPECT_EQ(showMessage(c.set,
                              [&](QMessageBox& box) {
                                  shown = box.standardButtons();
                                  // Clicking OK, Cancel, Yes or No must give 1, 2, 6 or 7
                                  // respectively, whichever set it sits in.
                                  box.button(c.press)->click();
                              }),
                  c.answer);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(QtMessagePresenter, ShowsCaptionTitleMessageAndIcon) {
    struct Case {
        DialogIcon icon;
        QMessageBox::Icon shown;
    };
    // DialogIcon::Error appears on the box as QMessageBox::Critical; the other icons map by name.
    const Case cases[] = {
        {DialogIcon::None, QMessageBox::NoIcon},
        {DialogIcon::Information, QMessageBox::Information},
        {DialogIcon::Warning, QMessageBox::Warning},
        {DialogIcon::Question, QMessageBox::Question},
        {DialogIcon::Error, QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        DialogRequest request;
        request.caption = "Tessaro 64";
        request.title = "Exportação";
        // The markup and newline check escaping. With a title, the message goes to the informative
        // label with its tags shown literally, so "<b>" must appear as "&lt;b&gt;".
        request.message = "Arquivo <b>x</b>\nlinha 2";
        request.icon = c.icon;
        request.buttons = {DialogButton::Ok};
        QString caption, text, informative;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        presentWith(request, [&](QMessageBox& box) {
            caption = box.windowTitle();
            text = box.text();
            informative = informativeText(box);
            icon = box.icon();
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(caption, "Tessaro 64");
        // The check is contains rather than equality because the title may sit inside formatting
        // in the main text.
        EXPECT_TRUE(text.contains("Exportação"));
        EXPECT_TRUE(informative.contains("Arquivo &lt;b&gt;x&lt;/b&gt;"))
            << informative.toStdString();
        EXPECT_EQ(icon, c.shown);
    }
}

// Without a title, the message becomes the main text in Qt::PlainText, unescaped, and the
// informative label stays empty.
TEST(QtMessagePresenter, WithoutTitleTheMessageIsTheTextAsWritten) {
    DialogRequest request;
    request.message = "1 < 2 <b>";
    request.buttons = {DialogButton::Ok};
    QString text, informative;
    Qt::TextFormat format = Qt::AutoText;
    presentWith(request, [&](QMessageBox& box) {
        text = box.text();
        format = box.textFormat();
        informative = informativeText(box);
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(text, "1 < 2 <b>");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(informative.isEmpty());
}

TEST(QtMessagePresenter, CustomButtonsAndCommandLinksAnswerTheirIds) {
    DialogRequest buttons;
    buttons.icon = DialogIcon::Question;
    // Each choice is a text, a note and an id; clicking a custom button returns its id, here 101,
    // rather than a standard code.
    buttons.choices = {{"Mesclar", {}, 100}, {"Combinar", {}, 101}};
    EXPECT_EQ(presentWith(buttons,
                          [](QMessageBox& box) {
                              for (QAbstractButton* button : box.buttons())
                                  if (button->text() == "Combinar") button->click();
                          }),
              101);

    DialogRequest links;
    links.choices = {{"Primeiro", "a nota do primeiro", 200},
                     {"Segundo", "a nota do segundo", 201}};
    // With this flag the choices appear as QCommandLinkButton widgets, each showing its note as
    // the description.
    links.choicesAsCommandLinks = true;
    links.buttons = {DialogButton::Cancel};
    QStringList shown;
    bool stacked = false;
    EXPECT_EQ(presentWith(links,
                          [&](QMessageBox& box) {
                              const auto found = box.findChildren<QCommandLinkButton*>();
                              for (QCommandLinkButton* link : found)
                                  shown << link->text() + "|" + link->description();
                              // One below the other, above the standard buttons, as in a
                              // task dialog.
                              const int cancel =
                                  box.button(QMessageBox::Cancel)->mapTo(&box, QPoint()).y();
                              // The links count as stacked only if exactly two are found, the
                              // first above the second and the second above Cancel.
                              stacked = found.size() == 2 &&
                                        found[0]->mapTo(&box, QPoint()).y() <
                                            found[1]->mapTo(&box, QPoint()).y() &&
                                        found[1]->mapTo(&box, QPoint()).y() < cancel;
                              for (QCommandLinkButton* link : found)
                                  if (link->text() == "Segundo") link->click();
                          }),
              201);
    EXPECT_EQ(shown, QStringList({"Primeiro|a nota do primeiro", "Segundo|a nota do segundo"}));
    EXPECT_TRUE(stacked);
    // Cancel still answers 2 when it sits beside command links.
    EXPECT_EQ(
        presentWith(links, [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }), 2);

    DialogRequest onlyLinks = links;
    // Without standard buttons the box must not add its own OK button.
    onlyLinks.buttons.clear();
    int standardButtons = -1;
    EXPECT_EQ(presentWith(onlyLinks,
                          [&](QMessageBox& box) {
                              // The links are children of the box but not message-box buttons, so
                              // box.buttons() must be empty.
                              standardButtons = static_cast<int>(box.buttons().size());
                              box.findChildren<QCommandLinkButton*>().front()->click();
                          }),
              200);
    EXPECT_EQ(standardButtons, 0) << "a dialog of command links got an OK button";

    // Esc on a dialog of choices gives the request's escape answer.
    links.escapeAnswer = 3;
    // links still has Cancel, yet Esc gives the request's escape answer of 3 rather than Cancel's
    // 2.
    EXPECT_EQ(presentWith(links, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
              3);
}

TEST(QtMessagePresenter, StandardButtonsAndChoicesTogether) {
    DialogRequest request;
    request.buttons = {DialogButton::Close};
    request.choices = {{"Tentar de novo", {}, 100}};
    // A standard Close button answers 8 even when a custom choice sits beside it.
    EXPECT_EQ(
        presentWith(request, [](QMessageBox& box) { box.button(QMessageBox::Close)->click(); }), 8);
    EXPECT_EQ(presentWith(request,
                          [](QMessageBox& box) {
                              for (QAbstractButton* button : box.buttons())
                                  if (button->text() == "Tentar de novo") button->click();
                          }),
              100);

    DialogRequest bare;  // no buttons at all still gives the user a way out
    // An empty request gets an OK button, and clicking it answers 1.
    EXPECT_EQ(presentWith(bare, [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }), 1);
}

TEST(QtMessagePresenter, SaveDialogAddsTheDefaultSuffixAndCanReplaceWithoutAsking) {
    const testing_support::TemporaryFolder temporary;
    const QDir folder(QString::fromStdString(temporary.path().string()));
    // The existing file is what makes the overwrite setting matter.
    QFile existing(folder.filePath("cartoes.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    shared::FileDialogRequest request;
    request.mode = shared::FileDialogMode::Save;
    request.title = "Exportar";
    request.folder = folder.path();
    request.types = {{"Arquivo de texto (*.txt)", "*.txt"}};
    request.defaultSuffix = "txt";
    // With confirmation on, pressing Return on an existing name would raise a further question
    // that the action never answers.
    request.confirmOverwrite = false;
    QString title;
    const shared::FileDialogAnswer answer = whileShown<QFileDialog>(
        [&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            // This is the file dialog's name field, found by object name. A failing ASSERT here
            // only leaves the lambda, and the watchdog then closes the dialog.
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // The name is typed without an extension; defaultSuffix turns it into the existing
            // file's path, folder/cartoes.txt.
            name->setText("cartoes");
            QTest::keyClick(name, Qt::Key_Return);
        },
        [&] { return shared::QtMessagePresenter().presentFileDialog(request); });
    EXPECT_EQ(title, "Exportar");
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.fileName, folder.filePath("cartoes.txt"));

    // A rejected dialog must report that it was not accepted.
    const shared::FileDialogAnswer declined = whileShown<QFileDialog>(
        [](QFileDialog& dialog) { dialog.reject(); },
        [&] { return shared::QtMessagePresenter().presentFileDialog(request); });
    EXPECT_FALSE(declined.accepted);
}

// The suite speaks Portuguese whatever the user's locale: Qt's own texts
// come from its Brazilian Portuguese translations, loaded at start.
TEST(QtMessagePresenter, StandardButtonsAndTheSaveDialogArePortuguese) {
    // The "&" in the expected texts marks the mnemonic letter, as Qt keeps it in the button text.
    const struct {
        TButtonType set;
        QMessageBox::StandardButton button;
        const char* text;
    } cases[] = {
        {TButtonType::btYesNo, QMessageBox::Yes, "&Sim"},
        {TButtonType::btYesNo, QMessageBox::No, "&Não"},
        {TButtonType::btOKCancel, QMessageBox::Ok, "OK"},
        {TButtonType::btOKCancel, QMessageBox::Cancel, "Cancelar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text;
        showMessage(c.set, [&](QMessageBox& box) {
            text = box.button(c.button)->text();
            // Only the button text matters, so the box is simply closed and its answer is ignored.
            box.close();
        });
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }

    shared::FileDialogRequest request;
    request.mode = shared::FileDialogMode::Save;
    QString accept, cancel;
    whileShown<QFileDialog>(
        [&](QFileDialog& dialog) {
            // The save dialog's buttons are reached through the button box's object name.
            auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            accept = buttons->button(QDialogButtonBox::Save)->text();
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            dialog.reject();
        },
        [&] { return shared::QtMessagePresenter().presentFileDialog(request); });
    EXPECT_EQ(accept, "&Salvar");
    EXPECT_EQ(cancel, "Cancelar");
}

// A two-line message reads as two or three lines under a caption that has
// room, not as a thin column of short lines.
TEST(QtMessagePresenter, BoxIsWideEnoughForItsCaptionAndLinesOfText) {
    DialogRequest request;
    request.caption = "Tessaro 64 - Gerador de Fechamentos";
    request.title = "Exportar Jogos";
    request.message =
        "Os jogos foram exportados para o arquivo escolhido.\n"
        "Confira o arquivo antes de levar os jogos para impressão.";
    request.icon = DialogIcon::Information;
    request.buttons = {DialogButton::Ok};
    int width = 0, lines = 0, minimum = 0;
    presentWith(request, [&](QMessageBox& box) {
        const QFontMetrics metrics(box.font());
        // The box must be at least 60 average characters wide or as wide as the caption, whichever
        // is larger. For example, at 7 px per character the floor is 420 px.
        minimum =
            std::max(metrics.averageCharWidth() * 60, metrics.horizontalAdvance(request.caption));
        width = box.width();
        auto* label = box.findChild<QLabel*>("qt_msgbox_informativelabel");
        ASSERT_NE(label, nullptr);
        // Integer division of the label height by the line spacing counts the rendered lines. At
        // most 3 lets the two message lines wrap only once between them.
        lines = label->height() / metrics.lineSpacing();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_GE(width, minimum);
    EXPECT_LE(lines, 3);
}
