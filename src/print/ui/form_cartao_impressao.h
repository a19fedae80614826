#pragma once

// TFormCartaoImpressao ("Cartões"): the print options of one print run, the
// range of lines, the paper, the A4 slip outline colour, economy mode and the
// PDF file. It closes with OK only when VerificarOpcoes accepts the choice.

#include <QColor>
#include <QDialog>
#include <QString>

#include "print/core/vrm_types.h"
#include "shared/ui/message_presenter.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace print {

class TFormCartaoImpressao : public QDialog {
    Q_OBJECT

public:
    explicit TFormCartaoImpressao(QWidget* parent = nullptr, shared::MessagePresenter& presenter =
                                                                 shared::installedPresenter());

    int CartaoInicial() const { return FCartaoInicial; }
    // Also the initial spin edit: from 1 to CartaoFim, at `valor`.
    void SetCartaoInicial(int valor);
    int CartaoFim() const { return FCartaoFim; }
    // Also both spin edits' maximum, and the final spin edit's value.
    void SetCartaoFim(int valor);
    TTipoPapel TipoPapel() const { return FTipoPapel; }
    void SetTipoPapel(TTipoPapel tipo) { FTipoPapel = tipo; }
    bool ImpressoEconomica() const { return FImpressoEconomica; }
    void SetImpressoEconomica(bool valor) { FImpressoEconomica = valor; }
    bool ImprimirPDF() const { return FImprimirPDF; }
    // Also ticks the check box and enables or clears the PDF file.
    void SetImprimirPDF(bool valor);
    const QString& ArquivoPDF() const { return FArquivoPDF; }
    void SetArquivoPDF(const QString& arquivo) { FArquivoPDF = arquivo; }

    // The colour chosen in RzClrEdtCorBorda.
    QColor CorBorda() const;

    void done(int result) override;

private:
    // The window's parts, top to bottom.
    void CriarIntervalo();
    void CriarPapel();
    void CriarOpcoesPDF();
    void CriarBotoes();

    void RzCbxTipoPapelChange();
    void AtualizarOpcaoPDF();
    void RzBitBtnSalvarClick();
    void RzClrEdtCorBordaChange(int index);
    void RzDlgBtnAcoesClickOk();
    // Whether the choice may close the window with OK; tells the user why not.
    bool FormCloseQuery();

    QSpinBox* RzSpnEdtCartaoInicial = nullptr;
    QSpinBox* RzSpnEdtCartaoFinal = nullptr;
    QComboBox* RzCbxTipoPapel = nullptr;
    QLabel* LblCorBorda = nullptr;
    QComboBox* RzClrEdtCorBorda = nullptr;
    QCheckBox* ChkImpressaoEconomica = nullptr;
    QCheckBox* ChkImprimirPDF = nullptr;
    QLineEdit* TRzEditArqPDF = nullptr;
    QPushButton* RzBitBtnSalvar = nullptr;
    QDialogButtonBox* RzDlgBtnAcoes = nullptr;

    int FCartaoInicial = 1;
    int FCartaoFim = 1;
    TTipoPapel FTipoPapel = TTipoPapel::pVolante;
    bool FImpressoEconomica = false;
    bool FImprimirPDF = false;
    QString FArquivoPDF;
    // The last colour picked in the list, so a cancelled "Mais Cores" keeps it.
    int FCorSelecionada = 0;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
