#pragma once

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "shared/core/system_os_info.h"
#include "shared/core/update_product.h"
#include "shared/ui/custom_message_dialog.h"
#include "shared/ui/form_sobre.h"
#include "tessaro64/core/generator_run.h"
#include "tessaro64/core/system_info_thread.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tessaro64 {

class CardView;

// What the window takes from the machine. The defaults are the real ones;
// tests put in a stub solver, a shorter budget or a small memory size.
struct GeneratorSettings {
    QString solverProgram;             // empty: the solver in the program's cli folder
    QStringList solverExtraArguments;  // passed after --x, --y and --z
    std::function<std::int64_t()> totalPhysicalMemory = shared::GetTotalPhysicalMemory;
    std::function<shared::TSystemInfo()> systemInfo = shared::GetSystemOSInfo;
    TSystemInfoThread::Sampler loadSampler = sampleSystemLoad;
    QString updaterProgram;   // empty: "update" in the program's folder
    QString programFileName;  // empty: the running program's file name
    // Ends the program once the updater runs (the application's quit).
    std::function<void()> endProgram;
    shared::LinkOpener openLink = shared::openInBrowser;
};

// <program folder>/cli/tessaro64-cli
QString defaultSolverProgram();

// The generator as the update road and its about box know it.
shared::UpdateProduct tessaroUpdateProduct();
shared::AboutContents tessaroAboutContents();

// The generator's main window: X, Y and Z, the cards of the solver run,
// their export, and the machine's load. The run itself is a GeneratorRun;
// the window turns clicks into calls on it and its reports into widgets.
class TTessaro64App : public QMainWindow {
    Q_OBJECT
public:
    explicit TTessaro64App(GeneratorSettings settings = {}, QWidget* parent = nullptr,
                           shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TTessaro64App() override;

    TStatus status() const { return run_->status(); }

    // Hands over to the updater for the downloaded archive and ends the
    // program; when the updater cannot start the user is told and the
    // program keeps running.
    void AtualizarSoftware(const QString& PathZip, const QString& Versao);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QGroupBox* buildSettingsGroup(QWidget* central);
    QWidget* buildLoadBars(QWidget* group);
    QVBoxLayout* buildCardArea(QWidget* central);
    QFrame* buildFooter(QWidget* central);
    void buildActions();
    void buildMenu();
    void ExibirInfoSistema();
    void FormActivate();
    void GerarFechamento();
    void showFinishedRun(const RunOutcome& outcome);
    void RestaurarBotoes();
    void ExportarJogos();
    void ResetarCampos();
    void AtualizarUsoSistema(TSystemInfoThread* sender);
    void showRunning(bool running);
    void clearCards();
    void updateActions();
    void VerificarAtualizacao();
    void Informao1Click();
    void showMessage(shared::TMessageType type, const QString& title, const QString& text);

    GeneratorSettings settings_;
    shared::TCustomMessageDialog Dialog;
    bool FormAtivadoInicial = false;
    shared::TDialogResult ResultDialog;
    std::unique_ptr<TSystemInfoThread> FSystemInfoThread;
    GeneratorRun* run_ = nullptr;

    QSpinBox* RzSpnEdtTotalNumeros = nullptr;
    QSpinBox* RzSpnEdtNumerosCartao = nullptr;
    QSpinBox* RzSpnEdtGarantia = nullptr;
    QPushButton* RzBitBtnGerarFechamento = nullptr;
    QProgressBar* ActivIndProgresso = nullptr;
    QProgressBar* RzProgressBarRAM = nullptr;
    QProgressBar* RzProgressBarCPU = nullptr;
    CardView* SynEdtJogos = nullptr;
    QToolButton* RzBitBtnExportar = nullptr;
    QToolButton* RzBitBtnGerar = nullptr;
    QToolButton* RzBitBtnResetar = nullptr;
    QLabel* LblInfoOS = nullptr;
    QLabel* LblInfoCPUMemoria = nullptr;
    QTimer* TmrSistema = nullptr;
    QAction* ActGerar = nullptr;
    QAction* ActResetar = nullptr;
    QAction* ActExportar = nullptr;
};

}  // namespace tessaro64
