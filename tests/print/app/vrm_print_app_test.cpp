// The print manager's main window offscreen: its captions, the tabs, the
// catalogue failure, the check of the required blocks before printing, the
// task poll and the blink, and the question before closing. Messages are
// answered by the scripted presenter; the timers' steps are called directly.
#include "print/app/vrm_print_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "act_on_modal_then_reject.h"
#include "find_child.h"
#include "print/app/vrm_print_texts.h"
#include "print/bets/task_queue.h"
#include "print/core/task_manager.h"
#include "print/ui/form_cartao_impressao.h"
#include "print/ui/form_imprimir.h"
#include "print/ui/form_tarefas.h"
#include "read_only_template.h"
#include "scripted_presenter.h"
#include "shared/ui/message_presenter.h"
#include "shared/ui/qt_message_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using print_test::AbrirTemplateSomenteLeitura;
using shared::DialogButton;
using testing_support::actOnModalThenReject;
using testing_support::child;
using testing_support::ScopedVariable;
using testing_support::ScriptedPresenter;
using testing_support::TemporaryFolder;

// Both paths come from build-time definitions pointing at the shipped catalogue and templates.
const fs::path kCatalogo = VRM_SHIPPED_CATALOGUE;
const fs::path kTemplates = VRM_SHIPPED_TEMPLATES;

// Three valid Mega-Sena bets.
constexpr const char* kJogosValidos =
    "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n13 14 15 16 17 18\r\n";

