// The print dialog and its options window driven offscreen as a user would:
// loading bet files, the options' checks, cancelling, a PDF that cannot be
// written, and every sample template printed through the dialog to a PDF
// whose marks are found where the template puts them.

#include "print/ui/form_imprimir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "act_on_modal_then_reject.h"
#include "find_child.h"
#include "pdf_marks.h"
#include "print/bets/bet_line.h"
#include "print/bets/bet_mapper.h"
#include "print/bets/bet_validation.h"
#include "print/bets/placed_marks.h"
#include "print/core/print_texts.h"
#include "print/core/profile_manager.h"
#include "print/core/vrm_functions.h"
#include "print/printing/print_geometry.h"
#include "print/ui/form_cartao_impressao.h"
#include "print/ui/form_erro_validacao.h"
#include "print/ui/form_imprimir_texts.h"
#include "print/ui/numbered_text_view.h"
#include "scripted_presenter.h"
#include "shipped_template.h"
#include "test_environment.h"
#include "valid_bet_lines.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using shared::DialogIcon;
using testing_support::actOnModalThenReject;
using testing_support::child;

// Presses the options window's OK button by its object name, the same way a user's click would.
void clickOk(QDialog& window) {
    QTest::mouseClick(child<QPushButton>(window, "BtnOK"), Qt::LeftButton);
}

// What the options window is given before OK.
struct Escolha {
    // A value of 0 leaves the spin box at the value the dialog proposed. A positive value
    // overwrites it.
    int inicial = 0;  // 0: as the dialog proposed
    int fim = 0;
    bool a4 = false;
    QString pdf;  // empty: print on a printer
};

// Paper index 1 is A4 and index 0 is the slip. The PDF box is clicked before the name is typed,
// because the name field is disabled while the box is unticked and unticking empties it. The click
// toggles the box, so it assumes the box starts unticked.
void preencher(TFormCartaoImpressao& opcoes, const Escolha& escolha) {
    if (escolha.inicial > 0)
        child<QSpinBox>(opcoes, "RzSpnEdtCartaoInicial")->setValue(escolha.inicial);
    if (escolha.fim > 0) child<QSpinBox>(opcoes, "RzSpnEdtCartaoFinal")->setValue(escolha.fim);
    child<QComboBox>(opcoes, "RzCbxTipoPapel")->setCurrentIndex(escolha.a4 ? 1 : 0);
    if (!escolha.pdf.isEmpty()) {
        QTest::mouseClick(child<QCheckBox>(opcoes, "ChkImprimirPDF"), Qt::LeftButton);
        child<QLineEdit>(opcoes, "TRzEditArqPDF")->setText(escolha.pdf);
    }
}

class FormImprimirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test in this fixture uses the shipped Mega-Sena template. A failed load stops the
        // test before any window is built.
        modelo = print_test::openShippedTemplate(TLoteria::lMegaSena);
        ASSERT_NE(modelo, nullptr);
    }

    // ArquivoTarefa must be set before show(), because the task's file is loaded only when the
    // window first appears.
    std::unique_ptr<TFormImprimir> abrir(bool comCatalogo = true, const QString& tarefa = {}) {
        auto form = std::make_unique<TFormImprimir>(
            *modelo, comCatalogo ? print_test::openShippedCatalogue() : nullptr, nullptr,
            presenter);
        form->ArquivoTarefa = tarefa;
        form->show();
        // The task's file is loaded once the window is on screen.
        QApplication::processEvents();
        return form;
    }

    QString escrever(const std::string& nome, const std::string& bytes) {
        const fs::path path = folder.path() / nome;
        testing_support::writeFile(path, bytes);
        return QString::fromStdString(path.string());
    }

    // Queues an accepted file-dialog answer with the path, then clicks Open, so the dialog reads
    // that file as if the user had picked it.
    void carregar(TFormImprimir& form, const QString& arquivo) {
        presenter.answerNextFile({true, arquivo, 0});
        QTest::mouseClick(child<QToolButton>(form, "RzBtnAbrir"), Qt::LeftButton);
    }

    // Clicks print and closes the options window as `escolha` says.
    void imprimir(TFormImprimir& form, const Escolha& escolha, bool ok = true) {
        actOnModalThenReject<TFormCartaoImpressao>([escolha, ok](TFormCartaoImpressao& opcoes) {
            preencher(opcoes, escolha);
            if (ok) clickOk(opcoes);
        });
        QTest::mouseClick(child<QToolButton>(form, "RzBtnImprimir"), Qt::LeftButton);
    }

    static bool podeImprimir(TFormImprimir& form) {
        return child<QToolButton>(form, "RzBtnImprimir")->isEnabled();
    }

    testing_support::TemporaryFolder folder;
    // Points VRM_DATA_HOME into the temporary folder for as long as the fixture lives, so data
    // kept under it, such as the profiles file, does not outlive the test.
    testing_support::ScopedVariable dataHome{"VRM_DATA_HOME", folder.path() / "dados"};
    testing_support::ScriptedPresenter presenter;
    std::unique_ptr<TemplateModel> modelo;
    // Three valid lines of six numbers each, ending in CRLF. The status bar later reads "3 Jogos"
    // and "6 Jogos por Cartão" for this file.
    const std::string validos = "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n13 14 15 16 17 18\r\n";
};

