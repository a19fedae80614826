/*
 * Builds the task window and fills it from a TTaskManager that FormCreate opens on the tasks file.
 * Each show that the program requests rebuilds the rows under the single header item for the
 * lottery set through SetLoteriaID, and FTarefas is kept in the same order as the rows. OK, the
 * Imprimir menu item and a double click all end in Escolher, which records the chosen task's file
 * and position and then accepts; OK and Imprimir show a warning instead when no task is selected.
 * Excluir asks for confirmation, deletes through the manager and reloads the rows.
 */
#include "print/ui/form_tarefas.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <filesystem>

#include "print/core/print_texts.h"
#include "print/ui/menu_images.h"
#include "print/ui/window_look.h"
#include "shared/ui/qt_text.h"

namespace print {
namespace {

using shared::text;

// Fixed window size; CriarLista sizes the group box, the list and the total label from it.
constexpr int kTarefasWidth = 428;
constexpr int kTarefasHeight = 432;

// The text of the total label: kTotalTarefas with the count filled in.
QString total(int count) {
    return QString::fromStdString(texts::fillText(texts::kTotalTarefas, {std::to_string(count)}));
}

}  // namespace

TFormTarefas::TFormTarefas(QWidget* parent, shared::MessagePresenter& presenter)
    : QDialog(parent), FMensagem(presenter) {
    setUpPrintWindow(*this, "FormTarefas", texts::kLegendaJanelaTarefas);
    setFixedSize(kTarefasWidth, kTarefasHeight);
    CriarLista();
    CriarBotoes();
    CriarMenu();
    FormCreate();
}

TFormTarefas::~TFormTarefas() = default;

void TFormTarefas::CriarLista() {
    RzGrpBxTarefas = new QGroupBox(text(texts::kLegendaTarefas), this);
    RzGrpBxTarefas->setObjectName(QStringLiteral("RzGrpBxTarefas"));
    // The group leaves room below it for the button bar.
    RzGrpBxTarefas->setGeometry(8, 8, kTarefasWidth - 16, kTarefasHeight - kButtonBarHeight - 16);

    RzLvTarefas = new QTreeWidget(RzGrpBxTarefas);
    RzLvTarefas->setObjectName(QStringLiteral("RzLvTarefas"));
    // The list leaves 52 pixels at the bottom of the group for the total label, which is placed 26
    // pixels above the group's bottom.
    RzLvTarefas->setGeometry(10, 22, RzGrpBxTarefas->width() - 20, RzGrpBxTarefas->height() - 52);
    RzLvTarefas->setColumnCount(1);
    RzLvTarefas->setHeaderLabels({text(texts::kColunaDescricao)});
    // One column and a hidden header make the tree look like a plain list; with no root decoration
    // and no user expanding, the header row cannot be collapsed.
    RzLvTarefas->setHeaderHidden(true);
    RzLvTarefas->header()->setSectionResizeMode(QHeaderView::Stretch);
    RzLvTarefas->setRootIsDecorated(false);
    RzLvTarefas->setItemsExpandable(false);
    RzLvTarefas->setSelectionMode(QAbstractItemView::SingleSelection);
    RzLvTarefas->setSelectionBehavior(QAbstractItemView::SelectRows);
    RzLvTarefas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzLvTarefas->setExpandsOnDoubleClick(false);
    RzLvTarefas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RzLvTarefas, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { RzLvTarefasDblClick(item); });
    connect(RzLvTarefas, &QWidget::customContextMenuRequested, this, &TFormTarefas::PMTarefasPopup);

    // The single group: a header row that cannot be chosen, with the tasks
    // below it.
    FGrupoPendentes = new QTreeWidgetItem(RzLvTarefas, {text(texts::kGrupoPendentes)});
    // Only enabled, not selectable, so the selection never lands on the header row; the position
    // checks also reject any item whose parent is not this header.
    FGrupoPendentes->setFlags(Qt::ItemIsEnabled);
    QFont bold = FGrupoPendentes->font(0);
    bold.setBold(true);
    FGrupoPendentes->setFont(0, bold);
    FGrupoPendentes->setExpanded(true);

    LblTotalTarefas = new QLabel(total(0), RzGrpBxTarefas);
    LblTotalTarefas->setObjectName(QStringLiteral("LblTotalTarefas"));
    QFont boldLabel = LblTotalTarefas->font();
    boldLabel.setBold(true);
    LblTotalTarefas->setFont(boldLabel);
    // Pinned 26 pixels above the group's bottom, in the gap left under the list.
    LblTotalTarefas->setGeometry(10, RzGrpBxTarefas->height() - 26, RzGrpBxTarefas->width() - 20,
                                 18);
}

