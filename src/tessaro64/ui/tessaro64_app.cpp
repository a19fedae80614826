/*
 * Builds and drives the main window. It runs an external solver with three numbers and shows the
 * cards it returns. Generate, export and reset go through three actions shared by the menu and the
 * buttons. GerarFechamento checks the inputs and either starts a GeneratorRun or, while one is
 * processing, offers to cancel it; showFinishedRun fills the view when the run reports it has
 * finished. A timer asks the TSystemInfoThread for a sample every 250 ms, and AtualizarUsoSistema
 * shows each result. showRunning and updateActions keep the controls in step with the run's status
 * and the view's contents.
 */
#include "tessaro64/ui/tessaro64_app.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/folders.h"
#include "platform/system_error.h"
#include "shared/ui/message_presenter.h"
#include "shared/ui/update_check.h"
#include "shared/ui/web_addresses.h"
#include "tessaro64/core/fechamento.h"
#include "tessaro64/core/tessaro64_texts.h"
#include "tessaro64/ui/card_view.h"
#include "tessaro64/ui/generator_images.h"

// Logging category for this window's debug output, such as the warning that the sampler did not
// end in time.
Q_LOGGING_CATEGORY(tessaroLog, "tessaro64")

namespace tessaro64 {
namespace {

using shared::TButtonType;
using shared::TMessageType;

// Timer period in milliseconds for load requests; it is also handed to the sampler as its
// interval.
constexpr int loadInterval = 250;
constexpr int smallImageSize = 24;
constexpr int largeImageSize = 32;
// Milliseconds the destructor waits for the sampler loop to end.
constexpr int samplerShutdownWait = 5000;
// Compared with the physical memory converted by BytesToGB; anything below it brings up the memory
// warning.
constexpr double recommendedMemoryGB = 8;

QSpinBox* newNumberEdit(const char* name, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(name);
    // Every input accepts 1 to maxPoolSize; ResetarCampos puts them back at 1.
    edit->setRange(1, maxPoolSize);
    edit->setValue(1);
    return edit;
}

QProgressBar* newLoadBar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

QLabel* newLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QToolButton* newSmallButton(const char* name, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    return button;
}

QAction* newAction(const char* name, const QString& text, QObject* parent) {
    auto* action = new QAction(text, parent);
    action->setObjectName(name);
    return action;
}

}  // namespace

shared::UpdateProduct tessaroUpdateProduct() {
    // Used both for the update check and for the hand-over to the updater, so both see the same
    // product.
    return {texts::appTitle, texts::appTitle, texts::programName, 1};
}

shared::AboutContents tessaroAboutContents() {
    shared::AboutContents contents;
    contents.title = texts::appTitle;
    contents.description = texts::descricaoSobre;
    contents.descriptionSizedToText = true;
    contents.versionLine = QString(texts::versaoSobre).arg(texts::versaoPrograma);
    contents.dateLine = QString(texts::dataSobre).arg(texts::dataPrograma);
    contents.clientSize = QSize(472, 390);
    contents.pictureName = "ImgIcone";
    // The about picture is the run image drawn at 128 pixels.
    contents.picture = generatorIcon(GeneratorImage::Gerar, 128).pixmap(128, 128);
    return contents;
}

QString defaultSolverProgram() {
    // Expected in a cli folder beside this executable.
    return QCoreApplication::applicationDirPath() + "/cli/" + texts::solverProgramName;
}

TTessaro64App::TTessaro64App(GeneratorSettings settings, QWidget* parent,
                             shared::MessagePresenter& presenter)
    : QMainWindow(parent), settings_(std::move(settings)), Dialog(presenter) {
    // Each empty setting falls back to a default based on this executable's location; endProgram
    // falls back to quitting the event loop.
    if (settings_.solverProgram.isEmpty()) settings_.solverProgram = defaultSolverProgram();
    if (settings_.updaterProgram.isEmpty())
        settings_.updaterProgram = QCoreApplication::applicationDirPath() + "/update";
    if (settings_.programFileName.isEmpty())
        settings_.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!settings_.endProgram) settings_.endProgram = [] { QCoreApplication::quit(); };
    // Parented to the window, so Qt deletes it together with the window.
    run_ = new GeneratorRun(settings_.solverProgram, settings_.solverExtraArguments, this);
    connect(run_, &GeneratorRun::finished, this, &TTessaro64App::showFinishedRun);
    // buildControls creates the actions that buildMenu adds and the labels that ExibirInfoSistema
    // fills, so it must run first.
    buildControls();
    buildMenu();
    ExibirInfoSistema();