TEST_F(FormImprimirTest, ShowsTheTemplateAndTheFilesTotals) {
    const auto form = abrir();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Imprimir Jogos"));
    EXPECT_EQ(child<QLabel>(*form, "RzStPnJogo")->text(),
              QString::fromStdString(TituloJogo(modelo->ValoresTemplate)));
    // Before any file is loaded the total reads "Nenhum Jogo" and printing stays disabled.
    EXPECT_EQ(child<QLabel>(*form, "RzStPnTotal")->text(), QString::fromUtf8("Nenhum Jogo"));
    EXPECT_FALSE(podeImprimir(*form));
    EXPECT_EQ(child<QComboBox>(*form, "RzCbxTeimosinha")->itemText(0),
              QString::fromUtf8("Nenhuma Teimosinha"));
    // With this template the Surpresinha list is off.
    EXPECT_FALSE(child<QComboBox>(*form, "RzCbxSupresinha")->isEnabled());

    carregar(*form, escrever("jogos.txt", validos));
    EXPECT_EQ(child<QLabel>(*form, "RzStPnTotal")->text(), QString::fromUtf8("3 Jogos"));
    EXPECT_EQ(child<QLabel>(*form, "RzStPnJogosLinhaCartao")->text(),
              QString::fromUtf8("6 Jogos por Cartão"));
    EXPECT_TRUE(podeImprimir(*form));
}

TEST_F(FormImprimirTest, OpensAtItsOwnSizeWithTheToolbarInside) {
    const auto form = abrir();
    QApplication::processEvents();
    // The window opens at this fixed size rather than at its layout's hint.
    EXPECT_EQ(form->size(), QSize(897, 527));
    for (const char* name : {"RzBtnAbrir", "RzBtnImprimir", "RzBtnSair", "RzBtnPerfil"}) {
        const auto* button = child<QToolButton>(*form, name);
        EXPECT_FALSE(button->icon().isNull()) << name;
        // Each toolbar button carries an icon and ends within the window's width.
        EXPECT_LE(button->geometry().right(), form->width()) << name;
    }
}

TEST_F(FormImprimirTest, TheChoiceListsShowTheirWholeEntries) {
    const auto form = abrir();
    QApplication::processEvents();
    for (const char* name : {"RzCbxSupresinha", "RzCbxTeimosinha", "RzCbxCotaBolao"}) {
        const auto* list = child<QComboBox>(*form, name);
        // A list narrower than its size hint would cut off its longest entry.
        EXPECT_GE(list->width(), list->sizeHint().width()) << name;
    }
}

