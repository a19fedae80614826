// The main window's template commands on real tabs, offscreen: new, save and
// save as with the extension rule, open and load, header edit, slip size,
// and closing with its questions, including a save that fails.
#include "print/ui/editor/comandos_template.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>

#include "editor_test_support.h"
#include "print/core/template_file.h"
#include "print/ui/editor/form_carregar.h"
#include "print/ui/editor/form_lote.h"
#include "print/ui/editor/form_projeto.h"
#include "print/ui/editor/form_visualizacao.h"
#include "print/ui/editor/form_wizard_novo_projeto.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using print_test::ScriptedDialogs;
using shared::DialogButton;

// Each test gets a temporary folder, a scripted presenter, scripted dialogs and a window whose tab
// widget holds the templates. Members are built in declaration order, so comandos is declared
// last: janela and presenter exist before it is built and outlive it.
class CommandsTest : public testing::Test {
protected:
    // The program catalogue is installed once for the whole suite, not once per test.
    static void SetUpTestSuite() { print_test::installProgramCatalogue(); }

    // Runs "Novo" with the wizard filled in; `loteria` is the list entry.
    void novo(const char* nome, const char* loteria = "Mega-Sena") {
        // Queues a handler for the next wizard shown. It fills name, version, lottery and slip
        // size, then presses OK. The handler runs inside CriarNovoTemplate below.
        dialogs.next<TFormWizardNovoProjeto>([=](TFormWizardNovoProjeto& wizard) {
            EXPECT_EQ(wizard.windowTitle(), "Novo Template");
            wizard.RzEditNomeTemplate->setText(nome);
            wizard.RzEditVersaoTemplate->setText("1");
            wizard.RzImgCbxLoteria->setCurrentIndex(wizard.RzImgCbxLoteria->findText(loteria));
            wizard.RzSpnEdtVolanteAltura->setValue(190);
            wizard.RzSpnEdtVolanteLargura->setValue(82);
            return ScriptedDialogs::pressOk(wizard);
        });
        comandos->CriarNovoTemplate(true);
    }

    void answerFile(const fs::path& file) {
        // Queues an accepted answer holding this path for the next file dialog.
        presenter.answerNextFile({true, QString::fromStdString(file.string()), 0});
    }

    TFormProjeto* ativo() { return comandos->ObterProjetoAtivo(); }
    QString caption(int index) const { return tabs.tabText(index); }
    QString lastMessage() const {
        // Returns the message of the most recent dialog, or an empty string when none was shown.
        return presenter.requests().empty() ? QString() : presenter.requests().back().message;
    }

    testing_support::TemporaryFolder folder;
    testing_support::ScriptedPresenter presenter;
    ScriptedDialogs dialogs;
    print_test::TestWindow janela;
    QTabWidget& tabs = janela.tabs;
    std::unique_ptr<TComandosTemplate> comandos =
        std::make_unique<TComandosTemplate>(janela, presenter);
};

// A rejected wizard adds no tab. An accepted one adds a tab captioned "name - version - [lottery]"
// with a trailing " *" while it is unsaved. The slip size 190 x 82 reaches the window's panel, and
// the new template has no file yet.
TEST_F(CommandsTest, NewTemplateBuildsAModifiedTabUnlessTheWizardIsCancelled) {
    dialogs.next<TFormWizardNovoProjeto>(
        [](TFormWizardNovoProjeto&) { return static_cast<int>(QDialog::Rejected); });
    comandos->CriarNovoTemplate(true);
    EXPECT_EQ(tabs.count(), 0);

    novo("Meu");
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(caption(0), "Meu - 1 - [Mega-Sena] *");
    EXPECT_EQ(janela.painel, std::pair(TMedida{190}, TMedida{82}));
    ASSERT_NE(ativo(), nullptr);
    EXPECT_TRUE(ativo()->Modificado());
    EXPECT_TRUE(comandos->SalvarHabilitado());
    EXPECT_EQ(ativo()->Modelo().FComponentes().size(), 3U);
    EXPECT_EQ(ativo()->Modelo().Arquivo, "");
}

