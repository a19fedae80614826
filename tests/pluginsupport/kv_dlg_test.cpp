/*
 * Tests the plug-in dialog exports and the helpers behind them. A local ScriptedPresenter returns
 * queued answers and records each request the exports make. Each test therefore checks both the
 * answer code an export returns and the request it built. The content-markup test has no
 * presenter: it lets a real QMessageBox show and reads its label from a polling timer. The number
 * selector is tested first as a form shown directly. It is then tested through
 * DialogSelectNumbers, with a zero-delay timer acting on the modal window once its loop runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <thread>

#include "abi_text.h"
#include "pluginsupport/dialogs/dialog_texts.h"
#include "pluginsupport/dialogs/file_dialogs.h"
#include "pluginsupport/dialogs/form_seletor_dezenas.h"
#include "pluginsupport/dialogs/number_selection.h"
#include "scripted_presenter.h"
#include "test_environment.h"
#include "text_literals.h"

using shared::DialogButton;
using shared::DialogIcon;
using testing_support::ScriptedPresenter;

namespace {

// The answer is queued before the call, because TaskDlgSimple asks the presenter while it runs.
// Caption, instruction and content are fixed texts that callers check in the recorded request.
int simpleDialog(ScriptedPresenter& presenter, int iconKind, int yesNoOnly, int answer) {
    presenter.answerNext(answer);
    return TaskDlgSimple(nullptr, AbiText("Legenda"), AbiText("Instrução"), AbiText("Conteúdo"),
                         iconKind, yesNoOnly);
}

}  // namespace

// Every quoted text of the dialog library against its literal.
TEST(DialogTexts, MatchTheirLiterals) {
    // Fills the lowest-numbered placeholder of kOkWithCount with "%d", giving a text that can be
    // compared with the literal "OK [%d]".
    const std::string okWithCount =
        QString::fromUtf8(kvdlg::texts::kOkWithCount).arg(QStringLiteral("%d")).toStdString();
    testing_support::expectTextsMatchLiterals({
        {kvdlg::texts::kSelectorDefaultCaption, "Selecione as dezenas"},
        {kvdlg::texts::kSelectorDesignedCaption, "Selecione as Dezenas"},
        {kvdlg::texts::kOk, "OK"},
        {okWithCount, "OK [%d]"},
        {kvdlg::texts::kCancelar, "Cancelar"},
        {kvdlg::texts::kLimparDezenas, "Limpar Dezenas"},
    });
}

// Each case pairs an icon kind and the yes/no flag with the icon and buttons expected in the
// request. It also pairs a presenter answer (6 yes, 7 no, 2 cancel, 1 ok) with the export's answer
// code. Kind 2 asks a question and adds Cancel unless yesNoOnly is set. Kind 7 falls back to no
// icon with OK.
TEST(TaskDlgSimple, IconsButtonsAndAnswersByKind) {
    struct Case {
        int iconKind;
        int yesNoOnly;
        DialogIcon icon;
        std::vector<DialogButton> buttons;
        int answer;  // what the user pressed (presenter id)
        int expected;
    };
    const std::vector<DialogButton> ok = {DialogButton::Ok};
    const std::vector<DialogButton> yesNo = {DialogButton::Yes, DialogButton::No};
    const std::vector<DialogButton> yesNoCancel = {DialogButton::Yes, DialogButton::No,
                                                   DialogButton::Cancel};
    // For 0x302 the low byte 0x02 selects the question icon, and 0x100 has low byte 0, so Cancel
    // stays. For 0x301 the low byte 1 drops Cancel.
    const Case cases[] = {
        {0, 0, DialogIcon::None, ok, 1, VRM_ANSWER_OK},
        {1, 1, DialogIcon::Warning, ok, 1, VRM_ANSWER_OK},
        {2, 0, DialogIcon::Question, yesNoCancel, 6, VRM_ANSWER_YES},
        {2, 0, DialogIcon::Question, yesNoCancel, 7, VRM_ANSWER_NO},
        {2, 0, DialogIcon::Question, yesNoCancel, 2, VRM_ANSWER_CANCEL},
        {2, 1, DialogIcon::Question, yesNo, 6, VRM_ANSWER_YES},
        {2, 1, DialogIcon::Question, yesNo, 7, VRM_ANSWER_NO},
        {3, 0, DialogIcon::Information, ok, 1, VRM_ANSWER_OK},
        {4, 0, DialogIcon::Error, ok, 1, VRM_ANSWER_OK},
        {7, 0, DialogIcon::None, ok, 1, VRM_ANSWER_OK},
        // Only the low byte of a byte or boolean slot counts.
        {0x302, 0x100, DialogIcon::Question, yesNoCancel, 6, VRM_ANSWER_YES},
        {0x202, 0x301, DialogIcon::Question, yesNo, 7, VRM_ANSWER_NO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.iconKind << " yesNoOnly " << c.yesNoOnly
                                        << " answer " << c.answer);
        ScriptedPresenter presenter;
        EXPECT_EQ(simpleDialog(presenter, c.iconKind, c.yesNoOnly, c.answer), c.expected);
        // Exactly one request shows the export asked the presenter once.
        ASSERT_EQ(presenter.requests().size(), 1u);
        const shared::DialogRequest& request = presenter.requests().front();
        EXPECT_EQ(request.icon, c.icon);
        EXPECT_EQ(request.buttons, c.buttons);
        EXPECT_EQ(request.caption, "Legenda");
        EXPECT_EQ(request.title, "Instrução");
        EXPECT_EQ(request.message, "Conteúdo");
    }
}

// Whatever the kind, the presenter's Cancel id is the escape answer and maps to VRM_ANSWER_CANCEL.
// This holds even with yesNoOnly set, where no Cancel button is shown.
TEST(TaskDlgSimple, EscapeAnswersCancel) {
    for (int iconKind : {0, 2, 3}) {
        SCOPED_TRACE(iconKind);
        ScriptedPresenter presenter;
        const int escape = static_cast<int>(DialogButton::Cancel);
        EXPECT_EQ(simpleDialog(presenter, iconKind, 1, escape), VRM_ANSWER_CANCEL);
        EXPECT_EQ(presenter.requests().front().escapeAnswer, escape);
    }
}

// Links answer 200 plus their index and the Close button answers 8. The presenter answer comes
// back unchanged because these ids already are the export's codes.
TEST(TaskDlgButtonLinks, LinksAnswerTwoHundredPlusIndexAndCloseEight) {
    const AbiText first("Primeiro"), firstNote("Nota do primeiro"), second("Segundo");
    // The second link has a null note and must still become a choice.
    const TButtonsLinks links[] = {{first, firstNote}, {second, nullptr}};
    for (int answer : {200, 201, 8}) {
        ScriptedPresenter presenter;
        presenter.answerNext(answer);
        EXPECT_EQ(
            TaskDlgButtonLinks(nullptr, AbiText("L"), AbiText("I"), AbiText("C"), 3, {links, 2}),
            answer);
        const shared::DialogRequest& request = presenter.requests().front();
        EXPECT_TRUE(request.choicesAsCommandLinks);
        EXPECT_EQ(request.icon, DialogIcon::Information);
        EXPECT_EQ(request.buttons, std::vector<DialogButton>{DialogButton::Close});
        ASSERT_EQ(request.choices.size(), 2u);
        EXPECT_EQ(request.choices[0].caption, "Primeiro");
        EXPECT_EQ(request.choices[0].note, "Nota do primeiro");
        EXPECT_EQ(request.choices[0].id, 200);
        EXPECT_EQ(request.choices[1].caption, "Segundo");
        EXPECT_EQ(request.choices[1].id, 201);
        // Esc must not read as a link or as Close.
        EXPECT_EQ(request.escapeAnswer, VRM_DIALOG_CANCELLED);
    }
}

// Custom captions become plain choices, not command links, with ids of 100 plus the index, so
// "Descartar" at index 1 gets 101. No standard buttons are added.
TEST(TaskDlgButtonCustom, ButtonsAnswerOneHundredPlusIndex) {
    const AbiTextList captions{"Gerar", "Descartar"};
    for (int answer : {100, 101, static_cast<int>(VRM_DIALOG_CANCELLED)}) {
        ScriptedPresenter presenter;
        presenter.answerNext(answer);
        // Caption, instruction and content are all null here.
        EXPECT_EQ(TaskDlgButtonCustom(nullptr, nullptr, nullptr, nullptr, 1, captions.captions()),
                  answer);
        const shared::DialogRequest& request = presenter.requests().front();
        EXPECT_TRUE(request.buttons.empty());
        EXPECT_FALSE(request.choicesAsCommandLinks);
        ASSERT_EQ(request.choices.size(), 2u);
        EXPECT_EQ(request.choices[1].caption, "Descartar");
        EXPECT_EQ(request.choices[1].id, 101);
        EXPECT_EQ(request.escapeAnswer, VRM_DIALOG_CANCELLED);
    }
}

// With an empty caption list the dialog falls back to one OK button, and its presenter answer
// becomes VRM_OK_BUTTON.
TEST(TaskDlgButtonCustom, EmptyListShowsOkAnsweringOne) {
    ScriptedPresenter presenter;
    presenter.answerNext(DialogButton::Ok);
    EXPECT_EQ(TaskDlgButtonCustom(nullptr, nullptr, nullptr, nullptr, 0, {nullptr, 0}),
              VRM_OK_BUTTON);
    EXPECT_EQ(presenter.requests().front().buttons, std::vector<DialogButton>{DialogButton::Ok});
}

namespace {

// Left at AutoText with an empty text when no message box or content label was found.
struct ShownContent {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

// Shows a task dialog through the program's own presenter and reads the
// label that carries its content (below the instruction, or alone without
// one), then closes it.
ShownContent contentAsShown(const std::function<void()>& show) {
    ShownContent shown;
    // The dialog's modal loop keeps show() from returning until the box closes. A 5 ms timer
    // running inside that loop is the way to reach the box while it is open.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Ticks before the box becomes the active modal widget are skipped.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Stopped first so that no later tick acts on a closing box.
        poll.stop();
        // The informative label exists only when the box has an instruction above the content.
        // Without one, the content sits in the main label.
        auto* below = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        auto* alone = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QLabel* label = below != nullptr ? below : alone;
        if (label != nullptr) shown = {label->textFormat(), label->text()};
        // done(0) ends the modal loop so that show() returns. The export's answer is not checked.
        box->done(0);
    });
    poll.start();
    show();
    return shown;
}

// The links of a label's rich text as (address, text) pairs, and its text
// as the user reads it.
std::pair<std::vector<std::pair<std::string, std::string>>, std::string> read(
    const QString& richText) {
    // Parsing the label's HTML through QTextDocument turns anchors back into links and escaped
    // markup back into the characters the user sees.
    QTextDocument document;
    document.setHtml(richText);
    std::vector<std::pair<std::string, std::string>> links;
    // Walks every fragment of every block and keeps those formatted as anchors, together with
    // their target and text.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                links.emplace_back(fragment.fragment().charFormat().anchorHref().toStdString(),
                                   fragment.fragment().text().toStdString());
    return {links, document.toPlainText().toStdString()};
}

}  // namespace

// The simple and the custom-button dialogs show hyperlink markup of their
// content as a link and every other tag as written; the command-link dialog
// shows its content as written.
TEST(TaskDialogs, HyperlinksInTheContentAreLinksAndOtherMarkupStaysText) {
    // Mixes a plain tag, a bare ampersand, an upper-case anchor whose address holds "&", a
    // newline, and a single-quoted anchor whose text holds markup.
    const AbiText content(
        "Veja <b>isto</b> & <A HREF=\"https://exemplo.com.br/?a=1&b=2\">o "
        "site</a>\nfim <a href='x'>um <i>dois</i></a>");
    const AbiTextList captions{"Fechar"};
    // Link text keeps its inner tag as text: the anchor's caption reads "um <i>dois</i>".
    const std::vector<std::pair<std::string, std::string>> asLinks = {
        {"https://exemplo.com.br/?a=1&b=2", "o site"}, {"x", "um <i>dois</i>"}};
    const std::string readAsLinks = "Veja <b>isto</b> & o site\nfim um <i>dois</i>";
    struct Case {
        const char* dialog;
        std::function<void()> show;
        bool links;
    };
    // The instruction-less case makes the content land in the main label instead of the
    // informative one.
    const Case cases[] = {
        {"simple", [&] { TaskDlgSimple(nullptr, AbiText("L"), AbiText("I"), content, 3, 0); },
         true},
        {"simple without instruction",
         [&] { TaskDlgSimple(nullptr, AbiText("L"), nullptr, content, 3, 0); }, true},
        {"custom",
         [&] {
             TaskDlgButtonCustom(nullptr, AbiText("L"), AbiText("I"), content, 0,
                                 captions.captions());
         },
         true},
        {"command links",
         [&] {
             TaskDlgButtonLinks(nullptr, AbiText("L"), AbiText("I"), content, 0, {nullptr, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const ShownContent shown = contentAsShown(c.show);
        const auto [links, text] = read(shown.text);
        // Linking dialogs must use rich text with both anchors as links, while <b>, <i> and the
        // bare & read literally.
        if (c.links) {
            EXPECT_EQ(shown.format, Qt::RichText);
            EXPECT_EQ(links, asLinks);
            EXPECT_EQ(text, readAsLinks);
        } else {
            EXPECT_TRUE(links.empty());
            // For command links the read text still holds the raw tags, so none of them became
            // markup or links.
            EXPECT_NE(text.find("<b>isto</b> & <A HREF=\"https://exemplo.com.br/?a=1&b=2\">"),
                      std::string::npos)
                << text;
        }
    }
}

// Called from a worker thread, every export declines without reaching the presenter. The simple
// dialog answers Cancel, the link and custom dialogs answer VRM_DIALOG_CANCELLED, and the number
// selector leaves Accepted at 0.
TEST(TaskDialogs, CannotBeShownOutsideTheApplicationThread) {
    ScriptedPresenter presenter;  // would fail the test if asked
    int simple = -1, links = -1, custom = -1;
    TDialogNumbers numbers{};
    std::thread worker([&] {
        simple = TaskDlgSimple(nullptr, nullptr, nullptr, nullptr, 2, 0);
        links = TaskDlgButtonLinks(nullptr, nullptr, nullptr, nullptr, 0, {nullptr, 0});
        custom = TaskDlgButtonCustom(nullptr, nullptr, nullptr, nullptr, 0, {nullptr, 0});
        DialogSelectNumbers(&numbers, nullptr, nullptr, nullptr, 100);
    });
    // Joined before the checks because the worker writes these locals.
    worker.join();
    EXPECT_EQ(simple, VRM_ANSWER_CANCEL);
    EXPECT_EQ(links, VRM_DIALOG_CANCELLED);
    EXPECT_EQ(custom, VRM_DIALOG_CANCELLED);
    EXPECT_EQ(numbers.Accepted, 0);
    EXPECT_TRUE(presenter.requests().empty());
}

// The type's first mask gives the extension. It replaces the last dot suffix of the file name, or
// is appended when the name has none. Dots in a folder name or a leading dot do not count as a
// suffix. With "*.tar.gz", "a.tar" loses ".tar" and gains ".tar.gz". Masks whose extension holds a
// wildcard leave the name as it is.
TEST(FileDialogs, ExtensionOfTheSelectedType) {
    struct Case {
        const char* name;
        const char* mask;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/u/notas.dat", "*.txt", "/home/u/notas.txt"},
        {"/home/u/notas", "*.txt", "/home/u/notas.txt"},
        {"/home/u/my.notes.dat", "*.txt", "/home/u/my.notes.txt"},
        {"/home/u.d/notas", "*.txt", "/home/u.d/notas.txt"},
        {"/home/u/.perfil", "*.txt", "/home/u/.perfil.txt"},
        {"/home/u/a.csv", "*.txt;*.csv", "/home/u/a.txt"},
        {"/home/u/a.tar", "*.tar.gz", "/home/u/a.tar.gz"},
        // A type for all files keeps the name: no name ending in a bare dot.
        {"/home/u/notas.dat", "*.*", "/home/u/notas.dat"},
        {"/home/u/notas.dat", "*", "/home/u/notas.dat"},
        {"/home/u/notas.dat", "*.t?t", "/home/u/notas.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kvdlg::withExtensionOf(c.name, c.mask), c.expected);
    }
}

// An entry is "name|mask", and text after a second bar is dropped. An entry without a bar keeps
// the whole text as its name and gets the mask "*".
TEST(FileDialogs, FileTypeEntries) {
    EXPECT_EQ(kvdlg::fileTypeOf("Arquivo de Texto (*.txt)|*.txt").name, "Arquivo de Texto (*.txt)");
    EXPECT_EQ(kvdlg::fileTypeOf("Arquivo de Texto (*.txt)|*.txt").mask, "*.txt");
    EXPECT_EQ(kvdlg::fileTypeOf("Texto|*.txt|ignorado").mask, "*.txt");
    EXPECT_EQ(kvdlg::fileTypeOf("Sem máscara").name, "Sem máscara");
    EXPECT_EQ(kvdlg::fileTypeOf("Sem máscara").mask, "*");
}

// Each test gets a fresh temporary folder, a presenter and two file types (text, then all files).
// picked builds an accepted answer naming a file in that folder with the chosen type index.
class FileDialogExports : public testing::Test {
protected:
    shared::FileDialogAnswer picked(const QString& name, int type = 0) {
        return {true, inFolder(name), type};
    }
    // The result starts zeroed, so FileName is null before the export writes it. The default title
    // and start are empty texts.
    TDialogFileResult save(const AbiText& title = {}, const AbiText& start = {}, int type = 0) {
        TDialogFileResult result{};
        DialogSaveFile(&result, nullptr, title, start, types.fileTypes(), type);
        return result;
    }
    void createFile(const QString& name) {
        QFile file(inFolder(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Takes the name out and frees it, then nulls the field so the same result can be passed to a
    // later save.
    QString resultName(TDialogFileResult& result) {
        const QString name = pluginsupport::textOf(result.FileName);
        VrmWideStringFree(result.FileName);
        result.FileName = nullptr;
        return name;
    }

    QString inFolder(const QString& name) const {
        return QString::fromStdString((folder.path() / name.toStdString()).string());
    }

    testing_support::TemporaryFolder folder;
    ScriptedPresenter presenter;
    AbiTextList types{"Arquivo de Texto (*.txt)|*.txt", "Todos os arquivos|*.*"};
};

// Open returns the name as picked, even though its .dat matches neither type. It passes the title,
// start folder, selected type and both parsed entries into the request.
TEST_F(FileDialogExports, OpenReturnsThePickedFileUnchanged) {
    presenter.answerNextFile(picked("jogos.dat"));
    TDialogFileResult result{};
    DialogOpenFile(&result, nullptr, AbiText("Abrir jogos"), AbiText("/tmp"), types.fileTypes(), 1);
    EXPECT_EQ(result.Accepted, 1);
    EXPECT_EQ(resultName(result), inFolder("jogos.dat"));
    const shared::FileDialogRequest& request = presenter.fileRequests().front();
    EXPECT_EQ(request.mode, shared::FileDialogMode::Open);
    EXPECT_EQ(request.title, "Abrir jogos");
    EXPECT_EQ(request.folder, "/tmp");
    EXPECT_EQ(request.selectedType, 1);
    ASSERT_EQ(request.types.size(), 2u);
    EXPECT_EQ(request.types[0].name, "Arquivo de Texto (*.txt)");
    EXPECT_EQ(request.types[1].mask, "*.*");
}

// Answer type 0 (*.txt) turns jogos.dat into jogos.txt. In the second call the request's selected
// type is 0, but the answer's type 1 (*.*) is what applies, so the name stays.
TEST_F(FileDialogExports, SaveTakesTheExtensionOfTheTypeSelectedAtTheEnd) {
    presenter.answerNextFile(picked("jogos.dat", 0));
    TDialogFileResult result = save();
    EXPECT_EQ(result.Accepted, 1);
    EXPECT_EQ(resultName(result), inFolder("jogos.txt"));
    const shared::FileDialogRequest& request = presenter.fileRequests().front();
    EXPECT_EQ(request.mode, shared::FileDialogMode::Save);
    EXPECT_TRUE(request.title.isEmpty());
    EXPECT_TRUE(request.folder.isEmpty());
    // The export checks the final name for overwriting itself, so the presenter's own confirmation
    // stays off.
    EXPECT_FALSE(request.confirmOverwrite);

    presenter.answerNextFile(picked("jogos.dat", 1));
    result = save({}, {}, 0);
    EXPECT_EQ(resultName(result), inFolder("jogos.dat"));
}

TEST_F(FileDialogExports, SaveAsksAboutTheFinalNameBeforeReplacingIt) {
    createFile("jogos.txt");
    // "jogos.dat" does not exist, but the name returned would replace jogos.txt.
    presenter.answerNextFile(picked("jogos.dat"));
    // Yes to the question about replacing jogos.txt, whose escape answer is No.
    presenter.answerNext(DialogButton::Yes);
    TDialogFileResult result = save();
    EXPECT_EQ(result.Accepted, 1);
    EXPECT_EQ(resultName(result), inFolder("jogos.txt"));
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().message,
              inFolder("jogos.txt") + " já existe.\nDeseja substituí-lo?");
    EXPECT_EQ(presenter.requests().front().escapeAnswer, static_cast<int>(DialogButton::No));
}

TEST_F(FileDialogExports, DecliningTheReplacementReturnsToTheDialog) {
    createFile("jogos.txt");
    presenter.answerNextFile(picked("jogos.dat"));
    presenter.answerNext(DialogButton::No);
    presenter.answerNextFile(picked("outros.txt"));
    TDialogFileResult result = save();
    EXPECT_EQ(result.Accepted, 1);
    EXPECT_EQ(resultName(result), inFolder("outros.txt"));
    ASSERT_EQ(presenter.fileRequests().size(), 2u);
    EXPECT_EQ(presenter.fileRequests()[1].folder, QString::fromStdString(folder.path().string()));
    EXPECT_EQ(presenter.fileRequests()[1].suggestedName, "jogos.txt");

    presenter.answerNextFile(picked("jogos.txt"));
    presenter.answerNext(DialogButton::No);
    // A default-built answer is not accepted, as when the user cancels.
    presenter.answerNextFile({});
    result = save();
    EXPECT_EQ(result.Accepted, 0);
    EXPECT_EQ(result.FileName, nullptr);
}

// The result arrives holding an old name, and cancelling must leave both fields reset.
TEST_F(FileDialogExports, CancelLeavesAnEmptyNameAndReleasesTheOldOne) {
    presenter.answerNextFile({});
    TDialogFileResult result{1, pluginsupport::newWideText("antigo.txt")};
    DialogOpenFile(&result, nullptr, nullptr, nullptr, types.fileTypes(), 0);
    EXPECT_EQ(result.Accepted, 0);
    EXPECT_EQ(result.FileName, nullptr);
}

// ---- Number selector ------------------------------------------------------

TEST(NumberSelection, InputItems) {
    // Tokens split on any whitespace. A token is kept when it is plain ASCII digits naming 1 to
    // 100, with "00" read as 100. Signs, letters, exponents, non-ASCII digits, 0, 000, 0100, 101
    // and 1100 are dropped, while duplicates stay.
    struct Case {
        const char* input;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"", {}},
        {"05 00", {5, 100}},
        {"1 02 99 100", {1, 2, 99, 100}},
        {"  07\t08\n09  ", {7, 8, 9}},
        {"0 000 101 1100 0100 -1 +5 5x x 1e1 ٣", {}},
        {"10 10", {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(kvdlg::parseSelectedNumbers(QString::fromUtf8(c.input)), c.numbers);
    }
}

// Drives the form directly: it is shown, not executed, so clicks act at once and result() is read
// after OK.
class NumberSelector : public testing::Test {
protected:
    void open(const QString& numbers, int limit) {
        form.setDezenasSelecionadas(numbers);
        form.setLimiteDezenas(limit);
        form.show();
    }
    QWidget* tile(int number) {
        return form.findChild<QWidget*>(QStringLiteral("BTN_DEZ%1").arg(number));
    }
    void click(int number) { QTest::mouseClick(tile(number), Qt::LeftButton); }
    QPushButton* button(const char* name) { return form.findChild<QPushButton*>(name); }
    // A black background in the tile's style sheet is the only sign of selection the tests read.
    bool marked(int number) { return tile(number)->styleSheet().contains("background: black"); }
    QString pressOk() {
        QTest::mouseClick(button("RzBtnOK"), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        return form.DezenasSelecionadas();
    }

    kvdlg::TFormSeletorDezenas form;
};

TEST_F(NumberSelector, TilesStandInTenRowsOfTen) {
    open("", 100);
    ASSERT_NE(tile(1), nullptr);
    ASSERT_NE(tile(100), nullptr);
    // Tile n sits at column (n-1)%10 and row (n-1)/10, stepping 32 across and 22 down from
    // (10,10). Tile 10 is at x 10+32*9 = 298, and tile 91 at y 10+22*9 = 208.
    EXPECT_EQ(tile(1)->geometry(), QRect(10, 10, 30, 20));
    EXPECT_EQ(tile(10)->geometry(), QRect(10 + 32 * 9, 10, 30, 20));
    EXPECT_EQ(tile(91)->geometry(), QRect(10, 10 + 22 * 9, 30, 20));
    EXPECT_EQ(static_cast<QLabel*>(tile(7))->text(), "07");
    EXPECT_EQ(static_cast<QLabel*>(tile(100))->text(), "00");
    EXPECT_EQ(tile(55)->parentWidget()->objectName(), "RzPnDezenas");
    EXPECT_EQ(form.size(), QSize(365, 308));
    EXPECT_EQ(button("RzBtnLimparTudo")->toolTip(), "Limpar Dezenas");
}

// Tiles above the limit are disabled and greyed. The incoming 61 and 00 are dropped, and a click
// on disabled 61 changes nothing, so only 05 comes back.
TEST_F(NumberSelector, LimitSixtyGreysTheRest) {
    open("61 00 05", 60);
    EXPECT_TRUE(tile(60)->isEnabled());
    for (int number : {61, 75, 99, 100}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(tile(number)->isEnabled());
        EXPECT_TRUE(tile(number)->styleSheet().contains("#c0c0c0"));
        EXPECT_FALSE(marked(number));
    }
    EXPECT_TRUE(marked(5));
    click(61);
    EXPECT_FALSE(marked(61));
    EXPECT_EQ(pressOk(), "05");
}

TEST_F(NumberSelector, IncomingNumbersAreMarkedAndCounted) {
    open("05 00", 100);
    EXPECT_TRUE(marked(5));
    EXPECT_TRUE(marked(100));
    // While any number is marked, the OK caption shows the count in bold. Unmarking both restores
    // the plain, non-bold "OK".
    EXPECT_EQ(button("RzBtnOK")->text(), "OK [2]");
    EXPECT_TRUE(button("RzBtnOK")->font().bold());
    click(5);
    click(100);
    EXPECT_EQ(button("RzBtnOK")->text(), "OK");
    EXPECT_FALSE(button("RzBtnOK")->font().bold());
}

TEST_F(NumberSelector, ResultIsAscendingWhateverTheClickOrder) {
    open("", 100);
    click(10);
    click(2);
    EXPECT_EQ(pressOk(), "02 10");
}

// 100 sorts by its value, last, even though it is written as "00".
TEST_F(NumberSelector, HundredComesLastAsDoubleZero) {
    open("", 100);
    click(100);
    click(1);
    EXPECT_EQ(pressOk(), "01 00");
}

// Bad tokens are skipped one by one rather than voiding the input. "1100" marks neither 1 nor 10.
TEST_F(NumberSelector, MalformedInputIsIgnored) {
    open("5 x 0 101 1100 abc 07 -3", 100);
    EXPECT_TRUE(marked(5));
    EXPECT_TRUE(marked(7));
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(marked(10));
    EXPECT_EQ(pressOk(), "05 07");
}

TEST_F(NumberSelector, ClearThenOkGivesEmptyText) {
    open("01 02 03", 100);
    QTest::mouseClick(button("RzBtnLimparTudo"), Qt::LeftButton);
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(button("RzBtnOK")->text(), "OK");
    EXPECT_EQ(pressOk(), "");
}

// With limit 0 every tile is disabled, so the incoming 01 is dropped and OK yields an empty text.
TEST_F(NumberSelector, LimitZeroDisablesEveryTile) {
    open("01", 0);
    EXPECT_FALSE(tile(1)->isEnabled());
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(pressOk(), "");
}

namespace {

// Runs `steps` on the selector window once its modal loop is running.
void whenSelectorOpens(std::function<void(kvdlg::TFormSeletorDezenas&)> steps) {
    // A zero-delay single shot fires only once an event loop spins, which here is the selector's
    // modal loop inside DialogSelectNumbers. By then the form is the active modal widget. A failed
    // ASSERT_NE only leaves this lambda.
    QTimer::singleShot(0, [steps] {
        auto* form = qobject_cast<kvdlg::TFormSeletorDezenas*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        steps(*form);
    });
}

void clickTile(kvdlg::TFormSeletorDezenas& form, int number) {
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("BTN_DEZ%1").arg(number)),
                      Qt::LeftButton);
}

}  // namespace

// The incoming 05 stays marked and 10 and 2 are added, giving the ascending "02 05 10". A null
// caption shows the default caption.
TEST(DialogSelectNumbers, OkReturnsTheMarkedNumbers) {
    QString caption;
    whenSelectorOpens([&](kvdlg::TFormSeletorDezenas& form) {
        caption = form.windowTitle();
        clickTile(form, 10);
        clickTile(form, 2);
        QTest::mouseClick(form.findChild<QPushButton*>("RzBtnOK"), Qt::LeftButton);
    });
    TDialogNumbers result{};
    DialogSelectNumbers(&result, nullptr, nullptr, AbiText("05"), 100);
    EXPECT_EQ(caption, "Selecione as dezenas");
    EXPECT_EQ(result.Accepted, 1);
    EXPECT_EQ(pluginsupport::textOf(result.Numbers), "02 05 10");
    // The returned text belongs to the caller and is freed here.
    VrmWideStringFree(result.Numbers);
}

// Escape rejects the dialog, so the click on 3 is discarded, Accepted drops to 0, and Numbers
// keeps the very pointer owned by previous.
TEST(DialogSelectNumbers, EscapeLeavesNumbersUntouched) {
    QString caption;
    whenSelectorOpens([&](kvdlg::TFormSeletorDezenas& form) {
        caption = form.windowTitle();
        clickTile(form, 3);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    const AbiText previous("01 02");
    TDialogNumbers result{1, previous.get()};
    DialogSelectNumbers(&result, nullptr, AbiText("Dezenas da matriz"), AbiText("01 02"), 100);
    EXPECT_EQ(caption, "Dezenas da matriz");
    EXPECT_EQ(result.Accepted, 0);
    EXPECT_EQ(result.Numbers, previous.get());
}

// OK with nothing marked counts as accepted, and Numbers is set to null in place of the earlier
// "99".
TEST(DialogSelectNumbers, OkWithNothingMarkedIsAcceptedAndEmpty) {
    whenSelectorOpens([](kvdlg::TFormSeletorDezenas& form) {
        QTest::mouseClick(form.findChild<QPushButton*>("RzBtnOK"), Qt::LeftButton);
    });
    TDialogNumbers result{0, pluginsupport::newWideText("99")};
    DialogSelectNumbers(&result, nullptr, nullptr, nullptr, 100);
    EXPECT_EQ(result.Accepted, 1);
    EXPECT_EQ(result.Numbers, nullptr);
}
