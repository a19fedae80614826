// The two join windows in-process, their dialogs answered through the test
// presenter (the support libraries' dialogs reach it too).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "join_test_files.h"
#include "plugins/filejoin/ui/filejoin_texts.h"
#include "plugins/filejoin/ui/form_unir_combinado.h"
#include "plugins/filejoin/ui/form_unir_txt.h"
#include "scripted_presenter.h"
#include "test_environment.h"
#include "text_literals.h"

namespace fs = std::filesystem;

using filejoin::Tform_unir_combinado;
using filejoin::Tform_unir_txt;
using join_testing::writeInputs;
using testing_support::readFile;
using testing_support::ScriptedPresenter;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

// Turns a path into the QString form in which the presenter records answers and the windows show
// paths.
QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The texts are Qt texts; each table entry holds its UTF-8 bytes until the
// comparison is done.
TEST(FileJoinTexts, MatchTheirLiterals) {
    namespace t = filejoin::texts;
    // QString::toStdString gives UTF-8, so accented texts compare byte for byte with the literals.
    const auto utf8 = [](const QString& text) { return text.toStdString(); };
    // Each pair holds a text constant and its exact wording, down to the leading space of the file
    // column, the & mnemonics and the %1 placeholders.
    testing_support::expectTextsMatchLiterals({
        {utf8(t::kDisplayName), "File Join TXT"},
        {utf8(t::kDescription),
         "Faz a união de arquivos do tipo txt de modo de jogo comum ou combinados."},
        {utf8(t::kPlainCommand), "Unir Arquivo TXT"},
        {utf8(t::kCombinedCommand), "Unir Arquivo TXT Combinado"},
        {utf8(t::kPlainCaption), "Unir Arquivos de Jogos TXT"},
        {utf8(t::kPlainHeader),
         "Faz a união de vários arquivos de jogos TXT em um único arquivo TXT."},
        {utf8(t::kCombinedCaption), "Unir Arquivos de Jogos Combinados em TXT"},
        {utf8(t::kCombinedHeader),
         "Faz a união de vários arquivos de jogos combinados em um arquivo TXT"},
        {utf8(t::kOutputLabel), "Defina o arquivo final a ser gerado"},
        {utf8(t::kFileColumn), " Arquivo"},
        {utf8(t::kAddFile), "Adicionar TXT"},
        {utf8(t::kRemoveFile), "Deletar TXT"},
        {utf8(t::kAutoFormat), "Auto Formatação"},
        {utf8(t::kSortEachLine), "Ordenar cada linha das dezenas"},
        {utf8(t::kRemoveRepeated), "Eliminar Jogos Repetidos Ordenando"},
        {utf8(t::kRunPlain), "&Unir Arquivos"},
        {utf8(t::kRunCombined), "&Unir Combinados"},
        {utf8(t::kFileType), "Arquivo de Texto (*.txt)|*.txt"},
        {utf8(t::kTotal), "Total de Jogos: %1 jogos"},
        {utf8(t::kTotalBeyond), "mais de %1"},
        {utf8(t::kWait), "Aguarde ..."},
        {utf8(t::kCombining), "Unindo arquivos de Combinações"},
        {utf8(t::kNoOutputTitle), "Arquivo não definido"},
        {utf8(t::kNoOutputText), "Defina o nome do arquivo a ser gerado"},
        {utf8(t::kTooFewTitle), "Arquivos não definidos"},
        {utf8(t::kTooFewText), "Defina pelo menos dois arquivos"},
        {utf8(t::kListedTitle), "Arquivo Existente"},
        {utf8(t::kListedTextPlain), "O arquivo já existe na lista!"},
        {utf8(t::kListedTextCombined), "O arquivo já existe na lista"},
        {utf8(t::kNothingSelectedTitle), "Impossível Deletar"},
        {utf8(t::kNothingSelectedText), "Não há itens selecionados"},
        {utf8(t::kCancelledTitle), "Cancelado"},
        {utf8(t::kCancelledText), "O processo atual foi cancelado"},
    });
}

// A window whose dialogs are answered by the presenter and whose written
// files are recorded instead of opened.
template <typename Window>
struct WindowUnderTest {
    // Member order means the presenter is constructed before the window and destroyed after it.
    ScriptedPresenter presenter;
    Window window;
    QStringList opened;