// A path with no extension gets .tivrm, and any other extension is replaced. .tivrm in any letter
// case is kept. A dot in a folder name is ignored, and only the last extension is replaced, so
// "meu.v2.json" becomes "meu.v2.tivrm".
TEST(TemplateExtension, AddedReplacedOrKeptAsTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"/t/meu", "/t/meu.tivrm"},       {"/t/meu.txt", "/t/meu.tivrm"},
        {"/t/meu.TIVRM", "/t/meu.TIVRM"}, {"/t/meu.tivrm", "/t/meu.tivrm"},
        {"/t.v2/meu", "/t.v2/meu.tivrm"}, {"/t/meu.v2.json", "/t/meu.v2.tivrm"}};
    for (const auto& [typed, saved] : cases) EXPECT_EQ(ComExtensaoTemplate(typed), saved) << typed;
}

TEST_F(CommandsTest, SaveOfANewTemplateAsksForANameAndReopensTheSame) {
    novo("Meu");
    ativo()->SelecionarComponentes({0, 2});
    ativo()->ActCompIncluir->trigger();
    answerFile(folder.path() / "meu");
    ASSERT_TRUE(comandos->Salvar());
    ASSERT_EQ(presenter.fileRequests().size(), 1U);
    const shared::FileDialogRequest& request = presenter.fileRequests()[0];
    EXPECT_EQ(request.mode, shared::FileDialogMode::Save);
    EXPECT_EQ(request.types.at(0).name, "Template Impressão VRM (*.tivrm)");
    EXPECT_TRUE(request.confirmOverwrite);
    const fs::path file = folder.path() / "meu.tivrm";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(caption(0), "Meu - 1 - [Mega-Sena] | meu.tivrm");
    EXPECT_FALSE(ativo()->Modificado());
    EXPECT_EQ(ativo()->Modelo().Arquivo, file.string());
    const std::vector<TLinhaParametro> rows = ativo()->Modelo().Parametros();

    // Closing the saved tab and opening the file again must give back the same parameter rows and
    // an unmodified tab.
    ASSERT_TRUE(comandos->FecharAba());
    answerFile(file);
    comandos->Abrir();
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(caption(0), "Meu - 1 - [Mega-Sena] | meu.tivrm");
    EXPECT_FALSE(ativo()->Modificado());
    EXPECT_EQ(ativo()->Modelo().Parametros(), rows);
    EXPECT_EQ(ativo()->RzLvParametros->topLevelItemCount(), 2);
}

// Tab 1 is current when the file held by tab 0 is opened. No new tab appears; an information
// message is shown and tab 0 becomes current. The Ok queued above answers that message.
TEST_F(CommandsTest, OpeningAnOpenFileActivatesItsTab) {
    novo("Meu");
    answerFile(folder.path() / "a.tivrm");
    ASSERT_TRUE(comandos->SalvarComo());
    novo("Outro");
    ASSERT_EQ(tabs.currentIndex(), 1);
    presenter.answerNext(DialogButton::Ok);
    answerFile(folder.path() / "a.tivrm");
    comandos->Abrir();
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(presenter.requests().back().caption, "Arquivo já aberto");
    EXPECT_EQ(lastMessage(), "O arquivo já está aberto em uma aba.");
}

// Save As from the second tab onto the first tab's file is refused. The file's bytes stay
// unchanged, and the second tab stays modified with no file.
TEST_F(CommandsTest, SaveAsOntoAnotherTabsFileIsRefused) {
    novo("Primeiro");
    answerFile(folder.path() / "a.tivrm");
    ASSERT_TRUE(comandos->SalvarComo());
    const std::string written = testing_support::readFile(folder.path() / "a.tivrm");
    novo("Segundo");
    presenter.answerNext(DialogButton::Ok);
    answerFile(folder.path() / "a.tivrm");
    EXPECT_FALSE(comandos->SalvarComo());
    EXPECT_EQ(lastMessage(), "O arquivo já está aberto em outra aba.");
    EXPECT_EQ(tabs.currentIndex(), 0) << "the tab holding the file is shown";
    EXPECT_EQ(testing_support::readFile(folder.path() / "a.tivrm"), written);
    EXPECT_TRUE(comandos->ObterProjetoDaAba(1)->Modificado());
    EXPECT_EQ(comandos->ObterProjetoDaAba(1)->Modelo().Arquivo, "");

    // Onto its own file it is allowed.
    answerFile(folder.path() / "a.tivrm");
    EXPECT_TRUE(comandos->SalvarComo());
}