    // Created after buildControls, because the timer's slot dereferences it and the timer only
    // starts once it exists.
    FSystemInfoThread = std::make_unique<TSystemInfoThread>(settings_.loadSampler);
    connect(FSystemInfoThread.get(), &TSystemInfoThread::OnUpdateUI, this,
            &TTessaro64App::AtualizarUsoSistema);
    // 250 passes the sampler's lower limit of 100 and is stored unchanged.
    FSystemInfoThread->SetUpdateInterval(TmrSistema->interval());
    FSystemInfoThread->Start();
    TmrSistema->start();

    RzBitBtnGerarFechamento->setText(texts::gerarFechamento);
    updateActions();
}

TTessaro64App::~TTessaro64App() {
    // Stopped first so that no new RequestUpdate reaches a sampler that is shutting down.
    TmrSistema->stop();
    if (FSystemInfoThread) {
        FSystemInfoThread->Terminate();
        // Terminate releases a worker blocked on a hand-over. While waiting, queued hand-overs are
        // still dispatched, so AtualizarUsoSistema may run here once more.
        if (!FSystemInfoThread->WaitForTerminate(samplerShutdownWait))
            qCWarning(tessaroLog) << texts::threadNaoTerminou;
        FSystemInfoThread.reset();
    }
    // Also abandons the run when the window is destroyed without ever being closed.
    run_->abandon();
}