void TFormTarefas::CriarBotoes() {
    RzDlgBtnAcoes = new QDialogButtonBox(this);
    RzDlgBtnAcoes->setObjectName(QStringLiteral("RzDlgBtnAcoes"));
    QPushButton* ok = RzDlgBtnAcoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    QPushButton* cancelar =
        RzDlgBtnAcoes->addButton(text(texts::kBotaoCancelar), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* button : {ok, cancelar}) button->setFixedWidth(kButtonWidth);
    RzDlgBtnAcoes->setGeometry(8, kTarefasHeight - kButtonBarHeight, kTarefasWidth - 16,
                               kButtonBarHeight);
    // OK chooses the selected task; it closes the window only when one is.
    connect(RzDlgBtnAcoes, &QDialogButtonBox::accepted, this, &TFormTarefas::SelecionarTarefa);
    connect(RzDlgBtnAcoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormTarefas::CriarMenu() {
    PMTarefas = new QMenu(this);
    PMTarefas->setObjectName(QStringLiteral("PMTarefas"));
    Imprimir1 =
        AdicionarItemMenu(PMTarefas, "Imprimir1", texts::kMenuImprimir, TImagemMenu::Imprimir);
    Excluir1 = AdicionarItemMenu(PMTarefas, "Excluir1", texts::kMenuExcluir, TImagemMenu::Deletar);
    // Imprimir does what OK does: it chooses the selected task, or warns when none is selected.
    connect(Imprimir1, &QAction::triggered, this, &TFormTarefas::SelecionarTarefa);
    connect(Excluir1, &QAction::triggered, this, &TFormTarefas::Excluir1Click);
}

void TFormTarefas::FormCreate() {
    // Without a path, Manager stays null; the list then stays empty and Excluir returns early.
    platform::Result<std::filesystem::path> caminho = ObterCaminhoTarefas();
    if (!caminho) {
        MostrarErro(caminho.error().message);
        return;
    }
    Manager = std::make_unique<TTaskManager>(caminho.value());
    // A failed first read is reported but the manager is kept, and each show reloads from it.
    if (platform::Status read = Manager->Refresh(); !read) MostrarErro(read.error().message);
}

void TFormTarefas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFormTarefas::FormShow() {
    CarregarTarefas();
}

void TFormTarefas::CarregarTarefas() {
    // takeChildren detaches the task rows and qDeleteAll frees them, while the header row stays.
    // FTarefas and the total are reset at the same time, so each early return below leaves an
    // empty list that shows 0.
    qDeleteAll(FGrupoPendentes->takeChildren());
    FTarefas.clear();
    LblTotalTarefas->setText(total(0));
    if (!Manager) return;
    Arquivo = Manager->FilePath();
    std::error_code error;
    // The error_code overload reports a failed check without throwing, so a missing or unreadable
    // file just leaves the list empty.
    if (!std::filesystem::exists(Arquivo, error)) return;
    NomeLoteria = ChaveLoteriaTarefas(FLoteriaID);
    // An id that yields no key lists nothing.
    if (NomeLoteria.empty()) return;
    FTarefas = Manager->ListTasksByLotery(NomeLoteria);
    for (const TPairDescArquivo& tarefa : FTarefas) {
        auto* item =
            new QTreeWidgetItem(FGrupoPendentes, {QString::fromStdString(tarefa.Descricao)});
        item->setIcon(0, ImagemMenu(TImagemMenu::Arquivo));
    }
    // The total comes from the manager's count for the lottery, not from the number of rows built.
    LblTotalTarefas->setText(total(Manager->GetTaskCount(NomeLoteria)));
}

int TFormTarefas::SelectedPosition() const {
    const QList<QTreeWidgetItem*> selected = RzLvTarefas->selectedItems();
    // An item that is not under the header counts as no selection.
    if (selected.isEmpty() || selected.front()->parent() != FGrupoPendentes) return -1;
    return FGrupoPendentes->indexOfChild(selected.front());
}

void TFormTarefas::PMTarefasPopup(const QPoint& position) {
    const bool selected = SelectedPosition() >= 0;
    Imprimir1->setEnabled(selected);
    Excluir1->setEnabled(selected);
    PMTarefas->popup(RzLvTarefas->viewport()->mapToGlobal(position));
}

void TFormTarefas::Escolher(int position) {
    // Callers have already checked position against FTarefas.
    FArquivoSelecionado = FTarefas[std::size_t(position)].Arquivo;
    FIndexSelecionado = position;
    // accept closes the window with Accepted, the result that tells the caller to read
    // ArquivoSelecionado and IndexSelecionado.
    accept();
}

void TFormTarefas::SelecionarTarefa() {
    const int position = SelectedPosition();
    if (position < 0 || std::size_t(position) >= FTarefas.size()) {
        FMensagem.Show(shared::TMessageType::mtWarning, shared::TButtonType::btOK,
                       text(texts::kLegendaTarefas), text(texts::kLegendaJanelaTarefas),
                       text(texts::kSelecioneTarefa));
        return;
    }
    Escolher(position);
}

void TFormTarefas::RzLvTarefasDblClick(QTreeWidgetItem* item) {
    if (item == nullptr || item->parent() != FGrupoPendentes) return;
    const int position = FGrupoPendentes->indexOfChild(item);
    // The header row and any row past the end of FTarefas are ignored.
    if (position >= 0 && std::size_t(position) < FTarefas.size()) Escolher(position);
}

void TFormTarefas::Excluir1Click() {
    const int position = SelectedPosition();
    if (position < 0 || std::size_t(position) >= FTarefas.size() || !Manager) return;
    const shared::TDialogResult answer =
        FMensagem.Show(shared::TMessageType::mtInformation, shared::TButtonType::btYesNo,
                       text(texts::kLegendaTarefas), text(texts::kLegendaJanelaTarefas),
                       text(texts::kConfirmarExclusao));
    // Any answer other than Yes leaves the task in place.
    if (answer.ModalResult != shared::mrYes) return;
    const platform::Result<bool> deleted =
        Manager->DeleteTask(NomeLoteria, position, FTarefas[std::size_t(position)].Arquivo);
    if (!deleted) MostrarErro(deleted.error().message);
    // The rows are rebuilt from the manager even after a failed delete, so the list shows what the
    // manager holds.
    CarregarTarefas();
}

void TFormTarefas::MostrarErro(const std::string& texto) {
    FMensagem.Show(shared::TMessageType::mtError, shared::TButtonType::btOK,
                   text(texts::kLegendaErro), text(texts::kLegendaJanelaTarefas),
                   QString::fromStdString(texto));
}

}  // namespace print

#include "moc_form_tarefas.cpp"