    WindowUnderTest() {
        // Records the path of each written file instead of opening it, so a successful run can be
        // checked without launching anything.
        window.openWrittenFile = [this](const QString& path) { opened << path; };
    }

    void chooseOutput(const fs::path& output) {
        // The answer is queued before the click, because the click shows the file dialog and the
        // presenter answers it from its queue.
        presenter.answerNextFile({true, text(output), 0});
        QTest::mouseClick(window.b01, Qt::LeftButton);
    }
    void addFile(const fs::path& file) {
        presenter.answerNextFile({true, text(file), 0});
        QTest::mouseClick(window.bt_add, Qt::LeftButton);
    }
    void run() { QTest::mouseClick(window.bt_gerar, Qt::LeftButton); }
    // The next `count` messages are expected and acknowledged.
    void acknowledge(int count = 1) {
        // Queues Ok answers ahead of time; call it before the action that shows the messages.
        for (int i = 0; i < count; ++i) presenter.answerNext(shared::DialogButton::Ok);
    }

    // The warnings shown so far, as "main instruction / content".
    QStringList messages() const {
        // Built from the message dialogs the presenter has recorded. File dialogs are kept apart
        // in fileRequests.
        QStringList shown;
        for (const shared::DialogRequest& request : presenter.requests())
            shown << request.title + " / " + request.message;
        return shown;
    }
    QStringList gridPaths() const {
        QStringList paths;
        // Column 2 is the hidden column that holds the full path; column 1 shows only the file
        // name.
        for (int row = 0; row < window.grid_arquivos->rowCount(); ++row)
            paths << window.grid_arquivos->item(row, 2)->text();
        return paths;
    }
};

TEST(JoinWindows, ShowTheirTextsAndStartEmpty) {
    Tform_unir_txt plain;
    Tform_unir_combinado combined;
    EXPECT_EQ(plain.windowTitle(), "Unir Arquivos de Jogos TXT");
    EXPECT_EQ(combined.windowTitle(), "Unir Arquivos de Jogos Combinados em TXT");
    EXPECT_EQ(plain.size(), QSize(696, 424));
    EXPECT_EQ(combined.size(), QSize(696, 430));
    EXPECT_EQ(plain.bt_gerar->text(), "&Unir Arquivos");
    EXPECT_EQ(combined.bt_gerar->text(), "&Unir Combinados");
    EXPECT_EQ(plain.chk_repetir_jogos->text(), "Eliminar Jogos Repetidos Ordenando");
    EXPECT_EQ(combined.lblTotal->text(), "Total de Jogos: 0 jogos");
    // Both windows are reached through their shared JoinWindow base, and their child widgets are
    // found by object name.
    for (filejoin::JoinWindow* window :
         std::initializer_list<filejoin::JoinWindow*>{&plain, &combined}) {
        auto* add = window->findChild<QPushButton*>("bt_add");
        auto* remove = window->findChild<QPushButton*>("bt_remove");
        auto* format = window->findChild<QCheckBox*>("chk_autoformatacao");
        auto* sort = window->findChild<QCheckBox*>("chk_ordenar");
        auto* grid = window->findChild<QTableWidget*>("grid_arquivos");
        auto* output = window->findChild<QLineEdit*>("arq_jogo_txt");
        ASSERT_TRUE(add && remove && format && sort && grid && output);
        EXPECT_EQ(add->text(), "Adicionar TXT");
        EXPECT_EQ(remove->text(), "Deletar TXT");
        EXPECT_EQ(format->text(), "Auto Formatação");
        EXPECT_EQ(sort->text(), "Ordenar cada linha das dezenas");
        // Sorting starts disabled and becomes available only once auto-formatting is checked.
        EXPECT_FALSE(sort->isEnabled());
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), " Arquivo");
        EXPECT_TRUE(grid->isColumnHidden(2));
        EXPECT_TRUE(output->text().isEmpty());
        EXPECT_TRUE(output->isReadOnly());
    }
}

