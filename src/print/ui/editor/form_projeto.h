#pragma once

// TFormProjeto: the template editor that fills one tab of the main window.
// On the left the lottery's catalogue components grouped by block, on the
// right the placed marks with their measures, below them the footer box.
// The marks live in the TemplateModel that the print run reads, so what is
// edited here is what prints. The editor does not own the model.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "print/core/template_model.h"
#include "print/ui/editor/mark_commands.h"
#include "shared/ui/message_presenter.h"

class QAction;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace print {

class TFormProjeto : public QWidget {
    Q_OBJECT
public:
    // Shows and edits `modelo`, which outlives the editor (its tab owns both).
    explicit TFormProjeto(TemplateModel& modelo, QWidget* parent = nullptr,
                          shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TFormProjeto() override;

    TemplateModel& Modelo() { return *FModelo; }
    const TemplateModel& Modelo() const { return *FModelo; }

    // The operations the template commands call; each shows its outcome.
    void ListarComponentes();
    bool SalvarTemplate(const std::string& caminho);
    bool CarregarTemplate(const std::string& caminho);
    int SincronizarComponentes();
    bool Modificado() const { return FModelo->Modificado(); }
    void SetModificado(bool valor) { FModelo->SetModificado(valor); }

    // Positions of the selected marks, ascending.
    std::vector<int> MarcasSelecionadas() const;
    void SelecionarMarcas(const std::vector<int>& linhas);
    // Selects the component entries of these FComponentes positions only.
    void SelecionarComponentes(const std::vector<int>& componentes);

    QTreeWidget* RzLvComponentes = nullptr;
    QLabel* LblTotalComponentes = nullptr;
    QTreeWidget* RzLvParametros = nullptr;
    QLabel* LblTotalParametros = nullptr;
    QPushButton* RzBitBtnEditar = nullptr;
    QPushButton* RzBitBtnDeletar = nullptr;
    QDoubleSpinBox* RzSpnEdtRpTopo = nullptr;
    QDoubleSpinBox* RzSpnEdtRpEsquerda = nullptr;
    QDoubleSpinBox* RzSpnEdtRpAltura = nullptr;
    QDoubleSpinBox* RzSpnEdtRpLargura = nullptr;

    QMenu* PMComponentes = nullptr;
    QMenu* PMParametros = nullptr;
    QMenu* MnAplicarLote = nullptr;
    QAction* ActCompIncluir = nullptr;
    QAction* ActCompInserirItem = nullptr;
    QAction* ActCompSelecionarTudo = nullptr;
    QAction* ActCompDesmacarTodos = nullptr;
    QAction* ActParamEditar = nullptr;
    QAction* ActParamDeletar = nullptr;
    QAction* ActParamSelecionarTudo = nullptr;
    QAction* ActParamDesmarcarTodos = nullptr;
    QAction* ActParamReordenar = nullptr;
    QAction* ActParamAtualizarNomes = nullptr;
    QAction* ActParamMoverCima = nullptr;
    QAction* ActParamMoverBaixo = nullptr;
    QAction* ActParamLoteTopo = nullptr;
    QAction* ActParamLoteEsquerda = nullptr;
    QAction* ActParamLoteAltura = nullptr;
    QAction* ActParamLoteLargura = nullptr;
    QAction* ActParamIncValor = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CriarTela();
    QGroupBox* CriarGrupoComponentes();
    QGroupBox* CriarGrupoParametros();
    QGroupBox* CriarGrupoRodape();
    void CriarAcoes();
    QAction* NovaAcao(const char* nome, const char* legenda, std::function<void()> comando);

    void MostrarComponentes();
    void MostrarMarcas(const std::vector<int>& selecao);
    void MostrarRodape();
    void AtualizarAcoes();
    void RodapeAlterado();

    void ActCompIncluirExecute();
    void ActCompInserirItemExecute();
    void IncluirComAviso(const char* espera, int aposLinha);
    void ActParamEditarExecute();
    void ActParamDeletarExecute();
    void ActParamReordenarExecute();
    void ActParamAtualizarNomesExecute();
    void ActParamMoverCimaExecute();
    void ActParamMoverBaixoExecute();
    void ActParamIncValorExecute();
    void AplicarLote(TColunaMedida coluna, const char* legenda, const char* rotulo);
    // The value of the one-value dialog; nothing when it is cancelled.
    std::optional<TMedida> PedirValor(const char* legenda, const char* rotulo);
    std::vector<int> ComponentesSelecionados() const;

    TemplateModel* FModelo;
    bool FComponentesListados = false;
    shared::MessagePresenter& presenter_;
};

// The editor that a template tab holds, or nullptr.
TFormProjeto* ProjetoDaAba(QWidget* aba);

}  // namespace print
