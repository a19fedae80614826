/*
 * Builds and runs the print manager's main window: actions, menus, toolbar, status bar, and a work
 * area that shows a logo until the first template tab is added and again after the last tab is
 * removed. Each tab owns a TemplateModel. The window keeps the tab captions, the slip-size panel
 * and the enabled state of the actions in step with the active tab, and it polls the tasks file
 * each second to blink the tasks icon. Printing and task choice go through a TaskPrintFlow, whose
 * outcome the window shows in dialogs. Closing asks before discarding modified templates.
 */
#include "print/app/vrm_print_app.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "print/app/vrm_print_images.h"
#include "print/app/vrm_print_texts.h"
#include "print/app/window_captions.h"
#include "print/core/print_texts.h"
#include "print/core/task_manager.h"
#include "print/core/vrm_functions.h"
#include "print/ui/form_imprimir.h"
#include "print/ui/form_tarefas.h"

namespace print {
namespace {

using shared::TButtonType;
using shared::TMessageType;

// Intervals in milliseconds: the tasks file is polled each second, the alert icon toggles every
// half second, and the clock ticks each second.
constexpr int kIntervaloTarefa = 1000;
constexpr int kIntervaloAlerta = 500;
constexpr int kIntervaloRelogio = 1000;
constexpr int kLarguraJanela = 1075;
constexpr int kAlturaJanela = 611;
constexpr QSize kTamanhoBotao(80, 50);

QString q(const std::string& texto) {
    return QString::fromStdString(texto);
}

// A tab bar reads "&" as a mnemonic: captions are stored with it doubled.
QString legendaVisivel(const std::string& titulo) {
    // Example: a title "A&B" is stored on the tab as "A&&B" and shown as "A&B"; legendaDaAba
    // reverses this.
    return q(titulo).replace('&', "&&");
}

std::string legendaDaAba(const QTabWidget& abas, int indice) {
    return abas.tabText(indice).replace("&&", "&").toStdString();
}

std::string nomeDoArquivo(const std::string& caminho) {
    // Only the file-name part goes into a tab caption; an empty path gives an empty name.
    return caminho.empty() ? std::string() : std::filesystem::path(caminho).filename().string();
}

// Without a data folder there is no tasks file: the window counts no tasks.
std::filesystem::path caminhoDasTarefas() {
    const platform::Result<std::filesystem::path> caminho = ObterCaminhoTarefas();
    return caminho ? caminho.value() : std::filesystem::path();
}

TWaitMessageOptions opcoesEsperaDaJanela() {
    TWaitMessageOptions opcoes;
    opcoes.FontName = "Arial";
    opcoes.FontSize = 12;
    opcoes.FontColor = kCorBranca;
    opcoes.PanelColor = 0x00000000;
    opcoes.Width = 400;
    opcoes.Height = 100;
    opcoes.Opacity = 185;
    return opcoes;
}

QLabel* novoPainelStatus(const char* nome, int largura, Qt::Alignment alinhamento, QWidget* pai) {
    auto* painel = new QLabel(pai);
    painel->setObjectName(nome);
    painel->setFixedWidth(largura);
    painel->setAlignment(alinhamento | Qt::AlignVCenter);
    return painel;
}

QTimer* novoTimer(const char* nome, int intervalo, QObject* dono) {
    auto* timer = new QTimer(dono);
    timer->setObjectName(nome);
    timer->setInterval(intervalo);
    return timer;
}

}  // namespace

// Runs the tasks dialog modally for the lottery; a cancel gives none, otherwise the chosen file
// and its index.
std::optional<TarefaEscolhida> EscolherTarefaNaJanela(int LoteriaID, QWidget* pai) {
    TFormTarefas janela(pai);
    janela.SetLoteriaID(LoteriaID);
    if (janela.exec() != QDialog::Accepted) return std::nullopt;
    return TarefaEscolhida{janela.ArquivoSelecionado(), janela.IndexSelecionado()};
}

// FImpressao's tasks path is resolved once, while the window is built.
TVRMPrintApp::TVRMPrintApp(VRMPrintSettings settings, QWidget* parent,
                           shared::MessagePresenter& presenter)
    : QMainWindow(parent),
      settings_(std::move(settings)),
      Dialog(presenter),
      FImpressao(caminhoDasTarefas()) {
    setObjectName("VRMPrintApp");
    resize(kLarguraJanela, kAlturaJanela);
    setMinimumSize(kLarguraJanela, kAlturaJanela);
    setStyleSheet("QMainWindow { background: white; }");
    QFont fonte = font();
    fonte.setPixelSize(12);
    setFont(fonte);

    // The title is built from the product name and the program version, and it is also shown in
    // the status bar's title panel.
    const QString titulo = q(texts::fillText(app_texts::kTituloPrograma,
                                             {texts::kNomeProduto, app_texts::kVersaoPrograma}));
    setWindowTitle(titulo);
    CriarAcoes();
    CriarMenuTemplate();
    CriarMenuImpressao();
    CriarMenuAjuda();
    // The help commands ask through this hook before discarding templates, with the same question
    // that closing the window asks.
    settings_.ajuda.mayDiscardTemplates = [this] { return PodeDescartarModificados(); };
    // The templates were asked about before the hand-over: the program ends
    // without asking again.
    settings_.ajuda.endProgram = [this, encerrar = settings_.ajuda.endProgram] {
        FTerminando = true;
        if (encerrar) encerrar();
    };
    // Built after both hooks are set in settings_.ajuda.
    FAjuda = new THelpCommands(this, settings_.ajuda, Dialog.presenter());
    FAjuda->Ligar(ActAjuda, ActAtualizar, ActHistoria, ActSobre);
    CriarBarraFerramentas();
    CriarBarraStatus();
    CriarAreaTrabalho();
    RzStPnTitulo->setText(titulo);
    RzStPnVersao->setText(app_texts::kVersaoCompleta);
    OptionsWait = opcoesEsperaDaJanela();

    // On failure an error dialog is shown and FCatalogo stays null, which keeps printing and tasks
    // disabled.
    AbrirCatalogo();

    TmrTarefa = novoTimer("TmrTarefa", kIntervaloTarefa, this);
    connect(TmrTarefa, &QTimer::timeout, this, &TVRMPrintApp::TmrTarefaTimer);
    // Only the tasks poll and the clock start here; the alert timer starts when a lottery has
    // tasks.
    TmrTarefa->start();
    TmrAlerta = novoTimer("TmrAlerta", kIntervaloAlerta, this);
    connect(TmrAlerta, &QTimer::timeout, this, &TVRMPrintApp::TmrAlertaTimer);
    TmrRelogio = novoTimer("TmrRelogio", kIntervaloRelogio, this);
    const auto mostrarHora = [this] {
        RzCkStHora->setText(QLocale().toString(QTime::currentTime(), QLocale::LongFormat));
    };
    connect(TmrRelogio, &QTimer::timeout, this, mostrarHora);
    // Shown at once so the clock panel is not empty during the first second.
    mostrarHora();
    TmrRelogio->start();

    // The actions follow their rules whenever the program has nothing else to do.
    if (QAbstractEventDispatcher* eventos = QAbstractEventDispatcher::instance(thread()))
        connect(eventos, &QAbstractEventDispatcher::aboutToBlock, this,
                &TVRMPrintApp::AtualizarAcoes);
    // Connected last, when every action exists and the tab widget can be found by its object name.
    if (settings_.ligarComandosTemplate) settings_.ligarComandosTemplate(*this);
    // Sets the starting state: with no tabs, every template action except Novo, Abrir and
    // Carregar, and both printing actions, start disabled.
    AtualizarAcoes();
}

TVRMPrintApp::~TVRMPrintApp() {
    // The tabs' templates refer to this window: they go first.
    while (RzPgProjetos->count() > 0) {
        QWidget* aba = RzPgProjetos->widget(0);
        RzPgProjetos->removeTab(0);
        delete aba;
    }
}

void TVRMPrintApp::AbrirCatalogo() {
    platform::Result<std::unique_ptr<TSQLiteHelper>> aberto =
        settings_.caminhoCatalogo.empty() ? print::AbrirCatalogo()
                                          : TSQLiteHelper::Create(settings_.caminhoCatalogo);
    if (aberto) {
        FCatalogo = std::move(aberto.value());
        return;
    }
    Dialog.Show(TMessageType::mtError, TButtonType::btOK, texts::kLegendaErro,
                app_texts::kCatalogoIndisponivelTitulo,
                q(texts::fillText(app_texts::kCatalogoIndisponivel, {aberto.error().message})));
}

void TVRMPrintApp::CriarAcoes() {
    // Each action gets its icon from the current style, its caption, and an object name equal to
    // its member's name.
    const QStyle& estilo = *style();
    const auto acao = [this, &estilo](QAction*& destino, const char* nome, const char* legenda,
                                      Figura figura) {
        destino = new QAction(iconeFigura(figura, estilo), legenda, this);
        destino->setObjectName(nome);
    };
    acao(ActTemplateNovo, "ActTemplateNovo", app_texts::kNovo, Figura::NovoTemplate);
    acao(ActTemplateAbrir, "ActTemplateAbrir", app_texts::kAbrir, Figura::Abrir);
    acao(ActTemplateCarregar, "ActTemplateCarregar", app_texts::kCarregar, Figura::Carregar);
    acao(ActTemplateSalvar, "ActTemplateSalvar", app_texts::kSalvar, Figura::Salvar);
    acao(ActTemplateSalvarComo, "ActTemplateSalvarComo", app_texts::kSalvarComo,
         Figura::SalvarComo);
    acao(ActTemplateEditar, "ActTemplateEditar", app_texts::kEditarInformacoes,
         Figura::EditarTemplate);
    acao(ActTemplateVisualizar, "ActTemplateVisualizar", app_texts::kVisualizar,
         Figura::Visualizar);
    acao(ActTemplateFechar, "ActTemplateFechar", app_texts::kFechar, Figura::Fechar);
    acao(ActTemplateFecharTodos, "ActTemplateFecharTodos", app_texts::kFecharTodos,
         Figura::FecharTodos);
    acao(ActImprimirJogos, "ActImprimirJogos", app_texts::kImprimirJogos, Figura::Imprimir);
    // The toolbar shows this shorter text under the print icon, while the menu keeps the full
    // caption.
    ActImprimirJogos->setIconText(app_texts::kImprimir);
    acao(ActTarefasVRM, "ActTarefasVRM", app_texts::kTarefasVRM, Figura::Tarefa);
    acao(ActSobre, "ActSobre", app_texts::kSobre, Figura::Sobre);
    acao(ActSair, "ActSair", app_texts::kSair, Figura::Sair);
    acao(ActAjuda, "ActAjuda", app_texts::kAjuda, Figura::Ajuda);
    acao(ActAtualizar, "ActAtualizar", app_texts::kAtualizar, Figura::Atualizar);
    acao(ActHistoria, "ActHistoria", app_texts::kHistoria, Figura::Historia);
    acao(ActAlterarAltura, "ActAlterarAltura", app_texts::kAlterarAltura, Figura::Altura);
    acao(ActAlterarLargura, "ActAlterarLargura", app_texts::kAlterarLargura, Figura::Largura);

    // Index 0 holds the plain tasks icon and index 1 the alert variant; DefinirImagemTarefas picks
    // between them.
    FIconesTarefas[0] = ActTarefasVRM->icon();
    FIconesTarefas[1] = iconeFigura(Figura::Tarefa, estilo, Figura::TarefaAlerta);

    connect(ActImprimirJogos, &QAction::triggered, this, &TVRMPrintApp::ImprimirJogos);
    connect(ActTarefasVRM, &QAction::triggered, this, &TVRMPrintApp::TarefasVRM);
    // Sair only asks the window to close, so closeEvent still checks for unsaved templates.
    connect(ActSair, &QAction::triggered, this, &QWidget::close);
}

void TVRMPrintApp::CriarMenuTemplate() {
    menuBar()->setObjectName("MnPrincipal");
    MnTemplate = menuBar()->addMenu(app_texts::kMenuTemplate);
    MnTemplate->setObjectName("MnTemplate");
    MnTemplate->addActions({ActTemplateNovo, ActTemplateAbrir, ActTemplateCarregar,
                            ActTemplateSalvar, ActTemplateSalvarComo, ActTemplateEditar,
                            ActTemplateVisualizar, ActTemplateFechar, ActTemplateFecharTodos});
    MnTemplate->addSeparator();
    MnTemplate->addAction(ActSair);
}

void TVRMPrintApp::CriarMenuImpressao() {
    MnImpressao = menuBar()->addMenu(app_texts::kMenuImpressao);
    MnImpressao->setObjectName("MnImpressao");
    MnImpressao->addActions({ActImprimirJogos, ActTarefasVRM});
}

void TVRMPrintApp::CriarMenuAjuda() {
    MnAjuda = menuBar()->addMenu(app_texts::kMenuAjuda);
    MnAjuda->setObjectName("MnAjuda");
    MnAjuda->addAction(ActAjuda);
    MnAjuda->addSeparator();
    MnAjuda->addAction(ActAtualizar);
    MnAjuda->addSeparator();
    MnAjuda->addActions({ActHistoria, ActSobre});
}

void TVRMPrintApp::CriarBarraFerramentas() {
    RzTbBarraFerramentas = addToolBar(texts::kNomeProduto);
    RzTbBarraFerramentas->setObjectName("RzTbBarraFerramentas");
    RzTbBarraFerramentas->setMovable(false);
    RzTbBarraFerramentas->setFixedHeight(59);
    RzTbBarraFerramentas->setIconSize(QSize(24, 24));
    RzTbBarraFerramentas->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    RzTbBarraFerramentas->addActions({ActTemplateNovo, ActTemplateCarregar});

    // On the toolbar, Salvar is a drop-down button that offers Salvar and Salvar Como, not a plain
    // action.
    PMSalvarOpcao = new QMenu(this);
    PMSalvarOpcao->setObjectName("PMSalvarOpcao");
    PMSalvarOpcao->addActions({ActTemplateSalvar, ActTemplateSalvarComo});
    auto* salvar = new QToolButton(RzTbBarraFerramentas);
    salvar->setObjectName("RzTbBtnSalvar");
    salvar->setText(app_texts::kSalvar);
    salvar->setIcon(iconeFigura(Figura::Salvar, *style()));
    salvar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    salvar->setPopupMode(QToolButton::InstantPopup);
    salvar->setMenu(PMSalvarOpcao);
    RzTbBarraFerramentas->addWidget(salvar);

    RzTbBarraFerramentas->addActions({ActTemplateVisualizar, ActImprimirJogos, ActTarefasVRM});
    RzTbBarraFerramentas->addSeparator();
    RzTbBarraFerramentas->addActions({ActSobre, ActSair});
    // Every button, the Salvar drop-down included, gets the same fixed size; separators are left
    // alone.
    for (QAction* acao : RzTbBarraFerramentas->actions())
        if (QWidget* botao = RzTbBarraFerramentas->widgetForAction(acao);
            botao && !acao->isSeparator())
            botao->setFixedSize(kTamanhoBotao);
}

void TVRMPrintApp::CriarBarraStatus() {
    QStatusBar* barra = statusBar();
    barra->setObjectName("RzSbBarraStatus");
    barra->setFixedHeight(28);
    barra->setSizeGripEnabled(false);
    QFont fonte("Arial");
    fonte.setPixelSize(12);
    barra->setFont(fonte);
    // Fixed-width panels, added left to right: title, version, clock, slip size.
    RzStPnTitulo = novoPainelStatus("RzStPnTitulo", 209, Qt::AlignLeft, barra);
    RzStPnVersao = novoPainelStatus("RzStPnVersao", 100, Qt::AlignHCenter, barra);
    RzCkStHora = novoPainelStatus("RzCkStHora", 176, Qt::AlignHCenter, barra);
    RzStPnVolante = novoPainelStatus("RzStPnVolante", 344, Qt::AlignLeft, barra);
    for (QLabel* painel : {RzStPnTitulo, RzStPnVersao, RzCkStHora, RzStPnVolante})
        barra->addWidget(painel);

    PMAlterarVolante = new QMenu(this);
    PMAlterarVolante->setObjectName("PMAlterarVolante");
    PMAlterarVolante->addActions({ActAlterarAltura, ActAlterarLargura});
    RzStPnVolante->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RzStPnVolante, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        // The slip-size menu opens only while a template tab is active.
        if (ObterProjetoAtivo() != nullptr)
            PMAlterarVolante->popup(RzStPnVolante->mapToGlobal(ponto));
    });
}