TEST(JoinWindows, SortingIsOfferedOnlyWithFormatting) {
    Tform_unir_txt window;
    // Clicked rather than set, so the window reacts as it does to a user.
    QTest::mouseClick(window.chk_autoformatacao, Qt::LeftButton);
    EXPECT_TRUE(window.chk_ordenar->isEnabled());
    window.chk_ordenar->setChecked(true);
    // Turning formatting off both disables and unchecks sorting, so no sort flag stays set while
    // it cannot be changed.
    QTest::mouseClick(window.chk_autoformatacao, Qt::LeftButton);
    EXPECT_FALSE(window.chk_ordenar->isEnabled());
    EXPECT_FALSE(window.chk_ordenar->isChecked());
}

TEST(JoinWindows, AFileListedAgainInOtherLetterCaseIsRefused) {
    WindowUnderTest<Tform_unir_txt> test;
    // One Ok is queued for the single duplicate message this window is expected to show.
    test.acknowledge();
    test.addFile("/bets/Jogos.txt");
    // Differs from the first path only in the letter case of a to z, so it is refused as already
    // listed.
    test.addFile("/BETS/jogos.TXT");
    test.addFile("/bets/Ação.txt");
    test.addFile("/bets/AÇÃO.txt");  // other letters than a to z count as they are
    // "Ação" and "AÇÃO" differ in o/O, which is ignored, but also in ç/Ç and ã/Ã, which count, so
    // both are listed.
    EXPECT_EQ(test.gridPaths(),
              (QStringList{"/bets/Jogos.txt", "/bets/Ação.txt", "/bets/AÇÃO.txt"}));
    EXPECT_EQ(test.window.grid_arquivos->item(0, 1)->text(), "Jogos.txt");
    // The plain window's text ends with "!"; the combined window's text, checked below, does not.
    EXPECT_EQ(test.messages(), QStringList{"Arquivo Existente / O arquivo já existe na lista!"});

    TemporaryFolder folder;
    const fs::path listed = folder.path() / "Jogos.txt";
    // The combined window gets a real file, since it reads each added file to update its total.
    writeFile(listed, "01");
    WindowUnderTest<Tform_unir_combinado> combined;
    combined.acknowledge();
    combined.addFile(listed);
    // This name is not written to disk, and the only message expected is the duplicate one.
    combined.addFile(folder.path() / "JOGOS.txt");
    EXPECT_EQ(combined.messages(), QStringList{"Arquivo Existente / O arquivo já existe na lista"});
}

TEST(JoinWindows, RemovingNeedsASelectedRowAndLeavesNoneSelected) {
    WindowUnderTest<Tform_unir_txt> test;
    test.addFile("/bets/a.txt");
    test.addFile("/bets/b.txt");
    test.addFile("/bets/c.txt");
    // Selects the middle row, the file to remove.
    test.window.grid_arquivos->selectRow(1);
    QTest::mouseClick(test.window.bt_remove, Qt::LeftButton);
    EXPECT_EQ(test.gridPaths(), (QStringList{"/bets/a.txt", "/bets/c.txt"}));
    // No row stays selected after removal, so a second click has nothing to remove.
    EXPECT_TRUE(test.window.grid_arquivos->selectedItems().isEmpty());
    // Ok for the warning the second click is expected to show.
    test.acknowledge();
    QTest::mouseClick(test.window.bt_remove, Qt::LeftButton);
    EXPECT_EQ(test.gridPaths().size(), 2);
    EXPECT_EQ(test.messages(), QStringList{"Impossível Deletar / Não há itens selecionados"});
}

TEST(JoinWindows, ARunNeedsAnOutputAndTwoFiles) {
    WindowUnderTest<Tform_unir_txt> test;
    // Two Oks, one for each refused run below.
    test.acknowledge(2);
    // With neither an output nor any files, only the missing output is reported, so the checks
    // stop at the first problem.
    test.run();
    test.addFile("/bets/a.txt");
    test.chooseOutput("/bets/out.txt");
    // Now the output is set, but only one file is listed, short of the two required.
    test.run();
    EXPECT_EQ(test.messages(),
              (QStringList{"Arquivo não definido / Defina o nome do arquivo a ser gerado",
                           "Arquivos não definidos / Defina pelo menos dois arquivos"}));
    EXPECT_EQ(test.window.arq_jogo_txt->text(), "/bets/out.txt");
    // Neither refused run opens anything.
    EXPECT_TRUE(test.opened.isEmpty());
}