void TTessaro64App::buildControls() {
    setWindowTitle(texts::appTitle);
    // Only title, system menu, minimise and close hints are set, so the window has no maximise
    // button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* central = new QWidget(this);
    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    page->addLayout(body, 1);
    body->addWidget(buildSettingsGroup(central));
    body->addLayout(buildCardArea(central), 1);
    page->addWidget(buildFooter(central));
    setCentralWidget(central);

    buildActions();
    showRunning(false);

    TmrSistema = new QTimer(this);
    TmrSistema->setObjectName("TmrSistema");
    TmrSistema->setInterval(loadInterval);
    // Each tick only asks for a sample; the bars change when the sampler hands one over.
    connect(TmrSistema, &QTimer::timeout, this, [this] { FSystemInfoThread->RequestUpdate(); });

    resize(967, 625);
    // Centres the window on the primary screen when there is one.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The left column: the inputs, the run button and the load bars. It grows in
// height only.
QGroupBox* TTessaro64App::buildSettingsGroup(QWidget* central) {
    auto* group = new QGroupBox(texts::grupoConfiguracoes, central);
    group->setObjectName("GrpGrupo");
    group->setFixedWidth(230);
    auto* groupLayout = new QVBoxLayout(group);
    auto* inputs = new QFormLayout;
    groupLayout->addLayout(inputs);
    RzSpnEdtTotalNumeros = newNumberEdit("RzSpnEdtTotalNumeros", group);
    RzSpnEdtNumerosCartao = newNumberEdit("RzSpnEdtNumerosCartao", group);
    RzSpnEdtGarantia = newNumberEdit("RzSpnEdtGarantia", group);
    inputs->addRow(texts::totalNumeros, RzSpnEdtTotalNumeros);
    inputs->addRow(texts::numerosCartao, RzSpnEdtNumerosCartao);
    inputs->addRow(texts::garantia, RzSpnEdtGarantia);

    RzBitBtnGerarFechamento = new QPushButton(group);
    RzBitBtnGerarFechamento->setObjectName("RzBitBtnGerarFechamento");
    RzBitBtnGerarFechamento->setIconSize(QSize(32, 32));
    RzBitBtnGerarFechamento->setMinimumHeight(48);
    groupLayout->addWidget(RzBitBtnGerarFechamento);

    ActivIndProgresso = new QProgressBar(group);
    ActivIndProgresso->setObjectName("ActivIndProgresso");
    ActivIndProgresso->setTextVisible(false);
    // A range of 0 to 1 at value 0 gives an empty, still bar; showRunning switches it to 0 to 0 so
    // that it animates.
    ActivIndProgresso->setRange(0, 1);
    ActivIndProgresso->setValue(0);
    // Idle, the indicator is not drawn, but keeps its place.
    QSizePolicy keepPlace = ActivIndProgresso->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ActivIndProgresso->setSizePolicy(keepPlace);
    groupLayout->addWidget(ActivIndProgresso);
    // The stretch pushes the load bars to the bottom of the column.
    groupLayout->addStretch(1);
    groupLayout->addWidget(buildLoadBars(group));
    return group;
}

QWidget* TTessaro64App::buildLoadBars(QWidget* group) {
    auto* info = new QWidget(group);
    info->setObjectName("RzPnInfo");
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->addWidget(newLabel("LblMemoria", texts::memoria, info));
    RzProgressBarRAM = newLoadBar("RzProgressBarRAM", info);
    infoLayout->addWidget(RzProgressBarRAM);
    infoLayout->addWidget(newLabel("LblCPU", texts::cpu, info));
    RzProgressBarCPU = newLoadBar("RzProgressBarCPU", info);
    infoLayout->addWidget(RzProgressBarCPU);
    return info;
}

// The right side: the small buttons above the card view, which grows with the
// window.
QVBoxLayout* TTessaro64App::buildCardArea(QWidget* central) {
    auto* cards = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    cards->addLayout(tools);
    RzBitBtnExportar = newSmallButton("RzBitBtnExportar", texts::acaoExportar, central);
    RzBitBtnGerar = newSmallButton("RzBitBtnGerar", texts::acaoGerar, central);
    RzBitBtnResetar = newSmallButton("RzBitBtnResetar", texts::acaoResetar, central);
    RzBitBtnExportar->setIcon(generatorIcon(GeneratorImage::Export, smallImageSize));
    RzBitBtnResetar->setIcon(generatorIcon(GeneratorImage::Restore, smallImageSize));
    tools->addWidget(RzBitBtnExportar);
    tools->addWidget(RzBitBtnGerar);
    tools->addWidget(RzBitBtnResetar);
    tools->addStretch(1);
    SynEdtJogos = new CardView(central);
    SynEdtJogos->setObjectName("SynEdtJogos");
    cards->addWidget(SynEdtJogos, 1);
    return cards;
}

// The grey footer: the system's description and the update link.
QFrame* TTessaro64App::buildFooter(QWidget* central) {
    auto* footer = new QFrame(central);
    footer->setObjectName("RzPnFooter");
    footer->setAutoFillBackground(true);
    QPalette grey = footer->palette();
    // Fills the footer's background grey through its palette; autoFillBackground makes it paint
    // that colour.
    grey.setColor(QPalette::Window, QColor(0xd4, 0xd4, 0xd4));
    footer->setPalette(grey);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(8, 4, 8, 4);
    LblInfoOS = newLabel("LblInfoOS", {}, footer);
    LblInfoCPUMemoria = newLabel("LblInfoCPUMemoria", {}, footer);
    auto* check = new shared::ClickableLabel(texts::verificarAtualizacoes, footer);
    check->setObjectName("LblCheck");
    check->setCursor(Qt::PointingHandCursor);
    // Runs the same slot as the menu's Atualizar entry.
    connect(check, &shared::ClickableLabel::clicked, this, &TTessaro64App::VerificarAtualizacao);
    QFont underlined = check->font();
    underlined.setUnderline(true);
    check->setFont(underlined);
    footerLayout->addWidget(LblInfoOS);
    footerLayout->addSpacing(16);
    footerLayout->addWidget(LblInfoCPUMemoria, 1);
    footerLayout->addWidget(check);
    return footer;
}

// The window's three actions, triggered by the menu and the buttons alike.
void TTessaro64App::buildActions() {
    auto* actions = new QActionGroup(this);
    actions->setObjectName("ActionListAcoes");
    // With no exclusion policy, triggering one action does not uncheck or affect the others.
    actions->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    ActGerar = newAction("ActGerar", texts::acaoGerar, actions);
    ActExportar = newAction("ActExportar", texts::acaoExportar, actions);
    ActResetar = newAction("ActResetar", texts::acaoResetar, actions);
    connect(ActGerar, &QAction::triggered, this, &TTessaro64App::GerarFechamento);
    connect(ActExportar, &QAction::triggered, this, &TTessaro64App::ExportarJogos);
    connect(ActResetar, &QAction::triggered, this, &TTessaro64App::ResetarCampos);

    // Buttons trigger the actions directly, so updateActions also sets each button's enabled state
    // itself.
    connect(RzBitBtnGerarFechamento, &QPushButton::clicked, ActGerar, &QAction::trigger);
    connect(RzBitBtnGerar, &QToolButton::clicked, ActGerar, &QAction::trigger);
    connect(RzBitBtnExportar, &QToolButton::clicked, ActExportar, &QAction::trigger);
    connect(RzBitBtnResetar, &QToolButton::clicked, ActResetar, &QAction::trigger);
}

void TTessaro64App::buildMenu() {
    QMenuBar* menu = menuBar();
    menu->setObjectName("MnMenu");
    QMenu* fechamento = menu->addMenu(texts::menuFechamento);
    fechamento->addAction(ActGerar);
    fechamento->addSeparator();
    fechamento->addAction(ActExportar);
    fechamento->addAction(ActResetar);
    fechamento->addSeparator();
    QAction* sair = fechamento->addAction(texts::menuSair);
    sair->setObjectName("Sair1");
    // Queued, so the application quits only after the menu has finished handling the trigger.
    connect(sair, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    QMenu* sobre = menu->addMenu(texts::menuSobre);
    QAction* atualizar = sobre->addAction(texts::menuAtualizar);
    atualizar->setObjectName("Atualizar1");
    connect(atualizar, &QAction::triggered, this, &TTessaro64App::VerificarAtualizacao);
    sobre->addSeparator();
    QAction* versao = sobre->addAction(texts::menuVersao);
    versao->setObjectName("Informao1");
    connect(versao, &QAction::triggered, this, &TTessaro64App::Informao1Click);
}

void TTessaro64App::VerificarAtualizacao() {
    const std::optional<shared::AcceptedUpdate> accepted = shared::checkForUpdate(
        tessaroUpdateProduct(), {"Segoe UI", shared::UpdateDialogButtons::TwoButtons}, this,
        Dialog.presenter());
    // The updater is started only when the user accepted an update.
    if (accepted) AtualizarSoftware(accepted->pathZip, accepted->version);
}

void TTessaro64App::AtualizarSoftware(const QString& PathZip, const QString& Versao) {
    // The program ends only when the hand-over to the updater succeeded.
    if (shared::handOverToUpdater(tessaroUpdateProduct(), settings_.updaterProgram,
                                  settings_.programFileName, {PathZip, Versao}, Dialog.presenter()))
        settings_.endProgram();
}

void TTessaro64App::Informao1Click() {
    shared::TFormSobre sobre(tessaroAboutContents(), shared::aboutLinks(), settings_.openLink,
                             this);
    sobre.exec();
}

void TTessaro64App::ExibirInfoSistema() {
    const shared::TSystemInfo info = settings_.systemInfo();
    // Shows the CPU name, then the total memory text.
    LblInfoCPUMemoria->setText(QString("%1, %2").arg(info.CPUName, info.TotalMemoryGB));
    LblInfoOS->setText(info.OS);
}

bool TTessaro64App::event(QEvent* event) {
    // The base class handles the event first; the activation check runs after it.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return handled;
}

void TTessaro64App::FormActivate() {
    // Only the first activation checks memory; later activations return here.
    if (FormAtivadoInicial) return;
    FormAtivadoInicial = true;
    // A negative reading is clamped to 0, so a value of -1 counts as 0 GB and shows the warning.
    const auto total =
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, settings_.totalPhysicalMemory()));
    if (shared::BytesToGB(total) >= recommendedMemoryGB) return;
    showMessage(TMessageType::mtInformation, texts::tituloMemoria, texts::avisoMemoria);
    // Queued to the event loop, so the window is reactivated after showMessage returns, and only
    // if it is still shown.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) activateWindow();
    });
}

