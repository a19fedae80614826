#pragma once

// TFormTarefas ("Tarefas VRM"): the print tasks that the host program queued
// for one lottery. The user picks a task to print, which the window hands to
// its caller (ArquivoSelecionado, IndexSelecionado) when it closes with OK,
// or deletes one together with its bet file.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "print/core/task_manager.h"
#include "shared/ui/custom_message_dialog.h"
#include "shared/ui/message_presenter.h"

class QAction;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace print {

class TFormTarefas : public QDialog {
    Q_OBJECT

public:
    // Opens its own manager on tasks.json in the print manager's data folder.
    explicit TFormTarefas(QWidget* parent = nullptr,
                          shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TFormTarefas() override;

    // The catalogue lottery id (1 to 9) whose tasks the window lists; set
    // before showing it.
    int LoteriaID() const { return FLoteriaID; }
    void SetLoteriaID(int loteriaId) { FLoteriaID = loteriaId; }

    // The chosen task, once the window closed with OK: its bet file and its
    // position in the lottery's list.
    const std::string& ArquivoSelecionado() const { return FArquivoSelecionado; }
    int IndexSelecionado() const { return FIndexSelecionado; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window's parts: the task list with its total, the buttons and the
    // list's popup menu.
    void CriarLista();
    void CriarBotoes();
    void CriarMenu();

    void FormCreate();
    void FormShow();
    void PMTarefasPopup(const QPoint& position);
    void SelecionarTarefa();
    void RzLvTarefasDblClick(QTreeWidgetItem* item);
    void Excluir1Click();

    void CarregarTarefas();
    // The list position of the selected task; -1 when none is selected.
    int SelectedPosition() const;
    void Escolher(int position);
    void MostrarErro(const std::string& texto);

    QGroupBox* RzGrpBxTarefas = nullptr;
    QTreeWidget* RzLvTarefas = nullptr;
    QTreeWidgetItem* FGrupoPendentes = nullptr;
    QLabel* LblTotalTarefas = nullptr;
    QDialogButtonBox* RzDlgBtnAcoes = nullptr;
    QMenu* PMTarefas = nullptr;
    QAction* Imprimir1 = nullptr;
    QAction* Excluir1 = nullptr;

    // Position k holds the task of list row k, which is task k of the
    // lottery's list in the file.
    std::vector<TPairDescArquivo> FTarefas;
    std::unique_ptr<TTaskManager> Manager;
    std::string NomeLoteria;
    std::filesystem::path Arquivo;
    int FLoteriaID = 0;
    std::string FArquivoSelecionado;
    int FIndexSelecionado = -1;
    shared::TCustomMessageDialog FMensagem;
};

}  // namespace print