void TVRMPrintApp::CriarAreaTrabalho() {
    auto* base = new QWidget(this);
    base->setObjectName("RzPnBase");
    base->setAutoFillBackground(true);
    QPalette fundo = base->palette();
    fundo.setColor(QPalette::Window, Qt::white);
    base->setPalette(fundo);

    ImgLogo = new QLabel(base);
    ImgLogo->setObjectName("ImgLogo");
    ImgLogo->setAlignment(Qt::AlignCenter);
    ImgLogo->setPixmap(logotipo(480, 320));

    RzPgProjetos = new QTabWidget(base);
    RzPgProjetos->setObjectName("RzPgProjetos");
    RzPgProjetos->setMinimumWidth(kLarguraJanela);
    RzPgProjetos->setDocumentMode(true);
    QFont fonte("Arial");
    fonte.setPixelSize(12);
    RzPgProjetos->setFont(fonte);
    // After a removal the tab to the left becomes current.
    RzPgProjetos->tabBar()->setSelectionBehaviorOnRemove(QTabBar::SelectLeftTab);
    RzPgProjetos->setStyleSheet(
        "QTabBar::tab { height: 32px; padding: 0 12px; border-top-left-radius: 6px; "
        "border-top-right-radius: 6px; } QTabBar::tab:selected { font-weight: bold; }");
    auto* lista = new QToolButton(RzPgProjetos);
    lista->setObjectName("RzPgProjetosLista");
    lista->setToolTip(app_texts::kListaAbas);
    lista->setArrowType(Qt::DownArrow);
    lista->setPopupMode(QToolButton::InstantPopup);
    auto* menuAbas = new QMenu(lista);
    // The list is rebuilt each time it opens, so it matches the tabs of that moment; each entry
    // selects its tab by index.
    connect(menuAbas, &QMenu::aboutToShow, this, [this, menuAbas] {
        menuAbas->clear();
        for (int indice = 0; indice < RzPgProjetos->count(); ++indice)
            menuAbas->addAction(RzPgProjetos->tabText(indice), this,
                                [this, indice] { RzPgProjetos->setCurrentIndex(indice); });
    });
    lista->setMenu(menuAbas);
    RzPgProjetos->setCornerWidget(lista, Qt::TopRightCorner);
    // Hidden until AdicionarAba adds the first tab; the logo shows in its place.
    RzPgProjetos->hide();
    connect(RzPgProjetos, &QTabWidget::currentChanged, this, &TVRMPrintApp::RzPgProjetosChange);

    auto* layout = new QVBoxLayout(base);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ImgLogo);
    layout->addWidget(RzPgProjetos);
    setCentralWidget(base);
}

