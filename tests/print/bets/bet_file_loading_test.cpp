// Loading a bet file behind the wait panel, and the report window, offscreen.
#include "print/ui/bet_file_loading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <fstream>

#include "print/ui/dialog_wait.h"
#include "print/ui/form_erro_validacao.h"
#include "scripted_presenter.h"
#include "small_catalogue.h"

namespace print {
namespace {

// A main window that hands out its wait-panel options and counts the asks.
class FakeMainForm final : public IMainForm {
public:
    void AtualizarTituloAba(QWidget*, const std::string&, const std::string&, const std::string&,
                            bool, const std::string&) override {}
    std::string MarcarAbaModificada(bool, const std::string&) override { return {}; }
    // Counts every ask so tests can check that one load fetches the wait-panel options exactly
    // once, then returns the options set in SetUp without changing them.
    TWaitMessageOptions ObterOpcoesEspera() override {
        ++asked;
        return options;
    }

    TWaitMessageOptions options;
    // Starts at zero in each test because gtest builds a new fixture for every test.
    int asked = 0;
};

// Each test gets a fresh fixture: its own temporary folder, a small catalogue opened from it, a
// fake main form, a view that already holds text, and a scripted presenter. Tests read the
// presenter's requests() and queue its answers with answerNext.
class CarregarJogosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a null catalogue.
        catalogue_ = print_test::openSmallCatalogue(folder_.path());
        ASSERT_NE(catalogue_, nullptr);
        mainForm_.options.Width = 300;
        // The view starts with text so the unreadable-file test can show that a failed read leaves
        // the view as it was.
        view_.setPlainText(QStringLiteral("linhas anteriores"));
    }

    QString writeFile(const std::string& name, const std::string& bytes) {
        const auto path = folder_.path() / name;
        // Binary mode writes "\r\n" exactly as given. The unnamed stream is flushed and closed at
        // the end of this statement, before the path is handed back.
        std::ofstream(path, std::ios::binary) << bytes;
        return QString::fromStdString(path.string());
    }

    // Lottery 1 is the one the valid tests expect the catalogue to know: its report uses the range
    // [1, 60]. Lottery 3 brings up the missing-lottery message.
    std::optional<TValidacaoJogos> load(const QString& path, int lottery = 1) {
        return CarregarJogos(path, view_, catalogue_.get(), lottery, &mainForm_);
    }

    print_test::TemporaryFolder folder_;
    std::unique_ptr<TSQLiteHelper> catalogue_;
    FakeMainForm mainForm_;
    QPlainTextEdit view_;
    testing_support::ScriptedPresenter presenter_;
};

TEST_F(CarregarJogosTest, AValidFileFillsTheViewWithoutBlankLines) {
    // Between the two games the file holds an empty line and a line of spaces. Both must be
    // missing from the view, which shows that blank lines are dropped before the view is filled.
    const auto result =
        load(writeFile("ok.txt", "01 02 03 04 05 06\r\n\r\n  \r\n7 8 9 10 11 12\r\n"));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Valido);
    EXPECT_EQ(linhasDoVisor(view_),
              (std::vector<std::string>{"01 02 03 04 05 06", "7 8 9 10 11 12"}));
    // One ask for the wait options, no open wait panel after the return, and no dialog: a valid
    // load shows nothing beyond the view.
    EXPECT_EQ(mainForm_.asked, 1);
    EXPECT_EQ(TDialogWait::Panel(), nullptr);
    EXPECT_TRUE(presenter_.requests().empty());
}

TEST_F(CarregarJogosTest, AnInvalidFileGivesItsReportWithLinesCountedAfterBlanks) {
    const auto result = load(writeFile("bad.txt", "1 2 3 4 5 6\n\n1 2 3 4 5 61\n"));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->Valido);
    EXPECT_EQ(
        result->Relatorio,
        std::vector<std::string>{"Linha 2: Dezena \"61\" fora do intervalo permitido [1, 60]."});
    EXPECT_EQ(TDialogWait::Panel(), nullptr);
}