void TTessaro64App::showMessage(shared::TMessageType type, const QString& title,
                                const QString& text) {
    Dialog.Show(type, TButtonType::btOK, texts::appTitle, title, text);
}

void TTessaro64App::GerarFechamento() {
    const int x = RzSpnEdtTotalNumeros->value();
    const int y = RzSpnEdtNumerosCartao->value();
    const int z = RzSpnEdtGarantia->value();
    // Any warning stops here, before the run's status is looked at.
    if (const auto warning = inputWarning(x, y, z)) {
        showMessage(TMessageType::mtWarning, texts::tituloQuantidade, *warning);
        return;
    }

    // While the run is processing, the same action acts as cancel.
    if (run_->status() == TStatus::stProcessing) {
        ResultDialog = Dialog.Show(TMessageType::mtInformation, TButtonType::btYesNo,
                                   texts::appTitle, texts::tituloCancelar, texts::perguntaCancelar);
        // Anything but Yes keeps the run, and the cards it already sent. The
        // run may have finished while the question was open: a Yes then
        // finds nothing to cancel, and the finished cards stay.
        if (ResultDialog.ModalResult != shared::mrYes || !run_->cancel()) return;
        // After a cancel is accepted, the view is emptied and the controls go back to idle.
        clearCards();
        showRunning(false);
        updateActions();
        return;
    }

    // Only StillStopping is refused, and it leaves the current cards in place; any other outcome
    // clears them and shows the run as busy.
    if (run_->start(x, y, z) == GeneratorRun::StartOutcome::StillStopping) {
        showMessage(TMessageType::mtWarning, texts::tituloCancelar, texts::geradorAindaParando);
        return;
    }
    clearCards();
    showRunning(true);
    updateActions();
}