void TVRMPrintApp::AtualizarTituloAba(QWidget* Aba, const std::string& Nome,
                                      const std::string& Versao, const std::string& Loteria,
                                      bool Modificado, const std::string& NomeArquivo) {
    const int indice = RzPgProjetos->indexOf(Aba);
    // A widget that is not one of the tabs is ignored.
    if (indice < 0) return;
    RzPgProjetos->setTabText(
        indice, legendaVisivel(TituloAba(Nome, Versao, Loteria, Modificado, NomeArquivo)));
}

// Works on the active tab: it reads the caption as stored, lets MarcarTitulo mark it as saved or
// modified, writes it back and returns the new title, or an empty string when there is no tab.
std::string TVRMPrintApp::MarcarAbaModificada(bool Salvo, const std::string& NomeArquivo) {
    const int indice = RzPgProjetos->currentIndex();
    if (indice < 0) return {};
    const std::string titulo =
        MarcarTitulo(legendaDaAba(*RzPgProjetos, indice), Salvo, NomeArquivo);
    RzPgProjetos->setTabText(indice, legendaVisivel(titulo));
    return titulo;
}

TWaitMessageOptions TVRMPrintApp::ObterOpcoesEspera() {
    return OptionsWait;
}

AbaTemplate* TVRMPrintApp::AdicionarAba(std::unique_ptr<TemplateModel> modelo) {
    auto* aba = new AbaTemplate(std::move(modelo), settings_.criarVista);
    TemplateModel& projeto = aba->Modelo();
    // The model gets this window as its main form; because of this link, the destructor deletes
    // the tabs first.
    projeto.FormPrincipal = this;
    const TValoresTemplate& valores = projeto.ValoresTemplate;
    const int indice = RzPgProjetos->addTab(
        aba, legendaVisivel(TituloAba(valores.Nome, valores.Versao, valores.LoteriaDescricao,
                                      projeto.Modificado(), nomeDoArquivo(projeto.Arquivo))));
    ImgLogo->hide();
    RzPgProjetos->show();
    // The new tab becomes current, so the status panel and the actions follow it through
    // RzPgProjetosChange.
    RzPgProjetos->setCurrentIndex(indice);
    return aba;
}