TEST(PlainJoinWindow, WritesTheFormattedLinesAndOpensTheOutput) {
    TemporaryFolder folder;
    WindowUnderTest<Tform_unir_txt> test;
    // The files hold "5 3 1","2 1" and "2 1","7 8". Formatted and sorted, the lines become 01 03
    // 05, 01 02, 01 02, 07 08. Removing repeats by sorting drops the second 01 02 and orders the
    // rest: 01 02, 01 03 05, 07 08.
    const auto inputs = writeInputs(folder.path(), {"5 3 1\r\n2 1", "2 1\r\n7 8"});
    for (const fs::path& input : inputs) test.addFile(input);
    test.chooseOutput(folder.path() / "out.txt");
    QTest::mouseClick(test.window.chk_autoformatacao, Qt::LeftButton);
    test.window.chk_ordenar->setChecked(true);
    test.window.chk_repetir_jogos->setChecked(true);
    test.run();
    EXPECT_TRUE(test.messages().isEmpty()) << test.messages().join('\n').toStdString();
    // Unlike the combined join, the plain join ends its last line with CR LF.
    EXPECT_EQ(readFile(folder.path() / "out.txt"), "01 02\r\n01 03 05\r\n07 08\r\n");
    EXPECT_EQ(test.opened, QStringList{text(folder.path() / "out.txt")});
}

TEST(PlainJoinWindow, AnUnreadableFileIsReportedAndNothingOpened) {
    TemporaryFolder folder;
    WindowUnderTest<Tform_unir_txt> test;
    const auto inputs = writeInputs(folder.path(), {"01", "02"});
    for (const fs::path& input : inputs) test.addFile(input);
    // The second file is deleted after it was listed, so the failure shows only when the run reads
    // it.
    fs::remove(inputs[1]);
    test.chooseOutput(folder.path() / "out.txt");
    test.acknowledge();
    test.run();
    // Exactly one message is shown, and it names the vanished file; no output file is created.
    ASSERT_EQ(test.presenter.requests().size(), 1u);
    EXPECT_TRUE(test.presenter.requests()[0].message.contains(text(inputs[1])));
    EXPECT_FALSE(fs::exists(folder.path() / "out.txt"));
    EXPECT_TRUE(test.opened.isEmpty());
}

TEST(CombinedJoinWindow, CountsTheLinesAfterEveryChangeAndHoldsSevenFiles) {
    TemporaryFolder folder;
    WindowUnderTest<Tform_unir_combinado> test;
    // The seven files have 3, 4, 1, 1, 1, 1 and 2 lines.
    const auto inputs = writeInputs(
        folder.path(), {"1\r\n2\r\n3", "1\r\n2\r\n3\r\n4", "1", "1", "1", "1", "1\r\n2"});
    test.addFile(inputs[0]);
    // One file alone counts as zero games, as in CountCombinations.
    EXPECT_EQ(test.window.lblTotal->text(), "Total de Jogos: 0 jogos");
    test.addFile(inputs[1]);
    // 3 × 4 = 12.
    EXPECT_EQ(test.window.lblTotal->text(), "Total de Jogos: 12 jogos");
    ASSERT_FALSE(test.presenter.fileRequests().empty());
    // The add dialog opens in a folder whose path ends with "Jogos Exportados/".
    EXPECT_TRUE(test.presenter.fileRequests()[0].folder.endsWith("Jogos Exportados/"))
        << test.presenter.fileRequests()[0].folder.toStdString();
    // Five more files bring the list to seven, and the add button is checked before each addition.
    for (std::size_t i = 2; i < 7; ++i) {
        EXPECT_TRUE(test.window.bt_add->isEnabled());
        test.addFile(inputs[i]);
    }
    // 3 × 4 × 1 × 1 × 1 × 1 × 2 = 24, and with seven files the add button is disabled.
    EXPECT_EQ(test.window.lblTotal->text(), "Total de Jogos: 24 jogos");
    EXPECT_FALSE(test.window.bt_add->isEnabled());
    // Removing row 6, the two-line file, enables adding again and brings the total back to 3 × 4 =
    // 12.
    test.window.grid_arquivos->selectRow(6);
    QTest::mouseClick(test.window.bt_remove, Qt::LeftButton);
    EXPECT_TRUE(test.window.bt_add->isEnabled());
    EXPECT_EQ(test.window.lblTotal->text(), "Total de Jogos: 12 jogos");
}