// Clicks the print dialog's print button; the options window asks for a PDF
// file and is confirmed (or cancelled). False when the button was disabled.
bool imprimirEmPdf(TFormImprimir& dialogo, const fs::path& pdf, bool confirmar) {
    // Returns false without clicking when the print button is disabled.
    auto* imprimir = child<QToolButton>(dialogo, "RzBtnImprimir");
    if (!imprimir->isEnabled()) return false;
    // Registered before the click, since the click opens the modal options window and blocks until
    // that window closes.
    actOnModalThenReject<TFormCartaoImpressao>([pdf, confirmar](TFormCartaoImpressao& opcoes) {
        // Turns on PDF output before setting the file name. When `confirmar` is false the options
        // window is left open, for actOnModalThenReject to reject.
        QTest::mouseClick(child<QCheckBox>(opcoes, "ChkImprimirPDF"), Qt::LeftButton);
        child<QLineEdit>(opcoes, "TRzEditArqPDF")->setText(QString::fromStdString(pdf.string()));
        if (confirmar) QTest::mouseClick(child<QPushButton>(opcoes, "BtnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(imprimir, Qt::LeftButton);
    return true;
}

// The lines the print dialog shows, once it loaded what it loads by itself.
QString jogosDoDialogo(TFormImprimir& dialogo) {
    // Under a timer of the modal loop only an explicit send delivers what
    // the dialog posted to itself when it was shown.
    QApplication::sendPostedEvents();
    return child<QPlainTextEdit>(dialogo, "SynEdtJogos")->toPlainText();
}

// Each test gets a temporary folder, and the data and documents environment variables point into
// it while the fixture lives, so tasks.json and output stay inside the folder.
class MainWindow : public ::testing::Test {
protected:
    VRMPrintSettings settings(const fs::path& catalogo = kCatalogo) const {
        VRMPrintSettings valores;
        valores.caminhoCatalogo = catalogo.string();
        // Tabs show the read-only view rather than the editor.
        valores.criarVista = print_test::CriarVistaSomenteLeitura;
        return valores;
    }

    static QLabel* painel(const TVRMPrintApp& janela, const char* nome) {
        return janela.findChild<QLabel*>(nome);
    }
    static QTabWidget* abas(const TVRMPrintApp& janela) {
        return janela.findChild<QTabWidget*>("RzPgProjetos");
    }
    static QTimer* timer(const TVRMPrintApp& janela, const char* nome) {
        return janela.findChild<QTimer*>(nome);
    }

    // A template of the given lottery, without a catalogue, with the given
    // placed-mark ids.
    static std::unique_ptr<TemplateModel> modelo(const std::string& nome, int loteria,
                                                 std::initializer_list<const char*> ids = {}) {
        // No catalogue and a "," separator, so the volante panel shows, for example, 200 and 82.5
        // as "200,00" and "82,50".
        auto novo = std::make_unique<TemplateModel>(nullptr, ",");
        novo->LoteriaID = loteria;
        TValoresTemplate& valores = novo->ValoresTemplate;
        valores.Nome = nome;
        valores.Versao = "2.1";
        valores.LoteriaId = loteria;
        valores.LoteriaDescricao = "Quina";
        valores.Altura = 200;
        valores.Largura = 82.5L;
        for (const char* id : ids) {
            TLinhaParametro linha;
            linha.Id = id;
            novo->Parametros().push_back(linha);
        }
        return novo;
    }

    // The shipped Mega-Sena template, opened read-only.
    static TemplateModel& abrirMegaSena(TVRMPrintApp& janela) {
        AbaTemplate* aba =
            AbrirTemplateSomenteLeitura(janela, (kTemplates / "megasena.tivrm").string());
        EXPECT_NE(aba, nullptr);
        return aba->Modelo();
    }

    // tasks.json, as the host program writes it.
    static fs::path arquivoTarefas() {
        // The folder under the data home where queuePrintTask keeps tasks.json.
        return fs::path(getenv("VRM_DATA_HOME")) / "Brisklow" / "Velmora Devezezevize" /
               "VRM Print" / "tasks.json";
    }
    fs::path enfileirar(const char* loteria, const char* descricao,
                        const char* jogosDoArquivo = kJogosValidos) {
        const fs::path jogos = pasta.path() / (std::string(descricao) + ".txt");
        testing_support::writeFile(jogos, jogosDoArquivo);
        // queuePrintTask copies the bet file and returns the copy's path. Tests follow the copy,
        // which is the file removed after printing.
        platform::Result<fs::path> copia = queuePrintTask(loteria, jogos, descricao);
        EXPECT_TRUE(copia) << copia.error().message;
        // A failed queue gives an empty path, so later checks fail instead of touching another
        // file.
        return copia ? copia.value() : fs::path();
    }

    // A window whose tasks window answers with `escolha`.
    VRMPrintSettings escolhendo(const std::optional<TarefaEscolhida>& escolha) const {
        VRMPrintSettings valores = settings();
        // Replaces the tasks window with a function that returns `escolha`. It also checks that
        // the window asks for the active template's lottery, Mega-Sena's id 1.
        valores.escolherTarefa = [escolha](int LoteriaID, QWidget*) {
            EXPECT_EQ(LoteriaID, 1) << "the active template's lottery";
            return escolha;
        };
        return valores;
    }

    static std::vector<TPairDescArquivo> tarefasMegaSena() {
        TTaskManager tarefas(arquivoTarefas());
        return tarefas.ListTasksByLotery("megasena");
    }

    // Takes the marks of blocks 4 and 5 off the template: a required group is unmet.
    static void tirarMarcasDeControle(TemplateModel& projeto) {
        // Collects the block-4 and block-5 component ids as text first, then removes every mark
        // line carrying one of them.
        std::vector<std::string> controle;
        for (const TComponenteItem& item : projeto.FComponentes())
            if (item.IdBloco == 4 || item.IdBloco == 5) controle.push_back(std::to_string(item.Id));
        auto& linhas = projeto.Parametros();
        const auto antes = linhas.size();
        linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                    [&](const TLinhaParametro& linha) {
                                        return std::find(controle.begin(), controle.end(),
                                                         linha.Id) != controle.end();
                                    }),
                     linhas.end());
        ASSERT_LT(linhas.size(), antes) << "the sample template has marks of blocks 4 and 5";
    }

    TemporaryFolder pasta;
    // `pasta` is declared first, so its path exists when these variables are set.
    ScopedVariable dados{"VRM_DATA_HOME", pasta.path() / "dados"};
    ScopedVariable documentos{"VRM_DOCUMENTS_DIR", pasta.path() / "documentos"};
    ScriptedPresenter presenter;
};

TEST_F(MainWindow, CaptionsAndWaitOptions) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    EXPECT_EQ(janela.windowTitle(), "VRM Print 1.0");
    EXPECT_EQ(painel(janela, "RzStPnTitulo")->text(), "VRM Print 1.0");
    EXPECT_EQ(painel(janela, "RzStPnVersao")->text(), "1.0.0.0");
    // A catalogue that opens causes no message at all.
    EXPECT_TRUE(presenter.requests().empty()) << "a good catalogue opens without a word";

    const TWaitMessageOptions espera = janela.ObterOpcoesEspera();
    EXPECT_EQ(espera.FontName, "Arial");
    EXPECT_EQ(espera.FontSize, 12);
    EXPECT_EQ(espera.FontColor, 0x00FFFFFFu);
    EXPECT_EQ(espera.PanelColor, 0x00000000u);
    EXPECT_EQ(espera.Width, 400);
    EXPECT_EQ(espera.Height, 100);
    EXPECT_EQ(espera.Opacity, 185);

    for (const char* nome :
         {"MnTemplate", "MnImpressao", "MnAjuda", "PMSalvarOpcao", "PMAlterarVolante"})
        EXPECT_NE(janela.findChild<QMenu*>(nome), nullptr) << nome;
    // The printing menu holds exactly these two actions, in this order.
    EXPECT_EQ(janela.MenuImpressao()->actions(),
              (QList<QAction*>{janela.ActImprimirJogos, janela.ActTarefasVRM}));
    EXPECT_EQ(janela.ActImprimirJogos->text(), "Imprimir Jogos");
    EXPECT_EQ(janela.ActImprimirJogos->iconText(), "Imprimir");
}

TEST_F(MainWindow, TabCaptionsFollowTheTemplateAndItsMarks) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    // MarcarAbaModificada returns the caption it set. With no tab it returns an empty string.
    EXPECT_EQ(janela.MarcarAbaModificada(false, ""), "") << "no tab, nothing to mark";
    EXPECT_FALSE(abas(janela)->isVisible());
    EXPECT_TRUE(painel(janela, "RzStPnVolante")->text().isEmpty());

    auto novo = modelo("Jogos & Bolões", 5);
    novo->Arquivo = "/pasta/quina.tivrm";
    AbaTemplate* aba = janela.AdicionarAba(std::move(novo));
    EXPECT_EQ(abas(janela)->count(), 1);
    EXPECT_EQ(abas(janela)->currentWidget(), aba);
    EXPECT_EQ(janela.ObterProjetoDaAba(0), &aba->Modelo())
        << "the window maps its tab to the template";
    EXPECT_EQ(aba->Modelo().FormPrincipal, &janela);
    // Caption form: name - version - [lottery] | file name without folders. With true the caption
    // has no modified mark even though the model has a path.
    EXPECT_EQ(janela.MarcarAbaModificada(true, ""), "Jogos & Bolões - 2.1 - [Quina] | quina.tivrm");
    EXPECT_EQ(painel(janela, "RzStPnVolante")->text(),
              "Volante 200,00 mm (Altura) x 82,50 mm (Largura)");
    EXPECT_EQ(painel(janela, "RzStPnVolante")->toolTip(), app_texts::kDicaVolante);

    // A change of the template reaches the caption through the model.
    aba->Modelo().SetModificado(true);
    // With false the mark follows the model's modified flag. With true and a new name, the mark
    // goes and the new file name is shown.
    EXPECT_EQ(janela.MarcarAbaModificada(false, ""),
              "Jogos & Bolões - 2.1 - [Quina] | quina.tivrm *");
    EXPECT_EQ(janela.MarcarAbaModificada(true, "nova.tivrm"),
              "Jogos & Bolões - 2.1 - [Quina] | nova.tivrm");

    janela.AtualizarTituloAba(aba, "Outro", "3", "Quina", true, "");
    // AtualizarTituloAba with an empty file drops the " | file" part. The model is still modified,
    // so the mark stays.
    EXPECT_EQ(janela.MarcarAbaModificada(false, ""), "Outro - 3 - [Quina] *");

    // Removing the last tab clears the volante panel and its tip, hides the tabs and shows the
    // logo again.
    janela.RemoverAba(0);
    EXPECT_EQ(janela.ObterProjetoAtivo(), nullptr);
    EXPECT_TRUE(painel(janela, "RzStPnVolante")->text().isEmpty());
    EXPECT_TRUE(painel(janela, "RzStPnVolante")->toolTip().isEmpty());
    EXPECT_TRUE(abas(janela)->isHidden());
    EXPECT_FALSE(janela.findChild<QLabel*>("ImgLogo")->isHidden());
}