void TVRMPrintApp::RemoverAba(int indice) {
    QWidget* aba = RzPgProjetos->widget(indice);
    if (aba == nullptr) return;
    RzPgProjetos->removeTab(indice);
    delete aba;
    // Only removing the last tab brings back the logo, clears the slip panel and stops the alert.
    if (RzPgProjetos->count() > 0) return;
    RzPgProjetos->hide();
    ImgLogo->show();
    AtualizarPainelVolante();
    PararAlerta();
}

int TVRMPrintApp::QuantidadeAbas() const {
    return RzPgProjetos->count();
}

AbaTemplate* TVRMPrintApp::AbaAtiva() const {
    return qobject_cast<AbaTemplate*>(RzPgProjetos->currentWidget());
}

AbaTemplate* TVRMPrintApp::AbaNoIndice(int Indice) const {
    // Out-of-range indices give null, as does a page that is not an AbaTemplate.
    if (Indice < 0 || Indice >= RzPgProjetos->count()) return nullptr;
    return qobject_cast<AbaTemplate*>(RzPgProjetos->widget(Indice));
}

TemplateModel* TVRMPrintApp::ObterProjetoAtivo() const {
    AbaTemplate* aba = AbaAtiva();
    return aba != nullptr ? &aba->Modelo() : nullptr;
}