TEST_F(FormImprimirTest, PrintingNeedsACatalogueAndAValidatedFile) {
    struct Case {
        const char* nome;
        bool catalogo;
        std::string bytes;
        bool relatorio;  // the validation report window opens
        bool erro;       // a message tells why the file was not validated
        bool imprime;
    };
    // A bar before the first line is still accepted. A number out of range (99) opens the
    // validation report and blocks printing. Without a catalogue no report opens, but a message
    // explains why the file was not validated.
    const Case cases[] = {
        {"valid", true, validos, false, false, true},
        {"first line starts with a bar", true, "|01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n", false,
         false, true},
        {"invalid", true, "01 02 03 04 05 99\r\n", true, false, false},
        {"no catalogue", false, validos, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Cleared per case so the request count below belongs to this case only.
        presenter.clear();
        const auto form = abrir(c.catalogo);
        bool relatorio = false;
        // The report window is modal, so its handler must be in place before the file is loaded.
        if (c.relatorio) {
            actOnModalThenReject<TFormErroValidacao>(
                [&relatorio](TFormErroValidacao&) { relatorio = true; });
        }
        // An answer is queued only where a message box is expected, so an unexpected box has no
        // scripted answer.
        if (c.erro) presenter.answerNext(DialogButton::Ok);
        carregar(*form, escrever("jogos.txt", c.bytes));
        EXPECT_EQ(relatorio, c.relatorio);
        EXPECT_EQ(presenter.requests().size(), c.erro ? 1U : 0U);
        EXPECT_EQ(podeImprimir(*form), c.imprime);
    }
}

TEST_F(FormImprimirTest, AFileWhoseFirstLineStartsWithABarPrints) {
    const auto form = abrir();
    carregar(*form, escrever("barra.txt", "|01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n"));
    EXPECT_EQ(child<QLabel>(*form, "RzStPnJogosLinhaCartao")->text(),
              QString::fromUtf8("6 Jogos por Cartão"));
    const fs::path pdf = folder.path() / "barra.pdf";
    imprimir(*form, {0, 0, false, QString::fromStdString(pdf.string())});
    EXPECT_TRUE(form->Resultado().Impresso()) << form->Resultado().erro;
    // Two lines fit on one slip, so the PDF has a single page.
    EXPECT_EQ(print_test::pdfInfo(pdf).pages, 1);
}

TEST_F(FormImprimirTest, AFileThatCannotBeReadKeepsTheValidatedLinesPrintable) {
    const auto form = abrir();
    carregar(*form, escrever("jogos.txt", validos));
    presenter.answerNext(DialogButton::Ok);
    // A missing file raises an "Abrir Jogos" error, but the lines validated before it stay loaded
    // and printable.
    carregar(*form, QString::fromStdString((folder.path() / "nao-existe.txt").string()));
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].title, QString::fromUtf8("Abrir Jogos"));
    EXPECT_EQ(child<QLabel>(*form, "RzStPnTotal")->text(), QString::fromUtf8("3 Jogos"));
    EXPECT_TRUE(podeImprimir(*form));

    // An invalid file after a valid one is not printable.
    actOnModalThenReject<TFormErroValidacao>([](TFormErroValidacao&) {});
    carregar(*form, escrever("invalidos.txt", "01 02\r\n"));
    EXPECT_FALSE(podeImprimir(*form));
}

TEST_F(FormImprimirTest, ATaskFileIsLoadedByItselfOnlyOnce) {
    const QString tarefa = escrever("tarefa.txt", validos);
    const auto form = abrir(true, tarefa);
    // Three blocks in the editor are the three lines of the task file.
    EXPECT_EQ(child<QPlainTextEdit>(*form, "SynEdtJogos")->document()->blockCount(), 3);
    EXPECT_TRUE(podeImprimir(*form));
    // The file changes; showing the window again does not reload it.
    testing_support::writeFile(tarefa.toStdString(), "01 02 03 04 05 06\r\n");
    form->hide();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(child<QPlainTextEdit>(*form, "SynEdtJogos")->document()->blockCount(), 3);
}