void TTessaro64App::showFinishedRun(const RunOutcome& outcome) {
    // The run's cards are added all at once, after it has finished.
    SynEdtJogos->appendLines(run_->cards());
    SynEdtJogos->showFirstLine();
    RestaurarBotoes();
    // Numbers appear only when the view holds lines; clearCards hides them again.
    if (SynEdtJogos->holdsLines()) SynEdtJogos->setLineNumbersVisible(true);
    updateActions();
    // The failure is reported after the view and controls are updated, so the message shows
    // whatever cards arrived.
    if (outcome.failed)
        showMessage(TMessageType::mtError, texts::tituloErroGerador, outcome.failureText);
}

void TTessaro64App::RestaurarBotoes() {
    // The controls go back to idle only when the run's status is stFinish.
    if (run_->status() == TStatus::stFinish) showRunning(false);
}

void TTessaro64App::showRunning(bool running) {
    RzBitBtnGerarFechamento->setText(running ? texts::cancelarFechamento : texts::gerarFechamento);
    const GeneratorImage image = running ? GeneratorImage::Stop : GeneratorImage::Gerar;
    RzBitBtnGerarFechamento->setIcon(generatorIcon(image, largeImageSize));
    RzBitBtnGerar->setIcon(generatorIcon(image, smallImageSize));
    RzBitBtnGerar->setToolTip(running ? texts::acaoParar : texts::acaoGerar);
    // A busy bar (range 0 to 0) animates.
    ActivIndProgresso->setRange(0, running ? 0 : 1);
    ActivIndProgresso->setVisible(running);
}