TemplateModel* TVRMPrintApp::ObterProjetoDaAba(int Indice) const {
    AbaTemplate* aba = AbaNoIndice(Indice);
    return aba != nullptr ? &aba->Modelo() : nullptr;
}

void TVRMPrintApp::AtualizarPainelVolante() {
    const TemplateModel* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) {
        RzStPnVolante->clear();
        RzStPnVolante->setToolTip({});
        return;
    }
    // Sizes are written with the current locale's decimal separator.
    const std::string separador = QLocale().decimalPoint().toStdString();
    RzStPnVolante->setText(q(TextoVolante(projeto->ValoresTemplate.Altura,
                                          projeto->ValoresTemplate.Largura, separador)));
    RzStPnVolante->setToolTip(app_texts::kDicaVolante);
}

void TVRMPrintApp::RzPgProjetosChange() {
    const TemplateModel* projeto = ObterProjetoAtivo();
    AtualizarPainelVolante();
    if (projeto == nullptr) {
        ActTemplateSalvar->setEnabled(false);
        return;
    }
    // Salvar follows the new tab's modified flag; the tasks icon goes back to plain, and the blink
    // runs only if the new lottery has tasks.
    ActTemplateSalvar->setEnabled(projeto->Modificado());
    DefinirImagemTarefas(ImagemTarefas::tarefa_24);
    LigarAlerta(ContarTarefasLoteria(projeto->LoteriaID) > 0);
}