TEST(CombinedJoinWindow, ShowsTotalsBeyondSixtyFourBits) {
    EXPECT_EQ(filejoin::totalText(12), "Total de Jogos: 12 jogos");
    EXPECT_EQ(filejoin::totalText(5000000000u), "Total de Jogos: 5000000000 jogos");
    // No count means the product left 64 bits, so it is shown as more than the largest 64-bit
    // unsigned value.
    EXPECT_EQ(filejoin::totalText(std::nullopt),
              "Total de Jogos: mais de 18446744073709551615 jogos");
}

TEST(CombinedJoinWindow, WritesTheCombinationsAndOpensTheOutput) {
    TemporaryFolder folder;
    WindowUnderTest<Tform_unir_combinado> test;
    for (const fs::path& input : writeInputs(folder.path(), {"01 02\r\n03 04", "05\r\n06"}))
        test.addFile(input);
    test.chooseOutput(folder.path() / "out.txt");
    test.run();
    EXPECT_TRUE(test.messages().isEmpty()) << test.messages().join('\n').toStdString();
    // The same bytes as the TwoByTwo case of the core join, with no trailing CR LF.
    EXPECT_EQ(readFile(folder.path() / "out.txt"), "01 02 05\r\n01 02 06\r\n03 04 05\r\n03 04 06");
    EXPECT_EQ(test.opened, QStringList{text(folder.path() / "out.txt")});
}

TEST(CombinedJoinWindow, RefusesAnOutputThatIsOneOfItsFiles) {
    const struct {
        const char* name;
        bool hardLink;  // else the first file under another name
    } cases[] = {{"another name", false}, {"a hard link", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        WindowUnderTest<Tform_unir_combinado> test;
        const auto inputs = writeInputs(folder.path(), {"01\r\n02", "03"});
        for (const fs::path& input : inputs) test.addFile(input);
        // Going through "." names the first input by a path whose text differs from it.
        fs::path output = folder.path() / "." / "in1.txt";
        if (c.hardLink) {
            output = folder.path() / "joined.txt";
            // A hard link has its own name but is the same file on disk.
            fs::create_hard_link(inputs[0], output);
        }
        // Answers Yes to the question the chooser asks about replacing an existing output.
        test.presenter.answerNext(shared::DialogButton::Yes);  // replace the existing file
        test.chooseOutput(output);
        // Forgets the dialogs recorded so far, so only the run's message is compared.
        test.presenter.clear();
        test.acknowledge();
        test.run();
        // The message has an empty title, and its content names both the output and the input it
        // matches.
        EXPECT_EQ(test.messages(),
                  QStringList{" / O arquivo a gerar, " + text(output) + ", é o mesmo arquivo que " +
                              text(inputs[0]) +
                              ", um dos arquivos lidos: gravá-lo substituiria os jogos lidos. "
                              "Nada foi gravado."});
        // The input keeps its content, because nothing was written over it.
        EXPECT_EQ(readFile(inputs[0]), "01\r\n02");
        EXPECT_TRUE(test.opened.isEmpty());
    }
}

TEST(CombinedJoinWindow, CancelKeepsWhatWasWrittenAndOpensNothing) {
    TemporaryFolder folder;
    WindowUnderTest<Tform_unir_combinado> test;
    for (const fs::path& input : writeInputs(folder.path(), {"01\r\n02", "03\r\n04"}))
        test.addFile(input);
    test.chooseOutput(folder.path() / "out.txt");
    // The progress window's Cancel, clicked as soon as the run lets events through.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (auto* button : widget->findChildren<QPushButton*>()) {
                if (button->text() == "Cancelar" && button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
    // Ok for the cancellation message.
    test.acknowledge();
    test.run();
    EXPECT_EQ(test.messages(), QStringList{"Cancelado / O processo atual foi cancelado"});
    // The output exists, holding what was written before the cancel, but it is not opened.
    EXPECT_TRUE(fs::exists(folder.path() / "out.txt"));
    EXPECT_TRUE(test.opened.isEmpty());
}

TEST(JoinWindows, EscCloses) {
    Tform_unir_txt plain;
    Tform_unir_combinado combined;
    for (QDialog* window : std::initializer_list<QDialog*>{&plain, &combined}) {
        window->show();
        // Escape rejects a QDialog, which hides it.
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

}  // namespace