void TTessaro64App::clearCards() {
    SynEdtJogos->clear();
    SynEdtJogos->setLineNumbersVisible(false);
}

void TTessaro64App::updateActions() {
    ActExportar->setEnabled(SynEdtJogos->holdsLines());
    // Reset is enabled only when the run's status is stFinish.
    ActResetar->setEnabled(run_->status() == TStatus::stFinish);
    // Copied to the buttons, which do not follow their actions' enabled state.
    RzBitBtnExportar->setEnabled(ActExportar->isEnabled());
    RzBitBtnResetar->setEnabled(ActResetar->isEnabled());
}

void TTessaro64App::ExportarJogos() {
    if (!SynEdtJogos->holdsLines()) {
        showMessage(TMessageType::mtWarning, texts::tituloExportacao, texts::semItens);
        return;
    }
    shared::FileDialogRequest request;
    request.mode = shared::FileDialogMode::Save;
    request.title = texts::tituloExportar;
    // The dialog opens in the documents folder when the platform reports one.
    if (const auto documents = platform::documentsFolder())
        request.folder = QFile::decodeName(documents.value().c_str());
    request.types = {{texts::filtroTexto, texts::mascaraTexto}};
    request.defaultSuffix = texts::extensaoTexto;
    // The dialog is asked not to confirm overwriting an existing file.
    request.confirmOverwrite = false;
    request.parent = this;
    const shared::FileDialogAnswer answer = shared::chooseFile(Dialog.presenter(), request);
    if (!answer.accepted) return;
    if (const platform::Status written = run_->exportCards(answer.fileName); !written) {
        // The message names the file once: the reason alone follows it.
        const platform::Error& error = written.error();
        // An empty reason for the error's kind falls back to the error's own message.
        const std::string_view reason = platform::reasonOf(error.kind);
        showMessage(
            TMessageType::mtError, texts::tituloExportacao,
            QString(texts::falhaExportacao)
                .arg(answer.fileName,
                     QString::fromUtf8(reason.empty() ? error.message : std::string(reason))));
    }
}

void TTessaro64App::ResetarCampos() {
    run_->reset();
    // All three inputs go back to 1, the lowest value they accept.
    RzSpnEdtTotalNumeros->setValue(1);
    RzSpnEdtNumerosCartao->setValue(1);
    RzSpnEdtGarantia->setValue(1);
    ActivIndProgresso->setEnabled(false);
    // The view is emptied and its numbers hidden, as clearCards does.
    SynEdtJogos->clear();
    SynEdtJogos->setLineNumbersVisible(false);
    updateActions();
}

void TTessaro64App::AtualizarUsoSistema(TSystemInfoThread* sender) {
    // The value is truncated to an int: 37.9 is shown as 37 on a bar that runs from 0 to 100.
    RzProgressBarCPU->setValue(static_cast<int>(sender->CPUUsage()));
    RzProgressBarRAM->setValue(static_cast<int>(sender->MemoryUsage()));
}

void TTessaro64App::closeEvent(QCloseEvent* event) {
    // Once the window is closed nothing the runner still reports may reach it.
    run_->abandon();
    // The base handler then processes the close event.
    QMainWindow::closeEvent(event);
}

}  // namespace tessaro64

#include "moc_tessaro64_app.cpp"