bool TVRMPrintApp::ProjetoComMarcas() const {
    const TemplateModel* projeto = ObterProjetoAtivo();
    // True only for an active template with at least one placed row; Visualizar, printing and
    // tasks depend on it.
    return projeto != nullptr && !projeto->Parametros().empty();
}

bool TVRMPrintApp::AlgumModificado() const {
    // Stops at the first tab whose model is modified; pages that are not template tabs are
    // skipped.
    for (int indice = 0; indice < RzPgProjetos->count(); ++indice)
        if (const TemplateModel* projeto = ObterProjetoDaAba(indice);
            projeto != nullptr && projeto->Modificado())
            return true;
    return false;
}

void TVRMPrintApp::AtualizarAcoes() {
    const bool comAbas = RzPgProjetos->count() > 0;
    const TemplateModel* projeto = ObterProjetoAtivo();
    ActTemplateSalvar->setEnabled(comAbas && projeto != nullptr && projeto->Modificado());
    for (QAction* acao :
         {ActTemplateSalvarComo, ActTemplateEditar, ActTemplateFechar, ActTemplateFecharTodos})
        acao->setEnabled(comAbas);
    const bool comMarcas = ProjetoComMarcas();
    // Visualizar needs the active template to have at least one placed mark.
    ActTemplateVisualizar->setEnabled(comMarcas);
    // Printing needs the catalogue: without it, nothing is printed.
    const bool podeImprimir = comMarcas && FCatalogo != nullptr;
    ActImprimirJogos->setEnabled(podeImprimir);
    ActTarefasVRM->setEnabled(podeImprimir);
}