// The file sits in a folder that does not exist, so writing fails. Salvar returns false, shows one
// error naming the path, and the template keeps its modified mark.
TEST_F(CommandsTest, FailedSaveShowsTheErrorAndKeepsTheTemplateModified) {
    novo("Meu");
    ativo()->Modelo().Arquivo = (folder.path() / "sumida" / "meu.tivrm").string();
    presenter.answerNext(DialogButton::Ok);
    EXPECT_FALSE(comandos->Salvar());
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].icon, shared::DialogIcon::Error);
    EXPECT_EQ(presenter.requests()[0].title, "Erro ao salvar o template");
    EXPECT_TRUE(lastMessage().contains("sumida")) << lastMessage().toStdString();
    EXPECT_TRUE(ativo()->Modificado());
    EXPECT_TRUE(caption(0).endsWith(" *"));
}

TEST_F(CommandsTest, ClosingAModifiedTabAsksAndClosesOnlyWhenItsChangesAreSafe) {
    struct Case {
        const char* name;
        DialogButton answer;
        const char* file;  // the template's file; "" for a new one
        bool saveDialogAccepted;
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {"cancel", DialogButton::Cancel, "t.tivrm", false, false, false},
        {"no", DialogButton::No, "t.tivrm", false, true, false},
        {"yes", DialogButton::Yes, "t.tivrm", false, true, true},
        {"yes, save fails", DialogButton::Yes, "sumida/t.tivrm", false, false, false},
        {"yes, save dialog cancelled", DialogButton::Yes, "", false, false, false},
        {"yes, named in the save dialog", DialogButton::Yes, "", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.clear();
        // Answering Yes to the single close-all question clears any tab a previous case left open.
        if (tabs.count() > 0) presenter.answerNext(DialogButton::Yes);
        comandos->FecharTodos();
        presenter.clear();
        // The file is removed so that `written` reflects only this case.
        fs::remove(folder.path() / "t.tivrm");
        novo("Meu");
        if (*c.file != '\0') ativo()->Modelo().Arquivo = (folder.path() / c.file).string();
        presenter.answerNext(c.answer);
        // This Ok is consumed only when a save fails. Otherwise it stays unused until the next
        // presenter.clear().
        presenter.answerNext(DialogButton::Ok);  // the failed save's error, if any
        // Only a template with no file reaches the save dialog. Whether it is accepted decides
        // whether the tab closes and the file is written.
        if (*c.file == '\0')
            presenter.answerNextFile({c.saveDialogAccepted,
                                      QString::fromStdString((folder.path() / "t.tivrm").string()),
                                      0});
        EXPECT_EQ(comandos->FecharAba(), c.closes);
        ASSERT_FALSE(presenter.requests().empty());
        // The save question is always the first request, even when a save error follows it.
        const shared::DialogRequest& question = presenter.requests()[0];
        EXPECT_EQ(question.caption, "Confirmação");
        EXPECT_EQ(question.title, "Template");
        EXPECT_EQ(question.message,
                  "O template \"Meu - 1 - [Mega-Sena] *\" foi modificado. Deseja salvar as "
                  "alterações?");
        EXPECT_EQ(question.buttons, (std::vector<DialogButton>{DialogButton::Yes, DialogButton::No,
                                                               DialogButton::Cancel}));
        EXPECT_EQ(tabs.count(), c.closes ? 0 : 1);
        EXPECT_EQ(fs::exists(folder.path() / "t.tivrm"), c.written);
    }
}

// Unmodified tabs close without any question. Closing the first of Um, Dois, Tres leaves Dois at
// index 0. Then, of Dois, Tres, Quatro, closing index 2 makes the left neighbour, index 1,
// current. Closing every tab clears the window's panel size.
TEST_F(CommandsTest, ClosingPicksTheNeighbourTab) {
    for (const char* nome : {"Um", "Dois", "Tres"}) {
        novo(nome);
        ativo()->SetModificado(false);
    }
    tabs.setCurrentIndex(0);
    ASSERT_TRUE(comandos->FecharAba());
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_TRUE(caption(0).startsWith("Dois"));
    novo("Quatro");
    ativo()->SetModificado(false);
    tabs.setCurrentIndex(2);
    ASSERT_TRUE(comandos->FecharAba());
    EXPECT_EQ(tabs.currentIndex(), 1);
    ASSERT_TRUE(comandos->FecharAba());
    ASSERT_TRUE(comandos->FecharAba());
    EXPECT_EQ(tabs.count(), 0);
    EXPECT_EQ(janela.painel, std::nullopt);
    EXPECT_TRUE(presenter.requests().empty()) << "nothing was modified";
}

TEST_F(CommandsTest, CloseAllAsksOnceWhenSomethingIsModified) {
    novo("Um");
    novo("Dois");
    presenter.answerNext(DialogButton::No);
    comandos->FecharTodos();
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(presenter.requests().back().title, "Fechar todos");
    presenter.answerNext(DialogButton::Yes);
    comandos->FecharTodos();
    EXPECT_EQ(tabs.count(), 0);
}

// The files fail in different ways: not JSON, no template object, no version, and a null footer.
// Each import returns false, adds no tab and shows exactly one error with a non-empty reason.
TEST_F(CommandsTest, FileThatIsNotATemplateShowsWhyAndOpensNoTab) {
    const std::pair<const char*, const char*> files[] = {
        {"texto.tivrm", "isto não é JSON"},
        {"sem-template.tivrm", "{\"versao_id\":8}"},
        {"sem-versao.tivrm", "{\"template\":{\"nome\":\"a\",\"id_loteria\":1,\"loteria\":\"M\"}}"},
        {"rodape-nulo.tivrm",
         "{\"template\":{\"nome\":\"a\",\"versao\":\"1\",\"id_loteria\":1,\"loteria\":\"M\","
         "\"rodape\":null}}"}};
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        presenter.clear();
        testing_support::writeFile(folder.path() / name, content);
        presenter.answerNext(DialogButton::Ok);
        EXPECT_FALSE(comandos->ImportarNovoTemplate((folder.path() / name).string()));
        EXPECT_EQ(tabs.count(), 0);
        ASSERT_EQ(presenter.requests().size(), 1U);
        EXPECT_EQ(presenter.requests()[0].caption, "Erro");
        EXPECT_EQ(presenter.requests()[0].title, "Erro ao importar template");
        EXPECT_FALSE(lastMessage().isEmpty());
    }
}