TEST_F(FormImprimirTest, CancellingTheOptionsOrThePrinterPrintsNothing) {
    const QString tarefa = escrever("tarefa.txt", validos);
    const auto form = abrir(true, tarefa);
    // An empty choice with ok false rejects the options window, so nothing prints and the outcome
    // is Cancelado.
    imprimir(*form, {}, false);
    EXPECT_EQ(form->Resultado().desfecho, DesfechoImpressao::Cancelado);

    // The printer choice is closed without a printer.
    bool perguntou = false;
    // OK without a PDF opens the printer choice as another modal window. Its handler is registered
    // inside the options handler, just before OK is pressed, and it rejects that window.
    actOnModalThenReject<TFormCartaoImpressao>([&perguntou](TFormCartaoImpressao& opcoes) {
        actOnModalThenReject<QPrintDialog>([&perguntou](QPrintDialog&) { perguntou = true; });
        clickOk(opcoes);
    });
    QTest::mouseClick(child<QToolButton>(*form, "RzBtnImprimir"), Qt::LeftButton);
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(form->Resultado().desfecho, DesfechoImpressao::Cancelado);
    // A cancelled printer choice neither marks the task printed nor raises a message.
    EXPECT_FALSE(form->ImpressoTarefa());
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(FormImprimirTest, APdfThatCannotBeWrittenIsReportedAndIsNotAPrint) {
    const QString tarefa = escrever("tarefa.txt", validos);
    const auto form = abrir(true, tarefa);
    // The parent folder is never created, so the PDF cannot be written.
    const fs::path pdf = folder.path() / "nao-existe" / "jogos.pdf";
    presenter.answerNext(DialogButton::Ok);
    imprimir(*form, {0, 0, false, QString::fromStdString(pdf.string())});
    ASSERT_EQ(presenter.requests().size(), 1U);
    const shared::DialogRequest& erro = presenter.requests()[0];
    EXPECT_EQ(erro.caption, QString::fromUtf8("Erro na Impressão"));
    EXPECT_EQ(erro.title, QString::fromUtf8("Impressão Virtual PDF"));
    EXPECT_TRUE(
        erro.message.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo PDF.")))
        << erro.message.toStdString();
    EXPECT_TRUE(erro.message.contains(QString::fromStdString(pdf.string())));
    EXPECT_EQ(erro.icon, DialogIcon::Error);
    EXPECT_EQ(form->Resultado().desfecho, DesfechoImpressao::FalhouPDF);
    EXPECT_FALSE(form->ImpressoTarefa());
    // A failed export leaves no folder behind.
    EXPECT_FALSE(fs::exists(pdf.parent_path()));
}

TEST_F(FormImprimirTest, OnlyTheTasksOwnFilePrintedMarksTheTaskPrinted) {
    const QString tarefa = escrever("tarefa.txt", validos);
    const auto form = abrir(true, tarefa);
    // Another file printed while the task is open is not the task's print.
    carregar(*form, escrever("outro.txt", "01 02 03 04 05 06\r\n"));
    // This PDF is really written, yet the task stays unprinted because a different file is loaded.
    imprimir(*form, {0, 0, false, QString::fromStdString((folder.path() / "outro.pdf").string())});
    EXPECT_TRUE(fs::exists(folder.path() / "outro.pdf"));
    EXPECT_FALSE(form->ImpressoTarefa());

    carregar(*form, tarefa);
    // Slips 2 to 3 of the task's own file still count as printing the task, and they fit on one
    // page.
    imprimir(*form, {2, 3, false, QString::fromStdString((folder.path() / "tarefa.pdf").string())});
    EXPECT_TRUE(form->ImpressoTarefa());
    EXPECT_EQ(form->Resultado().paginas, 1);
    // Later runs that print nothing do not undo the print.
    imprimir(*form, {}, false);
    EXPECT_TRUE(form->ImpressoTarefa());
}

TEST_F(FormImprimirTest, MarginsStartFromTheLotterysDefaultProfile) {
    const auto caminho = ObterCaminhoProfiles();
    ASSERT_TRUE(caminho.ok());
    {
        // The manager is scoped so it is destroyed before the dialog opens and reads the profiles.
        TProfileManager perfis(caminho.value());
        // The first profile is not the default. The second one is, with left -3.25 and top 2.5,
        // and its values are the ones expected below even though the first was added earlier.
        ASSERT_TRUE(perfis.AdicionarProfile("megasena", {"Outra", false, 9, 9}).ok());
        ASSERT_TRUE(perfis.AdicionarProfile("megasena", {"Impressora", true, -3.25, 2.5}).ok());
    }
    const auto form = abrir();
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*form, "RzSpnEdtMargemTopo")->value(), 2.5);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*form, "RzSpnEdtMargemEsquerda")->value(), -3.25);
}

