#pragma once

// TFormImprimir ("Imprimir Jogos"): prints a bet file with a template. It
// loads and validates the file (or a print task's file, on its own once it is
// on screen), offers the slip-wide choices and the margins, asks for the print
// options and runs the print run on slip paper, on A4 sheets or into a PDF
// file. The rules live in print_job.h; the window shows and collects.
//
// The main window opens it through ExecutarFormImprimir below and deletes a
// print task only when the result says `Impresso`.

#include <QDialog>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "print/core/main_form.h"
#include "print/core/sqlite_helper.h"
#include "print/core/template_model.h"
#include "print/core/vrm_types.h"
#include "print/printing/print_job.h"
#include "shared/ui/message_presenter.h"

class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QToolButton;

namespace print {

// Shows the print dialog modally for the template `FormProjeto` (its lottery,
// header, footer box and placed marks) and returns how its printing ended.
// `FSQLite` becomes the dialog's own catalogue connection; null when the
// catalogue could not be opened (the caller told the user why): nothing can be
// validated nor printed then. With `ArquivoTarefa`, the dialog loads that
// print task's file by itself, and the result is `Impresso` only when that
// file was printed. Without it, `Impresso` when some run of the showing
// printed. A cancelled option or printer choice, a run with no page and a
// PDF that could not be written are not a print.
ResultadoImpressao ExecutarFormImprimir(const TemplateModel& FormProjeto,
                                        std::unique_ptr<TSQLiteHelper> FSQLite,
                                        const QString& ArquivoTarefa, IMainForm* FormPrincipal,
                                        QWidget* parent);

class TFormImprimir : public QDialog {
    Q_OBJECT

public:
    // `FormProjeto` is not owned and must outlive the dialog.
    TFormImprimir(const TemplateModel& FormProjeto, std::unique_ptr<TSQLiteHelper> FSQLite,
                  QWidget* parent = nullptr,
                  shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TFormImprimir() override;

    // Set before showing.
    IMainForm* FormPrincipal = nullptr;
    QString ArquivoTarefa;  // the print task's bet file; empty otherwise

    // The outcome the opener acts on (see ExecutarFormImprimir); `Cancelado`
    // while nothing ran. Once `Impresso`, later runs do not change it.
    const ResultadoImpressao& Resultado() const { return FResultado; }
    bool ImpressoTarefa() const { return !ArquivoTarefa.isEmpty() && FResultado.Impresso(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window's three parts, top to bottom.
    QHBoxLayout* CriarBarraFerramentas();
    QPlainTextEdit* CriarVisorJogos();
    QStatusBar* CriarBarraStatus();

    void FormShow();
    void AbrirArquivoTarefa();
    void RzBtnAbrirClick();
    void RzBtnImprimirClick();
    void RzBtnPerfilClick();
    void AtualizarTituloJogo();
    void AtualizarTotais();
    void AplicarPerfilPadrao();
    // Loads `arquivo` into the bet view, validates it and shows what failed.
    void CarregarArquivo(const QString& arquivo);
    ResultadoImpressao ImprimirCartoes(const OpcoesImpressao& opcoes);
    // Tells the user why a print run printed nothing.
    void MostrarFalha(const ResultadoImpressao& resultado);
    void RegistrarResultado(const ResultadoImpressao& resultado);

    QToolButton* RzBtnAbrir = nullptr;
    QToolButton* RzBtnImprimir = nullptr;
    QToolButton* RzBtnSair = nullptr;
    QComboBox* RzCbxSupresinha = nullptr;
    QComboBox* RzCbxTeimosinha = nullptr;
    QComboBox* RzCbxCotaBolao = nullptr;
    QDoubleSpinBox* RzSpnEdtMargemEsquerda = nullptr;
    QDoubleSpinBox* RzSpnEdtMargemTopo = nullptr;
    QToolButton* RzBtnPerfil = nullptr;
    QPlainTextEdit* SynEdtJogos = nullptr;
    QLabel* RzStPnJogo = nullptr;
    QLabel* RzStPnTotal = nullptr;
    QLabel* RzStPnJogosLinhaCartao = nullptr;

    const TemplateModel& FFormProjeto;
    std::unique_ptr<TSQLiteHelper> FSQLite;
    TLoteria FLoteria = TLoteria::lMegaSena;
    std::vector<TParametroItem> FParametros;
    std::vector<TTimeManiaItem> FTimes;
    bool TemNumeroJogos = false;
    // The lines in the bet view passed validation; printing needs it.
    bool FJogosValidos = false;
    // The file whose lines the bet view holds.
    QString FArquivoJogos;
    bool FMostrado = false;
    bool ArquivoAbertoTarefa = false;
    ResultadoImpressao FResultado;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