void TVRMPrintApp::DefinirImagemTarefas(ImagemTarefas imagem) {
    FImagemTarefas = imagem;
    // Only tarefa_24 shows the plain icon; any other value shows the alert icon.
    ActTarefasVRM->setIcon(FIconesTarefas[imagem == ImagemTarefas::tarefa_24 ? 0 : 1]);
}

// A running blink keeps its pace: it is only started when it stands.
void TVRMPrintApp::LigarAlerta(bool ligado) {
    if (!ligado)
        TmrAlerta->stop();
    else if (!TmrAlerta->isActive())
        TmrAlerta->start();
}

void TVRMPrintApp::PararAlerta() {
    // Unlike LigarAlerta(false), this also puts the plain icon back, so the blink never stops
    // while the alert icon is showing.
    TmrAlerta->stop();
    DefinirImagemTarefas(ImagemTarefas::tarefa_24);
}

void TVRMPrintApp::TmrTarefaTimer() {
    const TemplateModel* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) return;
    // Polled each second for the active lottery. When the count drops to zero, the blink stops and
    // the plain icon returns; with no tasks file, ContarTarefasLoteria has already stopped it.
    const int tarefas = ContarTarefasLoteria(projeto->LoteriaID);
    LigarAlerta(tarefas > 0);
    if (tarefas == 0) DefinirImagemTarefas(ImagemTarefas::tarefa_24);
}

void TVRMPrintApp::TmrAlertaTimer() {
    // Each 500 ms tick swaps the plain and alert icons, so one full blink takes one second.
    DefinirImagemTarefas(FImagemTarefas == ImagemTarefas::tarefa_24_alerta
                             ? ImagemTarefas::tarefa_24
                             : ImagemTarefas::tarefa_24_alerta);
}

int TVRMPrintApp::ContarTarefasLoteria(int LoteriaID) {
    const std::optional<int> tarefas = FImpressao.ContarTarefasLoteria(LoteriaID);
    // No tasks file (none) stops the alert and counts as zero.
    if (!tarefas) PararAlerta();
    return tarefas.value_or(0);
}

void TVRMPrintApp::ImprimirJogos() {
    TemplateModel* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) {
        // A chosen task serves the one run that follows its choice.
        FImpressao.LimparTarefaSelecionada();
        return;
    }
    // The flow checks the lottery rules and block groups, calls back into AbrirDialogoImpressao to
    // show the print dialog, and MostrarDesfecho turns the outcome into a message.
    MostrarDesfecho(FImpressao.ImprimirJogos(
        *projeto, FCatalogo.get(), [this](TemplateModel& modelo, const std::string& ArquivoTarefa) {
            return AbrirDialogoImpressao(modelo, ArquivoTarefa);
        }));
}