TEST_F(MainWindow, WithoutAViewMakerATabHoldsItsTemplateAndShowsNothing) {
    VRMPrintSettings semVista = settings();
    // With no view maker, a tab still holds its model and has a null view.
    semVista.criarVista = nullptr;
    TVRMPrintApp janela(semVista, nullptr, presenter);
    AbaTemplate* aba = janela.AdicionarAba(modelo("Quina", 5, {"1"}));
    EXPECT_EQ(aba->Vista(), nullptr);
    EXPECT_EQ(janela.ObterProjetoAtivo(), &aba->Modelo());
    janela.RemoverAba(0);
    EXPECT_EQ(janela.QuantidadeAbas(), 0);
}

TEST_F(MainWindow, TabLookupsByIndex) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    AbaTemplate* primeira = janela.AdicionarAba(modelo("A", 5));
    AbaTemplate* segunda = janela.AdicionarAba(modelo("B", 5));
    EXPECT_EQ(janela.ObterProjetoAtivo(), &segunda->Modelo());
    EXPECT_EQ(janela.ObterProjetoDaAba(0), &primeira->Modelo());
    EXPECT_EQ(janela.ObterProjetoDaAba(1), &segunda->Modelo());
    // Indexes outside 0..count-1 give null rather than a template.
    EXPECT_EQ(janela.ObterProjetoDaAba(-1), nullptr);
    EXPECT_EQ(janela.ObterProjetoDaAba(2), nullptr);
}