TEST_F(CommandsTest, LoadOpensTheTemplatePickedFromTheProgramsFolder) {
    // The templates folder is looked up beside the running executable, found through
    // /proc/self/exe, so this test needs Linux.
    const fs::path templates = fs::read_symlink("/proc/self/exe").parent_path() / "templates";
    fs::create_directories(templates);
    TTemplateArquivo modelo = print_test::templateHeader("Amostra");
    modelo.Versao = "2";
    modelo.Volante = TVolanteArquivo{190, 82, 3, 7};
    testing_support::writeFile(templates / "amostra.tivrm", EscreverTemplate(modelo));
    dialogs.next<TFormCarregar>([](TFormCarregar& list) {
        list.RzLvTemplates->topLevelItem(0)->child(0)->setSelected(true);
        return ScriptedDialogs::pressOk(list);
    });
    comandos->Carregar();
    // The folder is removed before the asserts, so a failing assert cannot leave it beside the
    // executable.
    fs::remove_all(templates);
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(caption(0), "Amostra - 2 - [Mega-Sena] | amostra.tivrm");
    EXPECT_EQ(ativo()->Modelo().ValoresTemplate.CotaInicial, 3);
    EXPECT_EQ(ativo()->Modelo().ValoresTemplate.CotaFinal, 7);
}

