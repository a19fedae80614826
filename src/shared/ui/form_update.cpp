/*
 * Runs the update dialog. A click on the update button finds the product's data folder, creates
 * the archive's folder and starts a TDownloadThread for the signed archive. The thread's progress
 * signal moves the bar, and its finished signal closes the dialog with Atualizar set from Success.
 * While FDownloadThread is non-null the dialog counts as downloading, and the close button, Esc
 * and the close box then lead to cancelling. Cancelling stops the thread, waits up to five seconds
 * and deletes the archive path. A thread that outlives the wait is handed to deleteLater.
 */
#include "shared/ui/form_update.h"

#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "shared/core/download_thread.h"
#include "shared/ui/update_dialog_texts.h"

Q_LOGGING_CATEGORY(updateDialogLog, "vrm.update.dialog")

namespace shared {
namespace {

// A published archive is far below this; a larger answer is not one.
constexpr qint64 kArchiveMaxBytes = 512LL * 1024 * 1024;
// How long cancelling blocks the dialog waiting for the thread before it leaves the thread to
// finish on its own.
constexpr int kCancelWaitMilliseconds = 5000;

// Builds the loose buttons of the two-button layout. autoDefault is off so that a focused button
// never becomes the dialog's default and answers Enter.
QPushButton* newButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TFormUpdate::TFormUpdate(UpdateProduct product, UpdateDialogLayout layout,
                         network::UpdateSettings settings, MessagePresenter& presenter,
                         QWidget* parent)
    : QDialog(parent),
      product_(std::move(product)),
      settings_(std::move(settings)),
      Dialog(presenter) {
    setObjectName("FormUpdate");
    buildControls(layout);
}

TFormUpdate::~TFormUpdate() = default;

void TFormUpdate::buildControls(const UpdateDialogLayout& layout) {
    setWindowTitle(texts::dialogoAtualizar);
    setFont(QFont(layout.fontFamily));
    setFixedSize(489, 135);

    LblInfo = new QLabel(texts::baixandoPacotes, this);
    LblInfo->setObjectName("LblInfo");
    // Shown only while a download runs: RzBitBtnAtualizarClick shows it and showIdle hides it
    // again.
    LblInfo->hide();
    LblVersao = new QLabel(this);
    LblVersao->setObjectName("LblVersao");
    LblVersao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RzProgressBarDownload = new QProgressBar(this);
    RzProgressBarDownload->setObjectName("RzProgressBarDownload");
    // A percent scale, since DownloadProgresso writes whole percentages.
    RzProgressBarDownload->setRange(0, 100);
    RzProgressBarDownload->setValue(0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Either layout leaves atualizarButton_ and fecharButton_ pointing at the two buttons, so no
    // other method needs to know which layout was chosen.
    if (layout.buttons == UpdateDialogButtons::ButtonBar) {
        auto* bar = new QDialogButtonBox(this);
        bar->setObjectName("RzDlgBtnAcoes");
        atualizarButton_ = bar->addButton(texts::botaoAtualizar, QDialogButtonBox::AcceptRole);
        fecharButton_ = bar->addButton(texts::botaoFechar, QDialogButtonBox::RejectRole);
        atualizarButton_->setAutoDefault(false);
        fecharButton_->setAutoDefault(false);
        buttons->addWidget(bar);
    } else {
        atualizarButton_ = newButton("RzBitBtnAtualizar", texts::botaoAtualizar, this);
        fecharButton_ = newButton("RzBitBtnCancelarFechar", texts::botaoFechar, this);
        buttons->addWidget(atualizarButton_);
        buttons->addWidget(fecharButton_);
    }
    // Neither button closes the dialog by itself.
    connect(atualizarButton_, &QPushButton::clicked, this, &TFormUpdate::RzBitBtnAtualizarClick);
    connect(fecharButton_, &QPushButton::clicked, this, &TFormUpdate::RzBitBtnCancelarFecharClick);

    auto* labels = new QHBoxLayout;
    labels->addWidget(LblInfo);
    labels->addStretch(1);
    labels->addWidget(LblVersao);
    auto* page = new QVBoxLayout(this);
    page->addLayout(labels);
    page->addWidget(RzProgressBarDownload);
    page->addLayout(buttons);
}

// VersaoNumero later becomes the version in AcceptedUpdate. In the label text, the first
// placeholder gets the version and the second the date.
void TFormUpdate::InicializarInfoVersao(const QString& Data, const QString& Versao) {
    VersaoData = Data;
    VersaoNumero = Versao;
    LblVersao->setText(QString(texts::versaoData).arg(Versao, Data));
}

void TFormUpdate::showWarning(const QString& text) {
    Dialog.Show(TMessageType::mtWarning, TButtonType::btOK, product_.caption,
                texts::tituloAtualizacao, text);
}

// Returns at once while a download runs, so a second click cannot start a second thread.
void TFormUpdate::RzBitBtnAtualizarClick() {
    if (downloading()) return;
    const platform::Result<std::filesystem::path> dataFolder = productDataFolder(product_);
    if (!dataFolder) {
        Dialog.Show(TMessageType::mtError, TButtonType::btOK, product_.caption,
                    texts::tituloAtualizacao,
                    QString(texts::erroAtualizacao)
                        .arg(QString::fromStdString(dataFolder.error().message)));
        return;
    }
    const std::filesystem::path archive = downloadedArchivePath(dataFolder.value(), product_);
    // Set before the download starts, so both the cancel path and the caller after exec find the
    // archive here.
    PathZip = QString::fromStdString(archive.string());
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(archive.parent_path(), error);
    if (error) {
        showWarning(texts::pastaNaoCriada);
        return;
    }

    // Zeroed so that the first progress signal of this download sets the total size again.
    FTotalSize = 0;
    RzProgressBarDownload->setValue(0);
    // The busy look: showIdle undoes these three steps.
    atualizarButton_->setEnabled(false);
    fecharButton_->setText(texts::botaoCancelar);
    LblInfo->show();

    FDownloadThread = std::make_unique<TDownloadThread>(
        network::SignedFileRequest{archiveAddress(settings_.serviceAddress, product_), archive,
                                   kArchiveMaxBytes, settings_.publicKey},
        settings_.caFile);
    connect(FDownloadThread.get(), &TDownloadThread::progress, this,
            &TFormUpdate::DownloadProgresso);
    connect(FDownloadThread.get(), &QThread::finished, this, &TFormUpdate::DownloadConcluido);
    FDownloadThread->start();
}

// The close button doubles as cancel. During a download it cancels directly, without the
// confirmation that reject asks for.
void TFormUpdate::RzBitBtnCancelarFecharClick() {
    if (downloading())
        CancelarDownload();
    else
        reject();
}

void TFormUpdate::reject() {
    if (downloading()) {
        ResultDialog =
            Dialog.Show(TMessageType::mtInformation, TButtonType::btYesNo, product_.caption,
                        texts::tituloAtualizacao, texts::perguntaCancelar);
        // Any answer but Yes keeps both the download and the dialog running.
        if (ResultDialog.ModalResult != mrYes) return;
        CancelarDownload();
    }
    QDialog::reject();
}

// The first signal fixes FTotalSize. An announced zero leaves it at 0 so a later signal can still
// set it, while a negative one stays and keeps the bar still. Example: 3 of 8 bytes gives 37.5,
// shown as 38, and 1 of 8 gives 12.5, shown as 12.
void TFormUpdate::DownloadProgresso(qint64 received, qint64 announced) {
    if (FTotalSize == 0) FTotalSize = announced;
    if (FTotalSize <= 0) return;
    // Whole percent, halves to the even neighbour.
    RzProgressBarDownload->setValue(static_cast<int>(
        std::nearbyint(static_cast<double>(received) * 100.0 / static_cast<double>(FTotalSize))));
}

void TFormUpdate::DownloadConcluido() {
    if (!FDownloadThread) return;
    // Read before the reset, because reset destroys the thread object.
    const bool success = FDownloadThread->Success();
    if (!success)
        Dialog.Show(TMessageType::mtError, TButtonType::btOK, product_.caption,
                    texts::tituloAtualizacao,
                    QString(texts::erroAtualizacao).arg(FDownloadThread->ErrorMessage()));
    // After this, downloading() is false.
    FDownloadThread.reset();
    showIdle();
    // checkForUpdate reads Atualizar after exec. A failed download shows its error and then closes
    // the dialog as rejected.
    Atualizar = success;
    done(success ? QDialog::Accepted : QDialog::Rejected);
}

void TFormUpdate::CancelarDownload() {
    if (!FDownloadThread) return;
    // Disconnecting first keeps late progress or finished signals from reaching this dialog, so a
    // cancelled transfer is not reported as a failed one.
    FDownloadThread->disconnect(this);
    FDownloadThread->Cancel();
    if (!FDownloadThread->wait(QDeadlineTimer(kCancelWaitMilliseconds))) {
        qCWarning(updateDialogLog) << texts::threadNaoTerminou;
        // It ends on its own once the transfer gives up; it must not be
        // destroyed while it runs. It may end before the connection is made,
        // hence the second look.
        TDownloadThread* stillRunning = FDownloadThread.release();
        connect(stillRunning, &QThread::finished, stillRunning, &QObject::deleteLater);
        if (stillRunning->isFinished()) stillRunning->deleteLater();
    }
    FDownloadThread.reset();
    // After Cancel the thread installs nothing, so this removal is final: an
    // archive installed just before the cancel, or left by an earlier
    // attempt, goes, and nothing unverified waits at this path.
    std::error_code ignored;
    // Removal does not throw here, and a file that is missing is not an error.
    std::filesystem::remove(PathZip.toStdString(), ignored);
    RzProgressBarDownload->setValue(0);
    showIdle();
    showWarning(texts::atualizacaoCancelada);
}

// Called both after a download finishes and after a cancel.
void TFormUpdate::showIdle() {
    atualizarButton_->setEnabled(true);
    fecharButton_->setText(texts::botaoFechar);
    LblInfo->hide();
}

}  // namespace shared

#include "moc_form_update.cpp"