// Opening the dialog reads the profiles first: a damaged file is kept aside
// there, and the dialog names the copy once.
TEST_F(FormImprimirTest, DamagedProfilesFileIsReportedOnceNamingTheKeptCopy) {
    const auto caminho = ObterCaminhoProfiles();
    ASSERT_TRUE(caminho.ok());
    const fs::path arquivo = caminho.value();
    fs::create_directories(arquivo.parent_path());
    // A JSON document cut off after its opening bracket, which cannot be parsed.
    testing_support::writeFile(arquivo, "{ \"profiles\": [");
    presenter.answerNext(DialogButton::Ok);
    const auto form = abrir();
    ASSERT_EQ(presenter.requests().size(), 1U);
    const shared::DialogRequest& aviso = presenter.requests()[0];
    EXPECT_EQ(aviso.icon, DialogIcon::Warning);
    EXPECT_TRUE(aviso.message.contains(QString::fromStdString(arquivo.string() + ".bak")))
        << aviso.message.toStdString();
    // The copy holds the damaged bytes unchanged.
    EXPECT_EQ(testing_support::readFile(arquivo.string() + ".bak"), "{ \"profiles\": [");

    presenter.clear();
    // The second window finds no damaged file and so raises no warning, which makes the report
    // happen once.
    const auto outra = abrir();
    EXPECT_TRUE(presenter.requests().empty());
}

class FormCartaoImpressaoTest : public ::testing::Test {
protected:
    // Ten lines: both spin boxes run from 1 to 10, starting at 1 and at 10, as the tests below
    // check.
    FormCartaoImpressaoTest() {
        opcoes.SetCartaoFim(10);
        opcoes.SetCartaoInicial(1);
        opcoes.show();
    }

    testing_support::ScriptedPresenter presenter;
    TFormCartaoImpressao opcoes{nullptr, presenter};
};

TEST_F(FormCartaoImpressaoTest, EveryLabelShowsItsWholeTextInsideTheMargins) {
    const QList<QLabel*> labels = opcoes.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    // The smallest label x is taken as the left margin.
    int margin = opcoes.width();
    for (const QLabel* label : labels) margin = std::min(margin, label->x());
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
        // Each label's full text must end no closer to the right edge than the left margin is to
        // the left edge.
        EXPECT_LE(label->x() + label->sizeHint().width(), opcoes.width() - margin)
            << "the right margin is as wide as the left one";
    }
}