TEST_F(MainWindow, ActionsFollowTabsMarksAndModifiedState) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    // With no tab, only new, open, about and exit are enabled.
    janela.AtualizarAcoes();
    for (QAction* acao :
         {janela.ActTemplateSalvar, janela.ActTemplateSalvarComo, janela.ActTemplateFechar,
          janela.ActTemplateVisualizar, janela.ActImprimirJogos, janela.ActTarefasVRM})
        EXPECT_FALSE(acao->isEnabled()) << acao->objectName().toStdString();
    for (QAction* acao :
         {janela.ActTemplateNovo, janela.ActTemplateAbrir, janela.ActSobre, janela.ActSair})
        EXPECT_TRUE(acao->isEnabled()) << acao->objectName().toStdString();

    janela.AdicionarAba(modelo("Sem marcas", 5));
    janela.AtualizarAcoes();
    EXPECT_TRUE(janela.ActTemplateFechar->isEnabled());
    EXPECT_FALSE(janela.ActTemplateSalvar->isEnabled());
    // A template without marks cannot print, even though it can be closed.
    EXPECT_FALSE(janela.ActImprimirJogos->isEnabled()) << "a template without marks prints nothing";

    TemplateModel& comMarcas = janela.AdicionarAba(modelo("Com marcas", 5, {"1"}))->Modelo();
    // Save needs a modified template; printing and tasks need marks.
    comMarcas.SetModificado(true);
    janela.AtualizarAcoes();
    EXPECT_TRUE(janela.ActTemplateSalvar->isEnabled());
    EXPECT_TRUE(janela.ActTemplateVisualizar->isEnabled());
    EXPECT_TRUE(janela.ActImprimirJogos->isEnabled());
    EXPECT_TRUE(janela.ActTarefasVRM->isEnabled());
}

