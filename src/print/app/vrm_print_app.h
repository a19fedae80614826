#pragma once

// TVRMPrintApp: the print manager's main window. One tab per open template,
// the toolbar, the menus and the status bar around them; it prints the
// active template's bets through the print dialog, prints the tasks that
// the host program queues in tasks.json, and polls that file every second
// to blink the tasks button while the active lottery has tasks waiting.

#include <QIcon>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "print/app/task_print_flow.h"
#include "print/app/template_tab.h"
#include "print/core/main_form.h"
#include "print/core/sqlite_helper.h"
#include "print/core/template_model.h"
#include "print/core/wait_options.h"
#include "print/ui/help_commands.h"
#include "shared/ui/custom_message_dialog.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace print {

class TVRMPrintApp;

// Shows the tasks of a catalogue lottery id and returns the one the user
// chose; none when the user chose none.
using EscolherTarefa = std::function<std::optional<TarefaEscolhida>(int LoteriaID, QWidget* pai)>;

// The "Tarefas VRM" window, shown modally over `pai`.
std::optional<TarefaEscolhida> EscolherTarefaNaJanela(int LoteriaID, QWidget* pai);

// Where the window finds its catalogue, and the pieces that others may
// replace. An empty path is the catalogue in db/ beside the program.
struct VRMPrintSettings {
    std::string caminhoCatalogo;
    // Makes the widget of a template tab; the program gives the template
    // editor. Without one the tabs show nothing.
    CriarVistaTemplate criarVista;
    // Connects the template commands to the window's actions and menus; the
    // program gives the editor's. Without them the template actions do nothing.
    std::function<void(TVRMPrintApp&)> ligarComandosTemplate;
    // The tasks window.
    EscolherTarefa escolherTarefa = EscolherTarefaNaJanela;
    // The help menu's addresses, the updater and the program's end; the
    // question about modified templates is the window's own.
    HelpSettings ajuda = defaultHelpSettings();
};

// The two pictures of the tasks button; the blink alternates them.
enum class ImagemTarefas { tarefa_24, tarefa_24_alerta };