void TVRMPrintApp::MostrarDesfecho(const PrintCommandOutcome& desfecho) {
    switch (desfecho.kind) {
        // Shown ends quietly, whether or not anything was printed.
        case PrintCommandOutcome::Kind::Shown:
            return;
        case PrintCommandOutcome::Kind::MissingBlocks: {
            QString texto;
            // Each report line ends with a newline, the last one included.
            for (const std::string& linha : desfecho.missingBlocks) texto += q(linha) + '\n';
            Dialog.Show(TMessageType::mtWarning, TButtonType::btOK,
                        app_texts::kBlocosFaltantesLegenda, app_texts::kBlocosFaltantesTitulo,
                        texto);
            return;
        }
        case PrintCommandOutcome::Kind::Failed:
            Dialog.Show(TMessageType::mtError, TButtonType::btOK, texts::kLegendaErro,
                        app_texts::kErroImprimirJogos, QString::fromUtf8(desfecho.reason));
            return;
        case PrintCommandOutcome::Kind::TaskNotRemoved:
            Dialog.Show(TMessageType::mtError, TButtonType::btOK, app_texts::kTarefasLegenda,
                        app_texts::kTarefasVRM,
                        q(texts::fillText(app_texts::kTarefaNaoRemovida, {desfecho.reason})));
            return;
    }
}

// The print dialog works on a catalogue connection of its own.
bool TVRMPrintApp::AbrirDialogoImpressao(TemplateModel& projeto, const std::string& ArquivoTarefa) {
    // With no catalogue, or when the connection cannot be opened, the dialog runs with no
    // connection.
    std::unique_ptr<TSQLiteHelper> conexao;
    if (FCatalogo != nullptr) {
        platform::Result<std::unique_ptr<TSQLiteHelper>> aberta =
            TSQLiteHelper::Create(FCatalogo->Caminho());
        if (aberta) conexao = std::move(aberta.value());
    }
    return ExecutarFormImprimir(projeto, std::move(conexao), q(ArquivoTarefa), this, this)
        .Impresso();
}

void TVRMPrintApp::TarefasVRM() {
    const TemplateModel* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) return;
    // A count of zero, which also covers a missing tasks file, shows a warning instead of the
    // tasks window.
    if (ContarTarefasLoteria(projeto->LoteriaID) == 0) {
        Dialog.Show(TMessageType::mtWarning, TButtonType::btOK, app_texts::kTarefasLegenda,
                    app_texts::kTarefasVRM, app_texts::kSemTarefas);
        return;
    }
    const std::optional<TarefaEscolhida> escolhida =
        settings_.escolherTarefa(projeto->LoteriaID, this);
    // A cancelled choice leaves the chosen task as it was and prints nothing.
    if (!escolhida) return;
    FImpressao.EscolherTarefa(*escolhida);
    // The actions are refreshed first, so the trigger follows the current enable rule; a disabled
    // ImprimirJogos does nothing when triggered.
    AtualizarAcoes();
    ActImprimirJogos->trigger();
    // A print refused by its enable rule leaves no task for a later one.
    FImpressao.LimparTarefaSelecionada();
}

void TVRMPrintApp::Terminar() {
    // Set before close so that closeEvent accepts without asking.
    FTerminando = true;
    close();
}

void TVRMPrintApp::VerificarAtualizacao() {
    FAjuda->VerificarAtualizacao();
}

bool TVRMPrintApp::ExecutarAtualizador(const QString& ArquivoZip, const QString& Versao) {
    return FAjuda->ExecutarAtualizador(ArquivoZip, Versao);
}

bool TVRMPrintApp::PodeDescartarModificados() {
    // Asks only when some tab holds a modified template; Yes allows discarding, and any other
    // answer refuses.
    if (!AlgumModificado()) return true;
    const shared::TDialogResult resposta =
        Dialog.Show(TMessageType::mtWarning, TButtonType::btYesNo, app_texts::kConfirmacaoLegenda,
                    app_texts::kSairTitulo, app_texts::kSairSemSalvar);
    return resposta.ModalResult == shared::mrYes;
}

void TVRMPrintApp::closeEvent(QCloseEvent* event) {
    // Closing is refused only when the window is not terminating and the user declines to discard
    // the changes.
    if (!FTerminando && !PodeDescartarModificados()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace print

#include "moc_vrm_print_app.cpp"