TEST_F(MainWindow, ACatalogueThatCannotBeOpenedLeavesTheWindowUsableWithoutPrinting) {
    const fs::path ausente = pasta.path() / "db" / "vrm_print.db";
    // The answer is queued before construction, because the window reports the catalogue failure
    // while it is being built.
    presenter.answerNext(DialogButton::Ok);
    TVRMPrintApp janela(settings(ausente), nullptr, presenter);
    ASSERT_EQ(presenter.requests().size(), 1u);
    const shared::DialogRequest& aviso = presenter.requests().front();
    EXPECT_EQ(aviso.icon, shared::DialogIcon::Error);
    EXPECT_EQ(aviso.caption, "Erro");
    EXPECT_EQ(aviso.title, app_texts::kCatalogoIndisponivelTitulo);
    // The message starts with the missing path and mentions printing, which stays unavailable.
    EXPECT_TRUE(aviso.message.startsWith(
        QString::fromStdString("Arquivo de banco de dados não encontrado: " + ausente.string())))
        << aviso.message.toStdString();
    EXPECT_TRUE(aviso.message.contains("impressão"));
    EXPECT_EQ(janela.FSQLite(), nullptr);

    // Templates still open; printing stays off even for one with marks.
    TemplateModel& projeto = janela.AdicionarAba(modelo("Quina", 5, {"1"}))->Modelo();
    janela.AtualizarAcoes();
    EXPECT_EQ(janela.ObterProjetoAtivo(), &projeto);
    EXPECT_TRUE(janela.ActTemplateVisualizar->isEnabled());
    // Without a catalogue, printing and tasks stay off even for a template with marks; viewing
    // still works.
    EXPECT_FALSE(janela.ActImprimirJogos->isEnabled());
    EXPECT_FALSE(janela.ActTarefasVRM->isEnabled());
}

TEST_F(MainWindow, OpensAShippedTemplateReadOnly) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    TemplateModel& projeto = abrirMegaSena(janela);
    EXPECT_EQ(projeto.LoteriaID, 1);
    EXPECT_FALSE(projeto.Modificado());
    EXPECT_FALSE(projeto.Parametros().empty());
    EXPECT_FALSE(projeto.FComponentes().empty());
    EXPECT_TRUE(abas(janela)->tabText(0).endsWith(" | megasena.tivrm"))
        << abas(janela)->tabText(0).toStdString();
    EXPECT_EQ(painel(janela, "RzStPnVolante")->text(),
              "Volante 187,00 mm (Altura) x 82,00 mm (Largura)");

    presenter.clear();
    presenter.answerNext(DialogButton::Ok);
    // A missing file returns null after one error message and leaves the existing tab alone.
    EXPECT_EQ(AbrirTemplateSomenteLeitura(janela, (pasta.path() / "none.tivrm").string()), nullptr);
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().title, "Erro ao importar template");
    EXPECT_EQ(abas(janela)->count(), 1);
}

TEST_F(MainWindow, PrintingReportsTheMissingBlocksAndStops) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    tirarMarcasDeControle(abrirMegaSena(janela));

    presenter.answerNext(DialogButton::Ok);
    janela.ImprimirJogos();
    ASSERT_EQ(presenter.requests().size(), 1u);
    const shared::DialogRequest& aviso = presenter.requests().front();
    EXPECT_EQ(aviso.icon, shared::DialogIcon::Warning);
    EXPECT_EQ(aviso.caption, "Blocos Faltantes");
    EXPECT_EQ(aviso.title, "É necessário ter pelo menos um item dos seguintes blocos:");
    // Each report line ends with its own newline, including the last one.
    EXPECT_EQ(aviso.message, "Bloco 1:\n  - Marcas de Sincronismo\n  - Marcas de Controle\n");
}

TEST_F(MainWindow, TheMissingBlocksReportKeepsItsIndentOnScreen) {
    // The real Qt presenter, used to check what the screen shows instead of the request text.
    shared::QtMessagePresenter tela;
    TVRMPrintApp janela(settings(), nullptr, tela);
    tirarMarcasDeControle(abrirMegaSena(janela));
    QString mostrado;
    actOnModalThenReject<QMessageBox>([&](QMessageBox& aviso) {
        // The informative label holds rich text. Reading it through QTextDocument gives the plain
        // text the user sees, leading spaces included.
        const auto* texto = child<QLabel>(aviso, "qt_msgbox_informativelabel");
        QTextDocument documento;
        documento.setHtml(texto->text());
        mostrado = documento.toPlainText();
        aviso.accept();
    });
    janela.ImprimirJogos();
    EXPECT_TRUE(mostrado.startsWith("Bloco 1:\n  - Marcas de Sincronismo\n  - Marcas de Controle"))
        << mostrado.toStdString();
}