class TVRMPrintApp : public QMainWindow, public IMainForm {
    Q_OBJECT
public:
    explicit TVRMPrintApp(VRMPrintSettings settings = {}, QWidget* parent = nullptr,
                          shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TVRMPrintApp() override;

    // IMainForm.
    void AtualizarTituloAba(QWidget* Aba, const std::string& Nome, const std::string& Versao,
                            const std::string& Loteria, bool Modificado,
                            const std::string& NomeArquivo) override;
    std::string MarcarAbaModificada(bool Salvo, const std::string& NomeArquivo) override;
    TWaitMessageOptions ObterOpcoesEspera() override;

    // Tabs. A new tab takes the template's model, is placed last and becomes
    // the active one; its caption comes from the model's header and file.
    AbaTemplate* AdicionarAba(std::unique_ptr<TemplateModel> modelo);
    // Releases the tab at `indice` with its template; after the last one the
    // work area shows the logo again and the blink stops.
    void RemoverAba(int indice);
    int QuantidadeAbas() const;
    AbaTemplate* AbaAtiva() const;
    AbaTemplate* AbaNoIndice(int Indice) const;
    // The template of the active tab, or of the tab at `Indice`; null when
    // there is none.
    TemplateModel* ObterProjetoAtivo() const;
    TemplateModel* ObterProjetoDaAba(int Indice) const;

    // The tasks that tasks.json holds for a catalogue lottery id (1 to 9; any
    // other id has none). Without the file the blink stops.
    int ContarTarefasLoteria(int LoteriaID);

    // The catalogue connection; null when it could not be opened.
    TSQLiteHelper* FSQLite() const { return FCatalogo.get(); }
    // tasks.json in the data folder; empty when that folder is unknown.
    const std::filesystem::path& ArquivoJSON() const { return FImpressao.ArquivoJSON(); }
    // The settings the window was made with (a template tab's view maker).
    const VRMPrintSettings& Settings() const { return settings_; }
    // The presenter every message of the window goes through.
    shared::MessagePresenter& Presenter() const { return Dialog.presenter(); }

    // Sets the slip-size pane from the active template (empty without one).
    void AtualizarPainelVolante();
    // The enable rules of the actions, evaluated whenever the program is idle.
    void AtualizarAcoes();

    // The timers' steps: the task poll (1 s) and the blink (500 ms).
    void TmrTarefaTimer();
    void TmrAlertaTimer();
    ImagemTarefas ImagemBotaoTarefas() const { return FImagemTarefas; }

    // Closes the window at once, without the question about modified
    // templates: the program ends because the updater takes over.
    void Terminar();

    // The commands of the printing menu.
    void ImprimirJogos();
    void TarefasVRM();

    // The help menu's update check, and the hand-over to the updater, which
    // asks first about modified templates and ends the program once the
    // updater runs.
    void VerificarAtualizacao();
    bool ExecutarAtualizador(const QString& ArquivoZip, const QString& Versao);

    // The menus and the actions, for the commands that others add.
    QMenu* MenuTemplate() const { return MnTemplate; }
    QMenu* MenuImpressao() const { return MnImpressao; }
    QMenu* MenuAjuda() const { return MnAjuda; }
    QMenu* MenuAlterarVolante() const { return PMAlterarVolante; }
    // The page control of the template tabs (its close button is the
    // template commands' business).
    QTabWidget* PaginasProjetos() const { return RzPgProjetos; }

    QAction* ActTemplateNovo = nullptr;
    QAction* ActTemplateAbrir = nullptr;
    QAction* ActTemplateCarregar = nullptr;
    QAction* ActTemplateSalvar = nullptr;
    QAction* ActTemplateSalvarComo = nullptr;
    QAction* ActTemplateEditar = nullptr;
    QAction* ActTemplateVisualizar = nullptr;
    QAction* ActTemplateFechar = nullptr;
    QAction* ActTemplateFecharTodos = nullptr;
    QAction* ActImprimirJogos = nullptr;
    QAction* ActTarefasVRM = nullptr;
    QAction* ActSobre = nullptr;
    QAction* ActSair = nullptr;
    QAction* ActAjuda = nullptr;
    QAction* ActAtualizar = nullptr;
    QAction* ActHistoria = nullptr;
    QAction* ActAlterarAltura = nullptr;
    QAction* ActAlterarLargura = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CriarAcoes();
    void CriarMenuTemplate();
    void CriarMenuImpressao();
    void CriarMenuAjuda();
    void CriarBarraFerramentas();
    void CriarBarraStatus();
    void CriarAreaTrabalho();
    void AbrirCatalogo();
    void RzPgProjetosChange();
    void DefinirImagemTarefas(ImagemTarefas imagem);
    void LigarAlerta(bool ligado);
    void PararAlerta();
    bool ProjetoComMarcas() const;
    bool AlgumModificado() const;
    // True when no tab is modified or the user lets the changes go.
    bool PodeDescartarModificados();
    bool AbrirDialogoImpressao(TemplateModel& projeto, const std::string& ArquivoTarefa);
    // Tells the user why "Imprimir Jogos" printed nothing or left its task.
    void MostrarDesfecho(const PrintCommandOutcome& desfecho);

    VRMPrintSettings settings_;
    shared::TCustomMessageDialog Dialog;
    TWaitMessageOptions OptionsWait;
    std::unique_ptr<TSQLiteHelper> FCatalogo;
    TaskPrintFlow FImpressao;
    THelpCommands* FAjuda = nullptr;
    ImagemTarefas FImagemTarefas = ImagemTarefas::tarefa_24;
    bool FTerminando = false;
    // The tasks picture and its alert form (the menu's picture stays).
    QIcon FIconesTarefas[2];

    QMenu* MnTemplate = nullptr;
    QMenu* MnImpressao = nullptr;
    QMenu* MnAjuda = nullptr;
    QMenu* PMSalvarOpcao = nullptr;
    QMenu* PMAlterarVolante = nullptr;
    QToolBar* RzTbBarraFerramentas = nullptr;
    QLabel* RzStPnTitulo = nullptr;
    QLabel* RzStPnVersao = nullptr;
    QLabel* RzCkStHora = nullptr;
    QLabel* RzStPnVolante = nullptr;
    QLabel* ImgLogo = nullptr;
    QTabWidget* RzPgProjetos = nullptr;
    QTimer* TmrTarefa = nullptr;
    QTimer* TmrAlerta = nullptr;
    QTimer* TmrRelogio = nullptr;
};

}  // namespace print