// All three Mega-Sena components are included, and the header is then edited to Quina. Quina has
// none of them, so every parameter is removed and a count is reported. Quina becomes lottery 5,
// the new height 180.5 reaches the panel and the width stays 82.
TEST_F(CommandsTest, HeaderEditOntoAnotherLotteryRemovesTheMarksItLacks) {
    novo("Meu");
    ativo()->ActCompSelecionarTudo->trigger();
    ativo()->ActCompIncluir->trigger();
    ASSERT_EQ(ativo()->Modelo().Parametros().size(), 3U);
    dialogs.next<TFormWizardNovoProjeto>([](TFormWizardNovoProjeto& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Editar Informações");
        EXPECT_EQ(wizard.RzEditNomeTemplate->text(), "Meu");
        EXPECT_EQ(wizard.RzImgCbxLoteria->currentText(), "Mega-Sena");
        wizard.RzImgCbxLoteria->setCurrentIndex(wizard.RzImgCbxLoteria->findText("Quina"));
        wizard.RzSpnEdtVolanteAltura->setValue(180.5);
        return ScriptedDialogs::pressOk(wizard);
    });
    presenter.answerNext(DialogButton::Ok);  // Quina has no components
    presenter.answerNext(DialogButton::Ok);
    comandos->EditarInformacoes();
    EXPECT_EQ(ativo()->Modelo().Parametros().size(), 0U);
    EXPECT_EQ(ativo()->Modelo().LoteriaID, 5);
    EXPECT_EQ(caption(0), "Meu - 1 - [Quina] *");
    EXPECT_EQ(janela.painel, std::pair(TMedida{180.5L}, TMedida{82}));
    EXPECT_EQ(presenter.requests().back().title, "Parâmetros removidos");
    EXPECT_EQ(lastMessage(),
              "3 parâmetro(s) foram removidos pois não existem mais nos componentes da loteria.");
}

// The template is saved first, so the modified mark starts cleared and only an accepted height can
// set it.
TEST_F(CommandsTest, SlipHeightMustBeAboveZero) {
    novo("Meu");
    answerFile(folder.path() / "a.tivrm");
    ASSERT_TRUE(comandos->SalvarComo());
    // Queues a handler that types the value into the size dialog and presses OK, then runs the
    // height command.
    const auto altura = [this](double valor) {
        dialogs.next<TFormLote>([valor](TFormLote& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Volante Tamanho");
            EXPECT_EQ(dialog.LblInfo->text(), "Altura");
            dialog.RzSpnEdtValor->setValue(valor);
            return ScriptedDialogs::pressOk(dialog);
        });
        comandos->AlterarAltura();
    };
    presenter.answerNext(DialogButton::Ok);
    // Zero is rejected with a warning and changes nothing: the height stays 190 and the tab is not
    // modified.
    altura(0);
    EXPECT_EQ(presenter.requests().back().caption, "Altura");
    EXPECT_EQ(presenter.requests().back().title, "Tamanho Volante");
    EXPECT_EQ(lastMessage(), "A altura deve ser maior que zero.");
    EXPECT_FALSE(ativo()->Modificado());
    EXPECT_EQ(ativo()->Modelo().ValoresTemplate.Altura, 190);

    // Any height above zero is accepted, even 0.3. It reaches the panel and adds " *" after the
    // file name in the caption.
    altura(0.3);
    EXPECT_DOUBLE_EQ(static_cast<double>(ativo()->Modelo().ValoresTemplate.Altura), 0.3);
    EXPECT_EQ(janela.painel, std::pair(TMedida{0.3L}, TMedida{82}));
    EXPECT_TRUE(ativo()->Modificado());
    EXPECT_EQ(caption(0), "Meu - 1 - [Mega-Sena] | a.tivrm *");
}

TEST_F(CommandsTest, PreviewShowsTheActiveTemplate) {
    novo("Meu");
    // The preview must be bound to the active tab. Its drawing area is expected to be 312x720 once
    // shown.
    dialogs.next<TFormVisualizacao>([this](TFormVisualizacao& preview) {
        EXPECT_EQ(preview.FormProjeto, ativo());
        preview.show();
        EXPECT_EQ(preview.PbVisualizacao->size(), QSize(312, 720));
        return static_cast<int>(QDialog::Accepted);
    });
    comandos->Visualizar();
    // allAnswered confirms the preview was really opened and its handler consumed.
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace print