TEST_F(CarregarJogosTest, LinesThatOnlyTheViewSplitsAreNumberedAsShown) {
    // U+2029 ends a paragraph in the view, so the view shows three lines, one blank.
    const auto result = load(writeFile("ps.txt",
                                       "1 2 3 4 5 6\xE2\x80\xA9 \xE2\x80\xA9"
                                       "1 2 3 4 5 61\r\n"));
    ASSERT_TRUE(result.has_value());
    // The file has only one "\r\n", but the view splits at each U+2029 and drops the blank
    // paragraph. The "61" game is therefore the second line shown, and the report numbers it 2, as
    // the user sees it.
    EXPECT_EQ(linhasDoVisor(view_), (std::vector<std::string>{"1 2 3 4 5 6", "1 2 3 4 5 61"}));
    EXPECT_EQ(
        result->Relatorio,
        std::vector<std::string>{"Linha 2: Dezena \"61\" fora do intervalo permitido [1, 60]."});
}

TEST_F(CarregarJogosTest, AnUnreadableFileKeepsTheViewAndTellsWhy) {
    const QString missing = QString::fromStdString((folder_.path() / "nada.txt").string());
    // Queues the button for the error box; without an answer the presenter would have nothing to
    // return for the dialog.
    presenter_.answerNext(shared::DialogButton::Ok);
    // A file that cannot be read gives no result, and the view keeps its old text because nothing
    // was read to replace it.
    EXPECT_FALSE(load(missing).has_value());
    EXPECT_EQ(view_.toPlainText(), QStringLiteral("linhas anteriores"));
    EXPECT_EQ(TDialogWait::Panel(), nullptr);
    ASSERT_EQ(presenter_.requests().size(), 1u);
    const shared::DialogRequest& shown = presenter_.requests().front();
    EXPECT_EQ(shown.caption, QStringLiteral("Erro"));
    EXPECT_EQ(shown.title, QStringLiteral("Abrir Jogos"));
    // The message is the path, ": ", then the reader's reason; bet_file_reader_test checks the
    // reason texts.
    EXPECT_TRUE(shown.message.startsWith(missing + QStringLiteral(": ")))
        << shown.message.toStdString();
}

TEST_F(CarregarJogosTest, RulesThatCannotBeReadGiveNoResultButKeepTheLines) {
    presenter_.answerNext(shared::DialogButton::Ok);
    presenter_.answerNext(shared::DialogButton::Ok);
    // No lottery with id 3 is in the catalogue. The lines are still shown in the view, then the
    // failed rule lookup gives one "Validar Jogos" dialog and no result.
    EXPECT_FALSE(load(writeFile("quina.txt", "1 2 3 4 5\n"), 3).has_value());
    EXPECT_EQ(linhasDoVisor(view_), std::vector<std::string>{"1 2 3 4 5"});
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests().front().title, QStringLiteral("Validar Jogos"));
    EXPECT_EQ(presenter_.requests().front().message,
              QStringLiteral("Loteria não encontrada no banco de dados (id 3)."));
    EXPECT_EQ(TDialogWait::Panel(), nullptr);

    // With no catalogue and no main form the load still ends with no result.
    EXPECT_FALSE(
        CarregarJogos(writeFile("sem.txt", "1\n"), view_, nullptr, 1, nullptr).has_value());
}

// The test finds the label and the memo by their object names "LblInfo" and "MnoRelatorio", so
// renaming those children breaks it. Each report entry becomes one text block.
TEST(TFormErroValidacao, ShowsTheReportOneEntryPerLine) {
    TFormErroValidacao form;
    form.PreencherRelatorio({"Linha 1: Dezena \"5\" está repetida.",
                             "As quantidades de dezenas por linha não são consistentes. Todas as "
                             "linhas devem ter a mesma quantidade de números."});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Erro de Validação de Jogos"));
    const auto* info = form.findChild<QLabel*>(QStringLiteral("LblInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(),
              QStringLiteral(
                  "Foram identificados erros na validação dos jogos, conforme detalhado abaixo:"));
    EXPECT_TRUE(info->wordWrap());
    const auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("MnoRelatorio"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->document()->blockCount(), 2);
    EXPECT_EQ(memo->document()->firstBlock().text(),
              QStringLiteral("Linha 1: Dezena \"5\" está repetida."));
}

TEST(TFormErroValidacao, ClosesWithOk) {
    // showValidationReport runs the form modally. This zero-delay timer fires once the modal loop
    // is running, finds the active modal form and accepts it, so the call returns; without it the
    // test would wait forever. A failed ASSERT here only leaves the lambda.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TFormErroValidacao*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->accept();
    });
    showValidationReport({"Linha 1: Dezena \"x\" não é um número válido."}, nullptr);
}

}  // namespace
}  // namespace print