TEST_F(MainWindow, TheBlinkAlternatesTheTwoPictures) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    EXPECT_TRUE(timer(janela, "TmrTarefa")->isActive());
    // The poll runs every 1000 ms from the start; the blink ticks every 500 ms and starts idle.
    EXPECT_EQ(timer(janela, "TmrTarefa")->interval(), 1000);
    EXPECT_FALSE(timer(janela, "TmrAlerta")->isActive());
    EXPECT_EQ(timer(janela, "TmrAlerta")->interval(), 500);
    EXPECT_EQ(janela.ImagemBotaoTarefas(), ImagemTarefas::tarefa_24);
    // Each blink step swaps the tasks button between the plain and the alert picture.
    janela.TmrAlertaTimer();
    EXPECT_EQ(janela.ImagemBotaoTarefas(), ImagemTarefas::tarefa_24_alerta);
    janela.TmrAlertaTimer();
    EXPECT_EQ(janela.ImagemBotaoTarefas(), ImagemTarefas::tarefa_24);
}

TEST_F(MainWindow, ThePollCountsTheActiveLotterysTasksAndSwitchesTheBlink) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    QTimer* alerta = timer(janela, "TmrAlerta");
    // The timer steps are called directly, so no event loop or waiting is needed.
    janela.TmrTarefaTimer();
    EXPECT_FALSE(alerta->isActive()) << "no tab: the poll does nothing";

    janela.AdicionarAba(modelo("Quina", 5));
    janela.TmrTarefaTimer();
    EXPECT_FALSE(alerta->isActive()) << "no tasks file";
    // With a tab but no tasks file the window's count is 0.
    EXPECT_EQ(janela.ContarTarefasLoteria(5), 0);

    enfileirar("megasena", "mega");
    janela.TmrTarefaTimer();
    // A Mega-Sena task does not start the blink for a Quina tab.
    EXPECT_FALSE(alerta->isActive()) << "tasks of another lottery";

    enfileirar("quina", "quina-1");
    enfileirar("quina", "quina-2");
    // Two quina tasks count under 5 and one megasena task under 1; any other id gives 0.
    EXPECT_EQ(janela.ContarTarefasLoteria(5), 2);
    EXPECT_EQ(janela.ContarTarefasLoteria(1), 1);
    for (const int foraDasLoterias : {0, 10, -1}) {
        SCOPED_TRACE(foraDasLoterias);
        EXPECT_EQ(janela.ContarTarefasLoteria(foraDasLoterias), 0);
    }
    janela.TmrTarefaTimer();
    EXPECT_TRUE(alerta->isActive());
    janela.TmrAlertaTimer();
    EXPECT_EQ(janela.ImagemBotaoTarefas(), ImagemTarefas::tarefa_24_alerta);
    janela.TmrTarefaTimer();
    // A poll while the blink runs neither restarts it nor resets the picture.
    EXPECT_EQ(janela.ImagemBotaoTarefas(), ImagemTarefas::tarefa_24_alerta)
        << "the poll leaves a running blink alone";

    // With the file gone, the poll stops the blink and puts back the plain picture.
    fs::remove(arquivoTarefas());
    janela.TmrTarefaTimer();
    EXPECT_FALSE(alerta->isActive());
    EXPECT_EQ(janela.ImagemBotaoTarefas(), ImagemTarefas::tarefa_24);
}

TEST_F(MainWindow, ChangingTabsCountsTheNewTabsLottery) {
    enfileirar("quina", "quina-1");
    TVRMPrintApp janela(settings(), nullptr, presenter);
    QTimer* alerta = timer(janela, "TmrAlerta");
    janela.AdicionarAba(modelo("Quina", 5));
    // Adding or removing a tab recounts the now-active tab's lottery at once, without waiting for
    // the poll.
    EXPECT_TRUE(alerta->isActive());
    janela.AdicionarAba(modelo("Mega", 1));
    EXPECT_FALSE(alerta->isActive());
    janela.RemoverAba(1);
    EXPECT_TRUE(alerta->isActive());
    janela.RemoverAba(0);
    EXPECT_FALSE(alerta->isActive()) << "the last tab closed stops the blink";
}

