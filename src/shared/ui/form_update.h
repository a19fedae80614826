#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "network/update_settings.h"
#include "shared/core/update_product.h"
#include "shared/ui/custom_message_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace shared {

class TDownloadThread;

// The generator shows two buttons; the print manager one button bar.
enum class UpdateDialogButtons { TwoButtons, ButtonBar };

struct UpdateDialogLayout {
    QString fontFamily;
    UpdateDialogButtons buttons = UpdateDialogButtons::TwoButtons;
};

// Names the new version and, when the user asks, downloads its archive into
// the program's "updates" folder with progress and cancel. It installs
// nothing: after it closes, `Atualizar` tells the caller whether the
// archive at `PathZip` arrived and verified, so the updater may take over.
class TFormUpdate : public QDialog {
    Q_OBJECT
public:
    TFormUpdate(UpdateProduct product, UpdateDialogLayout layout, network::UpdateSettings settings,
                MessagePresenter& presenter = installedPresenter(), QWidget* parent = nullptr);
    ~TFormUpdate() override;

    void InicializarInfoVersao(const QString& Data, const QString& Versao);

    bool downloading() const { return FDownloadThread != nullptr; }

    QString VersaoData;
    QString VersaoNumero;
    bool Atualizar = false;
    QString PathZip;

public slots:
    // The close box, Esc and "Fechar" come here: while downloading, the user
    // is asked whether to cancel.
    void reject() override;

private:
    void buildControls(const UpdateDialogLayout& layout);
    void RzBitBtnAtualizarClick();
    void RzBitBtnCancelarFecharClick();
    void DownloadProgresso(qint64 received, qint64 announced);
    void DownloadConcluido();
    void CancelarDownload();
    void showIdle();
    void showWarning(const QString& text);

    UpdateProduct product_;
    network::UpdateSettings settings_;
    TCustomMessageDialog Dialog;
    TDialogResult ResultDialog;
    qint64 FTotalSize = 0;
    std::unique_ptr<TDownloadThread> FDownloadThread;

    QLabel* LblInfo = nullptr;
    QLabel* LblVersao = nullptr;
    QProgressBar* RzProgressBarDownload = nullptr;
    QPushButton* atualizarButton_ = nullptr;
    QPushButton* fecharButton_ = nullptr;
};

}  // namespace shared