TEST_F(FormCartaoImpressaoTest, BothLinesRunFromOneToTheLineCount) {
    for (const char* nome : {"RzSpnEdtCartaoInicial", "RzSpnEdtCartaoFinal"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(child<QSpinBox>(opcoes, nome)->minimum(), 1);
        EXPECT_EQ(child<QSpinBox>(opcoes, nome)->maximum(), 10);
    }
    EXPECT_EQ(child<QSpinBox>(opcoes, "RzSpnEdtCartaoInicial")->value(), 1);
    EXPECT_EQ(child<QSpinBox>(opcoes, "RzSpnEdtCartaoFinal")->value(), 10);

    child<QSpinBox>(opcoes, "RzSpnEdtCartaoInicial")->setValue(3);
    child<QSpinBox>(opcoes, "RzSpnEdtCartaoFinal")->setValue(5);
    // The click ticks economy printing, which the window reports after OK.
    QTest::mouseClick(child<QCheckBox>(opcoes, "ChkImpressaoEconomica"), Qt::LeftButton);
    clickOk(opcoes);
    EXPECT_EQ(opcoes.result(), QDialog::Accepted);
    EXPECT_EQ(opcoes.CartaoInicial(), 3);
    EXPECT_EQ(opcoes.CartaoFim(), 5);
    EXPECT_TRUE(opcoes.ImpressoEconomica());
    EXPECT_FALSE(opcoes.ImprimirPDF());
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(FormCartaoImpressaoTest, RefusesAFirstLineAfterTheLastAndAPdfWithoutFile) {
    struct Case {
        const char* nome;
        int inicial, fim;
        bool pdf;
        QString arquivo;
        const char* legenda;
        const char* instrucao;
        const char* texto;
    };
    // A name made only of spaces counts as no file.
    const Case cases[] = {
        {"first after last",
         6,
         5,
         false,
         {},
         "Intervalo Inválido",
         "O cartão inicial não pode ser maior que o final!",
         "Verifique os valores informados e tente novamente."},
        {"PDF without a file", 1, 5, true, QStringLiteral("   "), "Exportar PDF", "Nome do arquivo",
         "Quando a opção \"Imprimir PDF\" está marcada, é obrigatório especificar o nome do "
         "arquivo PF. Clique no botão salvar do lado e informe o nome para exportação."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        presenter.clear();
        presenter.answerNext(DialogButton::Ok);
        child<QSpinBox>(opcoes, "RzSpnEdtCartaoInicial")->setValue(c.inicial);
        child<QSpinBox>(opcoes, "RzSpnEdtCartaoFinal")->setValue(c.fim);
        // The box is set directly, then the name is written, so the field holds the case's text
        // when OK is pressed.
        opcoes.SetImprimirPDF(c.pdf);
        child<QLineEdit>(opcoes, "TRzEditArqPDF")->setText(c.arquivo);
        clickOk(opcoes);
        // A refused OK leaves the window open, so the user can correct the values.
        EXPECT_TRUE(opcoes.isVisible());
        ASSERT_EQ(presenter.requests().size(), 1U);
        const shared::DialogRequest& aviso = presenter.requests()[0];
        EXPECT_EQ(aviso.caption, QString::fromUtf8(c.legenda));
        EXPECT_EQ(aviso.title, QString::fromUtf8(c.instrucao));
        EXPECT_EQ(aviso.message, QString::fromUtf8(c.texto));
        EXPECT_EQ(aviso.icon, DialogIcon::Warning);
        // The values stay as the user left them.
        EXPECT_EQ(child<QSpinBox>(opcoes, "RzSpnEdtCartaoInicial")->value(), c.inicial);
        EXPECT_EQ(child<QSpinBox>(opcoes, "RzSpnEdtCartaoFinal")->value(), c.fim);
    }
    // Cancelling closes without a check.
    QTest::mouseClick(child<QPushButton>(opcoes, "BtnCancel"), Qt::LeftButton);
    EXPECT_EQ(opcoes.result(), QDialog::Rejected);
    // Cancel adds no request: the one counted is still the last case's warning.
    EXPECT_EQ(presenter.requests().size(), 1U);
}

TEST_F(FormCartaoImpressaoTest, PaperAndPdfOptionsEnableTheirFields) {
    auto* papel = child<QComboBox>(opcoes, "RzCbxTipoPapel");
    auto* cor = child<QComboBox>(opcoes, "RzClrEdtCorBorda");
    EXPECT_EQ(papel->currentText(), QString::fromUtf8("Volante"));
    EXPECT_FALSE(cor->isEnabled());
    // While the slip paper is chosen, the border colour is disabled and stays at mid grey.
    EXPECT_EQ(opcoes.CorBorda(), QColor(128, 128, 128));
    papel->setCurrentIndex(1);
    EXPECT_TRUE(cor->isEnabled());
    EXPECT_EQ(opcoes.TipoPapel(), TTipoPapel::pA4);
    // Choosing A4 enables the colour and its label, drawn in black.
    EXPECT_EQ(child<QLabel>(opcoes, "LblCorBorda")->palette().color(QPalette::WindowText),
              QColor(Qt::black));
    papel->setCurrentIndex(0);
    EXPECT_EQ(opcoes.TipoPapel(), TTipoPapel::pVolante);

    auto* arquivo = child<QLineEdit>(opcoes, "TRzEditArqPDF");
    auto* salvar = child<QPushButton>(opcoes, "RzBitBtnSalvar");
    EXPECT_FALSE(arquivo->isEnabled());
    EXPECT_FALSE(salvar->isEnabled());
    QTest::mouseClick(child<QCheckBox>(opcoes, "ChkImprimirPDF"), Qt::LeftButton);
    EXPECT_TRUE(arquivo->isEnabled());
    // The save dialog's answer is queued before the button is clicked, and its path lands in the
    // field.
    presenter.answerNextFile({true, QStringLiteral("/tmp/jogos.pdf"), 0});
    QTest::mouseClick(salvar, Qt::LeftButton);
    ASSERT_EQ(presenter.fileRequests().size(), 1U);
    EXPECT_EQ(presenter.fileRequests()[0].title, QString::fromUtf8("Exportar PDF"));
    EXPECT_EQ(presenter.fileRequests()[0].mode, shared::FileDialogMode::Save);
    EXPECT_EQ(arquivo->text(), QStringLiteral("/tmp/jogos.pdf"));
    EXPECT_EQ(opcoes.ArquivoPDF(), QStringLiteral("/tmp/jogos.pdf"));
    // Unticking empties the file.
    QTest::mouseClick(child<QCheckBox>(opcoes, "ChkImprimirPDF"), Qt::LeftButton);
    EXPECT_TRUE(arquivo->text().isEmpty());
    EXPECT_TRUE(opcoes.ArquivoPDF().isEmpty());
    EXPECT_FALSE(salvar->isEnabled());
}

// Every sample template: a valid bet file opened in the dialog and printed to
// a PDF, on slips and on A4, with each mark where the template puts it.
class SampleTemplateThroughTheDialog
    : public ::testing::TestWithParam<print_test::LotteryAndPaper> {};

TEST_P(SampleTemplateThroughTheDialog, PrintsTheMarksWhereTheTemplatePutsThem) {
    // Each instance is one lottery and one paper type, taken from everyLotteryAndPaper().
    const auto [loteria, papel] = GetParam();
    const testing_support::TemporaryFolder folder;
    // Each instance gets its own folder and data home, so no profiles or PDFs are shared between
    // instances.
    const testing_support::ScopedVariable dataHome{"VRM_DATA_HOME", folder.path() / "dados"};
    testing_support::ScriptedPresenter presenter;
    const std::unique_ptr<TemplateModel> modelo = print_test::openShippedTemplate(loteria);
    ASSERT_NE(modelo, nullptr);
    TLoteriaInfo regras;
    // The lottery's rules, its parameters and its teams come from the template's SQLite database,
    // the same source the dialog uses.
    ASSERT_TRUE(CarregarInfoLoteria(modelo->FSQLite(), modelo->LoteriaID, regras).ok());
    const std::vector<TParametroItem> parametros = CarregarParametros(*modelo);
    const BetMapper mapeador(parametros, CarregarTimes(modelo->FSQLite()));
    // The lines are valid for these rules and use as many letters as the mapper's grouped blocks
    // call for.
    const std::vector<std::string> linhas = print_test::validLinesFor(
        regras, letrasDaLoteria(loteria, mapeador.AgruparBlocos()).size());
    const fs::path jogos = folder.path() / "jogos.txt";
    testing_support::writeFile(jogos, print_test::joined(linhas, "\r\n"));

    TFormImprimir form(*modelo, print_test::openShippedCatalogue(), nullptr, presenter);
    // Loading the file as the task makes it load on show, with no file dialog.
    form.ArquivoTarefa = QString::fromStdString(jogos.string());
    form.show();
    QApplication::processEvents();
    ASSERT_TRUE(child<QToolButton>(form, "RzBtnImprimir")->isEnabled());

    const fs::path pdf = folder.path() / "jogos.pdf";
    actOnModalThenReject<TFormCartaoImpressao>([&](TFormCartaoImpressao& opcoes) {
        // Index 1 is chosen only for A4, and the output always goes to the PDF.
        preencher(opcoes, {0, 0, papel == TTipoPapel::pA4, QString::fromStdString(pdf.string())});
        clickOk(opcoes);
    });
    QTest::mouseClick(child<QToolButton>(form, "RzBtnImprimir"), Qt::LeftButton);
    ASSERT_TRUE(form.ImpressoTarefa()) << form.Resultado().erro;

    // The slips the template makes of these lines, laid out as the paper asks.
    print_test::SlipRun run;
    SlipRunOptions execucao;
    execucao.loteria = loteria;
    execucao.tipoPapel = papel;
    // The numbers per line are counted from the first line, as the dialog shows them.
    execucao.dezenasPorLinha = ContarDezenasPrimeiraLinha(linhas);
    execucao.extras = {texts::kNenhumaSurpresinha, texts::kNenhumaTeimosinha,
                       texts::kNenhumaCotaBolao};
    auto cartoes = mapeador.MontarCartoes(linhas, execucao);
    ASSERT_TRUE(cartoes.ok()) << cartoes.error().message;
    run.slips = std::move(cartoes).value();
    run.papel = papel;
    run.largura = static_cast<double>(modelo->ValoresTemplate.Largura);
    run.altura = static_cast<double>(modelo->ValoresTemplate.Altura);
    run.rodape = modelo->Rodape();
    // The page count and every mark's position must agree with the slips built here.
    EXPECT_EQ(form.Resultado().paginas, print_test::expectedPages(run));
    print_test::expectMarksInPdf(pdf, run, folder.path());
}

// One instance for each lottery and paper type, named by lotteryAndPaperName.
INSTANTIATE_TEST_SUITE_P(EveryLottery, SampleTemplateThroughTheDialog,
                         print_test::everyLotteryAndPaper(), print_test::lotteryAndPaperName);

// The bet view's gutter holds seven digits and numbers each line in grey.
TEST(NumberedTextView, NumbersEachLineInTheGutter) {
    NumberedTextView view;
    // A fixed pixel size keeps the font metrics, and so the gutter's width and the line heights,
    // the same on every run.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(13);
    view.setFont(mono);
    view.setPlainText(QStringLiteral("01 02\n03 04\n05 06"));
    view.resize(400, 200);
    view.show();
    QApplication::processEvents();
    auto* gutter = child<QWidget>(view, "Gutter");
    ASSERT_NE(gutter, nullptr);
    // The gutter must be wide enough for seven digits in this font.
    EXPECT_GE(gutter->width(), view.fontMetrics().horizontalAdvance(QStringLiteral("9999999")));
    // The text area starts on the pixel right after the gutter's last column.
    EXPECT_EQ(view.viewport()->geometry().left(), gutter->geometry().right() + 1);

    const QImage image = gutter->grab().toImage();
    const int lineHeight = view.fontMetrics().height();
    // Grey ink in the band of each of the three lines, none below them.
    const QColor background = image.pixelColor(0, image.height() - 1);
    auto inkInBand = [&](int band) {
        for (int y = band * lineHeight; y < (band + 1) * lineHeight && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // A pixel counts as grey when its red and green each lie within 8 of its blue.
                const bool grey = std::abs(pixel.red() - pixel.blue()) < 8 &&
                                  std::abs(pixel.green() - pixel.blue()) < 8;
                if (pixel != background && grey) return true;
            }
        }
        return false;
    };
    for (int band = 0; band < 3; ++band) EXPECT_TRUE(inkInBand(band)) << "line " << band + 1;
    // Band 3 is not checked. Band 4 lies past the three lines and must hold no ink.
    EXPECT_FALSE(inkInBand(4));
}

// The window texts, against their literals.
TEST(FormImprimirTexts, AreTheProgramsOwn) {
    // Each text constant is paired with the literal it must equal. EXPECT_STREQ compares the
    // characters, not the pointers.
    const std::pair<const char*, const char*> pares[] = {
        {texts::kDicaAbrirJogos, "Abrir Jogos"},
        {texts::kDicaImprimirJogos, "Imprimir Jogos"},
        {texts::kDicaSair, "Sair"},
        {texts::kDicaSupresinha, "Supresinha"},
        {texts::kDicaTeimosinha, "Teimosinha"},
        {texts::kDicaCotaBolao, "Cota de Bolão"},
        {texts::kDicaProfiles, "Profiles de Medidas"},
        {texts::kRotuloMargemEsq, "Margem Esq. (mm)"},
        {texts::kRotuloMargemTopoMm, "Margem Topo (mm)"},
        {texts::kTiposTexto, "Arquivos de Texto (*.txt)"},
        {texts::kTituloCartoes, "Cartões"},
        {texts::kRotuloCartaoInicial, "Cartão Inicial"},
        {texts::kRotuloCartaoFim, "Cartão Fim"},
        {texts::kRotuloTipoPapel, "Tipo Papel"},
        {texts::kPapelVolante, "Volante"},
        {texts::kPapelA4, "Folha A4"},
        {texts::kRotuloCorBorda, "Cor Demarcação Volante (A4)"},
        {texts::kMaisCores, "Mais Cores"},
        {texts::kImpressaoEconomica, "Ativar impressão econômica"},
        {texts::kImprimirEmPDF, "Imprimir em formato PDF (Impressora virtual)"},
        {texts::kBotaoCancelar, "Cancelar"},
        {texts::kTiposPDF, "PDF Files (*.pdf)"},
    };
    for (const auto& [texto, literal] : pares) EXPECT_STREQ(texto, literal);
}

}  // namespace
}  // namespace print