TEST_F(MainWindow, TheTasksCommandSaysWhenTheLotteryHasNone) {
    enfileirar("megasena", "mega");
    TVRMPrintApp janela(settings(), nullptr, presenter);
    janela.AdicionarAba(modelo("Quina", 5, {"1"}));
    // The answer is queued before the command, which shows its message synchronously.
    presenter.answerNext(DialogButton::Ok);
    janela.TarefasVRM();
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().caption, "Tarefas");
    EXPECT_EQ(presenter.requests().front().title, "Tarefas VRM");
    EXPECT_EQ(presenter.requests().front().message, "Não existem tarefas de impressão");
}

TEST_F(MainWindow, AQueuedTaskPrintedToPdfIsRemovedWithItsBetFile) {
    const fs::path primeira = enfileirar("megasena", "primeira");
    const fs::path segunda = enfileirar("megasena", "segunda");
    // The tasks window is replaced to answer with the second queued task.
    TVRMPrintApp janela(escolhendo(TarefaEscolhida{segunda.string(), 1}), nullptr, presenter);
    abrirMegaSena(janela);
    janela.AtualizarAcoes();
    ASSERT_TRUE(janela.ActTarefasVRM->isEnabled());

    const fs::path pdf = pasta.path() / "tarefa.pdf";
    QString carregado;
    bool imprimiu = false;
    // Registered before the trigger, because the print dialog is modal and blocks the trigger
    // until it closes.
    actOnModalThenReject<TFormImprimir>([&](TFormImprimir& dialogo) {
        carregado = jogosDoDialogo(dialogo);
        imprimiu = imprimirEmPdf(dialogo, pdf, true);
    });
    janela.ActTarefasVRM->trigger();
    ASSERT_TRUE(imprimiu);

    // The three bets show as three lines joined by two newlines.
    EXPECT_EQ(carregado.count('\n'), 2) << "the task's three bets, loaded by the dialog itself";
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(segunda)) << "the printed task's bet file goes with it";
    EXPECT_TRUE(fs::exists(primeira));
    EXPECT_EQ(tarefasMegaSena(), (std::vector<TPairDescArquivo>{{"primeira", primeira.string()}}));
    // A successful task print shows no message.
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(MainWindow, ACancelledPrintRemovesNoTask) {
    const fs::path tarefa = enfileirar("megasena", "tarefa");
    const std::string antes = testing_support::readFile(arquivoTarefas());
    TVRMPrintApp janela(escolhendo(TarefaEscolhida{tarefa.string(), 0}), nullptr, presenter);
    abrirMegaSena(janela);

    const fs::path pdf = pasta.path() / "tarefa.pdf";
    bool cancelou = false;
    actOnModalThenReject<TFormImprimir>([&](TFormImprimir& dialogo) {
        jogosDoDialogo(dialogo);
        cancelou = imprimirEmPdf(dialogo, pdf, false);
    });
    janela.TarefasVRM();
    ASSERT_TRUE(cancelou);

    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(fs::exists(tarefa));
    // A cancelled print writes no PDF and leaves tasks.json unchanged.
    EXPECT_EQ(testing_support::readFile(arquivoTarefas()), antes);
}

TEST_F(MainWindow, ATaskRefusedByTheBlockCheckIsNotPrintedLater) {
    const fs::path tarefa = enfileirar("megasena", "tarefa");
    TVRMPrintApp janela(escolhendo(TarefaEscolhida{tarefa.string(), 0}), nullptr, presenter);
    // The opened template loses its control marks, so the task command stops at the missing-blocks
    // warning.
    tirarMarcasDeControle(abrirMegaSena(janela));
    presenter.answerNext(DialogButton::Ok);
    janela.TarefasVRM();
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().caption, "Blocos Faltantes");

    // A complete template printed next opens the dialog without the task.
    abrirMegaSena(janela);
    bool abriu = false;
    QString carregado;
    actOnModalThenReject<TFormImprimir>([&](TFormImprimir& dialogo) {
        abriu = true;
        carregado = jogosDoDialogo(dialogo);
    });
    janela.ImprimirJogos();
    EXPECT_TRUE(abriu);
    // The print dialog opens with no bets: the refused task's choice did not carry over to this
    // print.
    EXPECT_TRUE(carregado.isEmpty()) << carregado.toStdString();
    EXPECT_TRUE(fs::exists(tarefa));
    EXPECT_EQ(tarefasMegaSena().size(), 1u);
}

TEST_F(MainWindow, TheTaskChosenInTheTasksWindowGoesToThePrintDialog) {
    enfileirar("megasena", "primeira");
    const fs::path segunda = enfileirar("megasena", "segunda");
    TVRMPrintApp janela(settings(), nullptr, presenter);
    abrirMegaSena(janela);

    QString tarefaDoDialogo;
    actOnModalThenReject<TFormTarefas>([&](TFormTarefas& tarefas) {
        auto* lista = child<QTreeWidget>(tarefas, "RzLvTarefas");
        // Picks the second entry under the first group, which the final check shows is the second
        // queued task.
        lista->setCurrentItem(lista->topLevelItem(0)->child(1));
        // Registered before OK is clicked, so the handler catches the print dialog that the tasks
        // window's answer opens.
        actOnModalThenReject<TFormImprimir>(
            [&](TFormImprimir& dialogo) { tarefaDoDialogo = dialogo.ArquivoTarefa; });
        QTest::mouseClick(child<QPushButton>(tarefas, "BtnOK"), Qt::LeftButton);
    });
    janela.TarefasVRM();
    EXPECT_EQ(tarefaDoDialogo.toStdString(), segunda.string());
    // The print dialog is rejected without printing, so both tasks stay queued.
    EXPECT_EQ(tarefasMegaSena().size(), 2u) << "a print dialog closed unprinted removes nothing";
}

TEST_F(MainWindow, ClosingAsksOnceWhenAnyTabIsModified) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    // Shown, so that close() goes through the close event and isVisible reports its effect.
    janela.show();
    janela.AdicionarAba(modelo("A", 5))->Modelo().SetModificado(true);
    // The question does not depend on the active tab: the modified template is in the other tab.
    janela.AdicionarAba(modelo("B", 5));  // the active tab is not modified

    presenter.answerNext(DialogButton::No);
    // "No" refuses the close and keeps the window, its tabs and the poll timer.
    EXPECT_FALSE(janela.close());
    ASSERT_EQ(presenter.requests().size(), 1u);
    const shared::DialogRequest& pergunta = presenter.requests().front();
    EXPECT_EQ(pergunta.caption, "Confirmação");
    EXPECT_EQ(pergunta.title, "Sair");
    EXPECT_EQ(pergunta.message,
              "Existem templates modificados. Deseja sair sem salvar as alterações?");
    EXPECT_EQ(pergunta.buttons, (std::vector<DialogButton>{DialogButton::Yes, DialogButton::No}));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.QuantidadeAbas(), 2);
    EXPECT_TRUE(timer(janela, "TmrTarefa")->isActive());

    presenter.answerNext(DialogButton::Yes);
    // "Yes" closes after exactly one more question.
    EXPECT_TRUE(janela.close());
    EXPECT_EQ(presenter.requests().size(), 2u);
}

TEST_F(MainWindow, ClosingWithoutModifiedTemplatesOrForTheUpdaterAsksNothing) {
    TVRMPrintApp janela(settings(), nullptr, presenter);
    janela.show();
    janela.AdicionarAba(modelo("A", 5));
    EXPECT_TRUE(janela.close());

    TVRMPrintApp atualizando(settings(), nullptr, presenter);
    atualizando.show();
    atualizando.AdicionarAba(modelo("A", 5))->Modelo().SetModificado(true);
    // Terminar hides the window without asking, even with a modified template.
    atualizando.Terminar();
    EXPECT_FALSE(atualizando.isVisible());
    EXPECT_TRUE(presenter.requests().empty());
}

}  // namespace
}  // namespace print
