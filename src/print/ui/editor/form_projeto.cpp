/*
 * Provides the template editor page: a catalogue of components grouped by name, a table of the
 * placed marks, and four footer measures. All data lives in the TemplateModel passed in, which is
 * held by pointer and not owned. Each command calls a function on that model and then redraws the
 * table through MostrarMarcas, giving the rows to select again. Selections are read from the
 * widgets as row or catalogue indices. AtualizarAcoes re-enables the commands whenever either
 * selection changes or a list is redrawn. The model's warnings reach the presenter through
 * OnAviso, which the constructor sets and the destructor clears.
 */
#include "print/ui/editor/form_projeto.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "print/core/print_texts.h"
#include "print/ui/dialog_wait.h"
#include "print/ui/editor/dialog_frame.h"
#include "print/ui/editor/editor_texts.h"
#include "print/ui/editor/form_editar.h"
#include "print/ui/editor/form_incrementar.h"
#include "print/ui/editor/form_lote.h"
#include "print/ui/editor/modal_runner.h"
#include "print/ui/template_notices.h"
#include "shared/ui/custom_message_dialog.h"

namespace print {
namespace {

using shared::TButtonType;
using shared::TCustomMessageDialog;
using shared::TMessageType;

// Data role that holds a catalogue entry's index into FComponentes. Group nodes never set it.
constexpr int kPapelComponente = Qt::UserRole;

// Columns of the marks list; the first one is hidden.
enum ColunaMarca {
    kColunaOculta,
    kColunaId,
    kColunaComponente,
    kColunaTopo,
    kColunaEsquerda,
    kColunaAltura,
    kColunaLargura,
    kTotalColunas
};
constexpr int kLarguraId = 65;
constexpr int kLarguraMedida = 80;

// Shows the busy cursor for one command.
class CursorOcupado {
public:
    // Sets the wait cursor on construction and restores it on destruction, so early returns and
    // exceptions also restore it. Copying is deleted so one set cannot be restored twice.
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

// Icons of the catalogue's blocks: one colour per image index.
QIcon iconeDoBloco(int imagemIndex) {
    static const QColor cores[] = {QColor(0x2E, 0x7D, 0x32), QColor(0x15, 0x65, 0xC0),
                                   QColor(0xC6, 0x28, 0x28), QColor(0xEF, 0x6C, 0x00),
                                   QColor(0x6A, 0x1B, 0x9A), QColor(0x00, 0x83, 0x8F)};
    QPixmap pixmap(12, 12);
    // The cast to unsigned keeps the index inside the array even for a negative value. For
    // example, 7 % 6 = 1 picks the second colour.
    pixmap.fill(cores[static_cast<unsigned>(imagemIndex) % std::size(cores)]);
    return QIcon(pixmap);
}

}  // namespace

TFormProjeto::TFormProjeto(TemplateModel& modelo, QWidget* parent,
                           shared::MessagePresenter& presenter)
    : QWidget(parent), FModelo(&modelo), presenter_(presenter) {
    // The callback captures this, which is why the destructor resets it.
    FModelo->OnAviso = [this](const TAvisoTemplate& aviso) {
        MostrarAvisoTemplate(aviso, this, presenter_);
    };
    // The actions must exist before the screen, because CriarGrupoParametros connects its buttons
    // to ActParamEditar and ActParamDeletar.
    CriarAcoes();
    CriarTela();
    // An empty selection leaves no row selected, and this call also sets the marks total and the
    // action states.
    MostrarMarcas({});
    MostrarRodape();
}

TFormProjeto::~TFormProjeto() {
    // Cleared so the model no longer calls a widget that has been destroyed.
    FModelo->OnAviso = nullptr;
}

void TFormProjeto::CriarTela() {
    FundoBranco(*this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(CriarGrupoComponentes(), 0, 0);
    layout->addWidget(CriarGrupoParametros(), 0, 1);
    layout->addWidget(CriarGrupoRodape(), 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 3);
    layout->setRowStretch(0, 1);
    // From the catalogue to the marks and their buttons, then the footer.
    setTabOrder(RzLvComponentes, RzLvParametros);
    setTabOrder(RzLvParametros, RzBitBtnEditar);
    setTabOrder(RzBitBtnEditar, RzBitBtnDeletar);
    setTabOrder(RzBitBtnDeletar, RzSpnEdtRpTopo);
    setTabOrder(RzSpnEdtRpTopo, RzSpnEdtRpEsquerda);
    setTabOrder(RzSpnEdtRpEsquerda, RzSpnEdtRpAltura);
    setTabOrder(RzSpnEdtRpAltura, RzSpnEdtRpLargura);
}

QGroupBox* TFormProjeto::CriarGrupoComponentes() {
    auto* grupo = new QGroupBox(Texto(editor_texts::kGrupoComponentes), this);
    auto* layout = new QVBoxLayout(grupo);
    RzLvComponentes = new QTreeWidget(grupo);
    RzLvComponentes->setObjectName(QStringLiteral("RzLvComponentes"));
    RzLvComponentes->setHeaderLabels({Texto(editor_texts::kColunaItens)});
    RzLvComponentes->header()->hide();
    RzLvComponentes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RzLvComponentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzLvComponentes->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(RzLvComponentes);
    LblTotalComponentes = RotuloNegrito("LblTotalComponentes", grupo);
    layout->addWidget(LblTotalComponentes);
    connect(RzLvComponentes, &QTreeWidget::itemSelectionChanged, this,
            &TFormProjeto::AtualizarAcoes);
    connect(RzLvComponentes, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) {
                PMComponentes->popup(RzLvComponentes->viewport()->mapToGlobal(ponto));
            });
    connect(RzLvComponentes, &QTreeWidget::itemDoubleClicked, this, [this] {
        // With several components selected, a double-click does nothing; ActCompIncluir runs only
        // for exactly one.
        if (ComponentesSelecionados().size() == 1) ActCompIncluir->trigger();
    });
    return grupo;
}

QGroupBox* TFormProjeto::CriarGrupoParametros() {
    auto* grupo = new QGroupBox(Texto(editor_texts::kGrupoParametros), this);
    auto* layout = new QVBoxLayout(grupo);
    RzLvParametros = new QTreeWidget(grupo);
    RzLvParametros->setObjectName(QStringLiteral("RzLvParametros"));
    // The hidden first column holds an empty string. Only the component column stretches; the id
    // and measure columns keep fixed widths.
    RzLvParametros->setColumnCount(kTotalColunas);
    RzLvParametros->setHeaderLabels(
        {QString(), Texto(editor_texts::kColunaId), Texto(editor_texts::kColunaComponente),
         Texto(editor_texts::kColunaTopo), Texto(editor_texts::kColunaEsquerda),
         Texto(editor_texts::kColunaAltura), Texto(editor_texts::kColunaLargura)});
    RzLvParametros->setColumnHidden(kColunaOculta, true);
    RzLvParametros->setRootIsDecorated(false);
    RzLvParametros->setSortingEnabled(false);
    RzLvParametros->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RzLvParametros->setSelectionBehavior(QAbstractItemView::SelectRows);
    RzLvParametros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzLvParametros->setUniformRowHeights(true);
    RzLvParametros->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* cabecalho = RzLvParametros->header();
    cabecalho->setStretchLastSection(false);
    cabecalho->setSectionResizeMode(kColunaComponente, QHeaderView::Stretch);
    RzLvParametros->setColumnWidth(kColunaId, kLarguraId);
    for (int coluna = kColunaTopo; coluna <= kColunaLargura; ++coluna)
        RzLvParametros->setColumnWidth(coluna, kLarguraMedida);
    for (int coluna = kColunaId; coluna < kTotalColunas; ++coluna)
        if (coluna != kColunaComponente)
            RzLvParametros->headerItem()->setTextAlignment(coluna, Qt::AlignCenter);
    layout->addWidget(RzLvParametros);
    auto* rodape = new QHBoxLayout;
    LblTotalParametros = RotuloNegrito("LblTotalParametros", grupo);
    rodape->addWidget(LblTotalParametros, 1);
    RzBitBtnEditar = new QPushButton(Texto(editor_texts::kEditar), grupo);
    RzBitBtnEditar->setObjectName(QStringLiteral("RzBitBtnEditar"));
    RzBitBtnDeletar = new QPushButton(Texto(editor_texts::kDeletar), grupo);
    RzBitBtnDeletar->setObjectName(QStringLiteral("RzBitBtnDeletar"));
    rodape->addWidget(RzBitBtnEditar);
    rodape->addWidget(RzBitBtnDeletar);
    layout->addLayout(rodape);
    // The buttons trigger the actions, so the buttons and the menu share one handler.
    // AtualizarAcoes copies the actions' enabled state onto the buttons.
    connect(RzBitBtnEditar, &QPushButton::clicked, ActParamEditar, &QAction::trigger);
    connect(RzBitBtnDeletar, &QPushButton::clicked, ActParamDeletar, &QAction::trigger);
    connect(RzLvParametros, &QTreeWidget::itemSelectionChanged, this,
            &TFormProjeto::AtualizarAcoes);
    connect(RzLvParametros, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Edits only while ActParamEditar is enabled, which needs exactly one selected mark.
        if (ActParamEditar->isEnabled()) ActParamEditar->trigger();
    });
    connect(RzLvParametros, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) {
                PMParametros->popup(RzLvParametros->viewport()->mapToGlobal(ponto));
            });
    return grupo;
}

QGroupBox* TFormProjeto::CriarGrupoRodape() {
    auto* grupo = new QGroupBox(Texto(editor_texts::kGrupoRodape), this);
    auto* layout = new QHBoxLayout(grupo);
    // Every field sends valueChanged to RodapeAlterado, so each edit writes all four footer values
    // into the model. MostrarRodape blocks these signals while it loads values.
    const auto campo = [this, grupo, layout](const char* nome, const char* rotulo) {
        auto* spin = CampoMilimetros(nome, grupo);
        auto* label = new QLabel(Texto(rotulo), grupo);
        label->setBuddy(spin);
        layout->addWidget(label);
        layout->addWidget(spin);
        connect(spin, &QDoubleSpinBox::valueChanged, this, &TFormProjeto::RodapeAlterado);
        return spin;
    };
    RzSpnEdtRpTopo = campo("RzSpnEdtRpTopo", editor_texts::kTopoMm);
    RzSpnEdtRpEsquerda = campo("RzSpnEdtRpEsquerda", editor_texts::kEsquerdaMm);
    RzSpnEdtRpAltura = campo("RzSpnEdtRpAltura", editor_texts::kAlturaMm);
    RzSpnEdtRpLargura = campo("RzSpnEdtRpLargura", editor_texts::kLarguraMm);
    layout->addStretch(1);
    return grupo;
}

QAction* TFormProjeto::NovaAcao(const char* nome, const char* legenda,
                                std::function<void()> comando) {
    auto* acao = new QAction(Texto(legenda), this);
    acao->setObjectName(QString::fromLatin1(nome));
    // this is the connection's context, so the command stops firing once the widget is destroyed.
    connect(acao, &QAction::triggered, this, std::move(comando));
    return acao;
}

void TFormProjeto::CriarAcoes() {
    ActCompIncluir = NovaAcao("ActCompIncluir", editor_texts::kIncluirItens,
                              [this] { ActCompIncluirExecute(); });
    ActCompInserirItem = NovaAcao("ActCompInserirItem", editor_texts::kInserirItens,
                                  [this] { ActCompInserirItemExecute(); });
    ActCompSelecionarTudo = NovaAcao("ActCompSelecionarTudo", editor_texts::kSelecionarTudo,
                                     [this] { RzLvComponentes->selectAll(); });
    ActCompDesmacarTodos = NovaAcao("ActCompDesmacarTodos", editor_texts::kDesmarcarTodos,
                                    [this] { RzLvComponentes->clearSelection(); });
    ActParamEditar =
        NovaAcao("ActParamEditar", editor_texts::kEditar, [this] { ActParamEditarExecute(); });
    ActParamDeletar =
        NovaAcao("ActParamDeletar", editor_texts::kDeletar, [this] { ActParamDeletarExecute(); });
    ActParamSelecionarTudo = NovaAcao("ActParamSelecionarTudo", editor_texts::kSelecionarTudo,
                                      [this] { RzLvParametros->selectAll(); });
    ActParamDesmarcarTodos = NovaAcao("ActParamDesmarcarTodos", editor_texts::kDesmarcarTodos,
                                      [this] { RzLvParametros->clearSelection(); });
    ActParamReordenar = NovaAcao("ActParamReordenar", editor_texts::kReordenar,
                                 [this] { ActParamReordenarExecute(); });
    ActParamAtualizarNomes = NovaAcao("ActParamAtualizarNomes", editor_texts::kAtualizarNomes,
                                      [this] { ActParamAtualizarNomesExecute(); });
    ActParamMoverCima = NovaAcao("ActParamMoverCima", editor_texts::kMoverCima,
                                 [this] { ActParamMoverCimaExecute(); });
    ActParamMoverBaixo = NovaAcao("ActParamMoverBaixo", editor_texts::kMoverBaixo,
                                  [this] { ActParamMoverBaixoExecute(); });
    // The text pointers are captured by value. pergunta becomes the value dialog's window title
    // and rotulo its label.
    const auto lote = [this](const char* nome, const char* legenda, TColunaMedida coluna,
                             const char* pergunta, const char* rotulo) {
        return NovaAcao(nome, legenda, [this, coluna, pergunta, rotulo] {
            AplicarLote(coluna, pergunta, rotulo);
        });
    };
    ActParamLoteTopo = lote("ActParamLoteTopo", editor_texts::kTopoMm, TColunaMedida::Topo,
                            editor_texts::kLoteTopo, editor_texts::kTopoMm);
    ActParamLoteEsquerda =
        lote("ActParamLoteEsquerda", editor_texts::kEsquerdaMm, TColunaMedida::Esquerda,
             editor_texts::kLoteEsquerda, editor_texts::kEsquerdaMm);
    ActParamLoteAltura = lote("ActParamLoteAltura", editor_texts::kAlturaMm, TColunaMedida::Altura,
                              editor_texts::kLoteAltura, editor_texts::kAlturaMm);
    ActParamLoteLargura =
        lote("ActParamLoteLargura", editor_texts::kLarguraMm, TColunaMedida::Largura,
             editor_texts::kLoteLargura, editor_texts::kLarguraMm);
    ActParamIncValor = NovaAcao("ActParamIncValor", editor_texts::kIncrementarValor,
                                [this] { ActParamIncValorExecute(); });

    PMComponentes = new QMenu(this);
    PMComponentes->setObjectName(QStringLiteral("PMComponentes"));
    PMComponentes->addActions({ActCompIncluir, ActCompInserirItem});
    PMComponentes->addSeparator();
    PMComponentes->addActions({ActCompSelecionarTudo, ActCompDesmacarTodos});

    PMParametros = new QMenu(this);
    PMParametros->setObjectName(QStringLiteral("PMParametros"));
    PMParametros->addActions({ActParamEditar, ActParamDeletar, ActParamSelecionarTudo,
                              ActParamDesmarcarTodos, ActParamReordenar, ActParamAtualizarNomes});
    PMParametros->addSeparator();
    PMParametros->addActions({ActParamMoverCima, ActParamMoverBaixo});
    PMParametros->addSeparator();
    MnAplicarLote = PMParametros->addMenu(Texto(editor_texts::kAplicarLote));
    MnAplicarLote->setObjectName(QStringLiteral("MnAplicarLote"));
    MnAplicarLote->addActions(
        {ActParamLoteTopo, ActParamLoteEsquerda, ActParamLoteAltura, ActParamLoteLargura});
    MnAplicarLote->addSeparator();
    MnAplicarLote->addAction(ActParamIncValor);
    // Batch values and increments only make sense over several marks.
    connect(PMParametros, &QMenu::aboutToShow, this,
            [this] { MnAplicarLote->setEnabled(MarcasSelecionadas().size() >= 2); });
}

void TFormProjeto::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Listing once is enough: the header command lists again after a change
    // of lottery, and a tab shown again keeps its selection.
    if (!FComponentesListados) ListarComponentes();
}

void TFormProjeto::ListarComponentes() {
    const CursorOcupado cursor;
    // The flag is set before listing, so a later show does not list again even if this listing
    // throws.
    FComponentesListados = true;
    FModelo->ListarComponentes();
    MostrarComponentes();
}

bool TFormProjeto::SalvarTemplate(const std::string& caminho) {
    return FModelo->SalvarTemplate(caminho);
}

bool TFormProjeto::CarregarTemplate(const std::string& caminho) {
    // The tables are redrawn whatever the result, so a failed load still shows what the model now
    // holds.
    const bool carregado = FModelo->CarregarTemplate(caminho);
    MostrarMarcas({});
    MostrarRodape();
    return carregado;
}

int TFormProjeto::SincronizarComponentes() {
    const int removidos = FModelo->SincronizarComponentes();
    MostrarMarcas({});
    return removidos;
}

// Rebuilds the catalogue: one bold, unselectable node per name from GruposComponentes, with each
// component placed under the node of its Grupo. Each component's Grupo is expected to be one of
// those names, because its position in that list picks the parent node.
void TFormProjeto::MostrarComponentes() {
    RzLvComponentes->clear();
    const std::vector<TComponenteItem>& componentes = FModelo->FComponentes();
    std::vector<QTreeWidgetItem*> grupos;
    for (const std::string& nome : FModelo->GruposComponentes()) {
        auto* grupo = new QTreeWidgetItem(RzLvComponentes, {QString::fromStdString(nome)});
        grupo->setFlags(Qt::ItemIsEnabled);
        QFont bold = grupo->font(0);
        bold.setBold(true);
        grupo->setFont(0, bold);
        grupos.push_back(grupo);
    }
    // A second call to GruposComponentes for the lookup. It must return the same names in the same
    // order as the first call, which built the nodes.
    const std::vector<std::string> nomes = FModelo->GruposComponentes();
    for (std::size_t i = 0; i < componentes.size(); ++i) {
        const auto posicao = std::find(nomes.begin(), nomes.end(), componentes[i].Grupo);
        auto* entrada = new QTreeWidgetItem(grupos[posicao - nomes.begin()],
                                            {QString::fromStdString(componentes[i].Descricao)});
        entrada->setIcon(0, iconeDoBloco(componentes[i].ImagemIndex));
        // Stores the position in FComponentes, so ComponentesSelecionados returns indices that
        // IncluirComponentes can use directly.
        entrada->setData(0, kPapelComponente, static_cast<int>(i));
    }
    RzLvComponentes->expandAll();
    LblTotalComponentes->setText(QString::fromStdString(FModelo->RotuloTotalComponentes()));
    AtualizarAcoes();
}

void TFormProjeto::MostrarMarcas(const std::vector<int>& selecao) {
    // Repaints and signals are paused while the rows are rebuilt, so itemSelectionChanged does not
    // fire for every setSelected. AtualizarAcoes then runs once at the end.
    RzLvParametros->setUpdatesEnabled(false);
    const QSignalBlocker bloqueio(RzLvParametros);
    RzLvParametros->clear();
    QList<QTreeWidgetItem*> itens;
    for (const TLinhaParametro& linha : FModelo->Parametros()) {
        auto* item = new QTreeWidgetItem(
            {QString(), QString::fromStdString(linha.Id), QString::fromStdString(linha.Rotulo),
             QString::fromStdString(linha.Topo), QString::fromStdString(linha.Esquerda),
             QString::fromStdString(linha.Altura), QString::fromStdString(linha.Largura)});
        item->setIcon(kColunaComponente, iconeDoBloco(linha.ImagemIndex));
        for (int coluna = kColunaId; coluna < kTotalColunas; ++coluna)
            if (coluna != kColunaComponente) item->setTextAlignment(coluna, Qt::AlignCenter);
        itens.push_back(item);
    }
    RzLvParametros->addTopLevelItems(itens);
    // Rows outside the new table are skipped. For example, a selection of {2, 9} on 5 rows selects
    // only row 2.
    for (const int linha : selecao)
        if (linha >= 0 && linha < itens.size()) itens[linha]->setSelected(true);
    if (!selecao.empty() && selecao.back() < itens.size())
        RzLvParametros->scrollToItem(itens[selecao.back()]);
    RzLvParametros->setUpdatesEnabled(true);
    // The model updates its total before the label reads RotuloTotalParametros.
    FModelo->AtualizarTotalParametros();
    LblTotalParametros->setText(QString::fromStdString(FModelo->RotuloTotalParametros()));
    AtualizarAcoes();
}

void TFormProjeto::MostrarRodape() {
    const TRodapeJogo& rodape = FModelo->Rodape();
    const std::pair<QDoubleSpinBox*, TMedida> campos[] = {{RzSpnEdtRpTopo, rodape.Topo},
                                                          {RzSpnEdtRpEsquerda, rodape.Esquerda},
                                                          {RzSpnEdtRpAltura, rodape.Altura},
                                                          {RzSpnEdtRpLargura, rodape.Largura}};
    for (const auto& [campo, valor] : campos) {
        // Each field is set with its signals blocked. Otherwise RodapeAlterado would push a mix of
        // new and old values into the model after the first field changed.
        const QSignalBlocker bloqueio(campo);
        campo->setValue(static_cast<double>(valor));
    }
}

void TFormProjeto::RodapeAlterado() {
    // All four fields are read on any change and passed by position, so the order Topo, Esquerda,
    // Largura, Altura must match TRodapeJogo's member order.
    FModelo->DefinirRodape({RzSpnEdtRpTopo->value(), RzSpnEdtRpEsquerda->value(),
                            RzSpnEdtRpLargura->value(), RzSpnEdtRpAltura->value()});
}

// Returns selected row indices in ascending order, from top to bottom.
std::vector<int> TFormProjeto::MarcasSelecionadas() const {
    std::vector<int> linhas;
    for (int i = 0; i < RzLvParametros->topLevelItemCount(); ++i)
        if (RzLvParametros->topLevelItem(i)->isSelected()) linhas.push_back(i);
    return linhas;
}

void TFormProjeto::SelecionarMarcas(const std::vector<int>& linhas) {
    RzLvParametros->clearSelection();
    for (const int linha : linhas)
        if (QTreeWidgetItem* item = RzLvParametros->topLevelItem(linha)) item->setSelected(true);
}

std::vector<int> TFormProjeto::ComponentesSelecionados() const {
    std::vector<int> componentes;
    for (const QTreeWidgetItem* item : RzLvComponentes->selectedItems()) {
        const QVariant indice = item->data(0, kPapelComponente);
        if (indice.isValid()) componentes.push_back(indice.toInt());
    }
    // Sorted, so components are included in catalogue order rather than in click order.
    std::sort(componentes.begin(), componentes.end());
    return componentes;
}

void TFormProjeto::SelecionarComponentes(const std::vector<int>& componentes) {
    RzLvComponentes->clearSelection();
    for (int g = 0; g < RzLvComponentes->topLevelItemCount(); ++g) {
        QTreeWidgetItem* grupo = RzLvComponentes->topLevelItem(g);
        for (int e = 0; e < grupo->childCount(); ++e) {
            QTreeWidgetItem* entrada = grupo->child(e);
            const int indice = entrada->data(0, kPapelComponente).toInt();
            entrada->setSelected(std::find(componentes.begin(), componentes.end(), indice) !=
                                 componentes.end());
        }
    }
}

// Enables each command only for a selection it can act on. Editing needs exactly one mark, moving
// depends on PodeMoverCima and PodeMoverBaixo, and inserting needs components plus at least one
// mark.
void TFormProjeto::AtualizarAcoes() {
    const std::size_t componentes = ComponentesSelecionados().size();
    const std::vector<int> marcas = MarcasSelecionadas();
    const int totalMarcas = RzLvParametros->topLevelItemCount();
    ActCompIncluir->setEnabled(componentes > 0);
    ActCompInserirItem->setEnabled(componentes > 0 && !marcas.empty());
    ActCompSelecionarTudo->setEnabled(!FModelo->FComponentes().empty());
    ActCompDesmacarTodos->setEnabled(componentes > 0);
    ActParamEditar->setEnabled(marcas.size() == 1);
    ActParamDeletar->setEnabled(!marcas.empty());
    ActParamSelecionarTudo->setEnabled(totalMarcas > 0);
    ActParamDesmarcarTodos->setEnabled(!marcas.empty());
    ActParamReordenar->setEnabled(totalMarcas > 0);
    ActParamAtualizarNomes->setEnabled(!marcas.empty());
    ActParamMoverCima->setEnabled(PodeMoverCima(marcas));
    ActParamMoverBaixo->setEnabled(PodeMoverBaixo(marcas, totalMarcas));
    RzBitBtnEditar->setEnabled(ActParamEditar->isEnabled());
    RzBitBtnDeletar->setEnabled(ActParamDeletar->isEnabled());
}

void TFormProjeto::IncluirComAviso(const char* espera, int aposLinha) {
    const CursorOcupado cursor;
    // Without a FormPrincipal, the wait message uses default options.
    const TWaitMessageOptions opcoes = FModelo->FormPrincipal
                                           ? FModelo->FormPrincipal->ObterOpcoesEspera()
                                           : TWaitMessageOptions{};
    std::vector<int> novas;
    // The lambda captures by reference and runs while the wait message is shown; it reads the
    // component selection at that moment.
    TDialogWait::ShowWaitMessage(
        Texto(espera),
        [&] { novas = IncluirComponentes(*FModelo, ComponentesSelecionados(), aposLinha); },
        opcoes);
    // MarcasSelecionadas runs as an argument before MostrarMarcas clears the table, so when
    // nothing was added the previous selection is kept.
    MostrarMarcas(novas.empty() ? MarcasSelecionadas() : novas);
}

void TFormProjeto::ActCompIncluirExecute() {
    IncluirComAviso(editor_texts::kIncluindo, -1);
}

void TFormProjeto::ActCompInserirItemExecute() {
    const std::vector<int> marcas = MarcasSelecionadas();
    // The action is enabled with any marks selected, but it inserts only when exactly one is
    // selected; otherwise it does nothing.
    if (marcas.size() != 1) return;
    IncluirComAviso(editor_texts::kInserindo, marcas.front());
}

void TFormProjeto::ActParamEditarExecute() {
    try {
        std::vector<int> marcas = MarcasSelecionadas();
        if (marcas.size() != 1) return;
        TFormEditar dialogo(this);
        dialogo.SetLote(LerLinha(*FModelo, marcas.front()));
        if (runModal(dialogo) != QDialog::Accepted) return;
        // The selection is read again after the dialog, and the row is written only if exactly one
        // mark is still selected.
        marcas = MarcasSelecionadas();
        if (marcas.size() == 1) EscreverLinha(*FModelo, marcas.front(), dialogo.GetLote());
        FModelo->SetModificado(true);
        MostrarMarcas(marcas);
    } catch (const std::exception& erro) {
        TCustomMessageDialog(presenter_)
            .Show(TMessageType::mtError, TButtonType::btOK, Texto(texts::kLegendaErro),
                  Texto(editor_texts::kTituloErroEditar), QString::fromUtf8(erro.what()));
    }
}

void TFormProjeto::ActParamDeletarExecute() {
    // One dialog object is used for both the confirmation and the success notice.
    const TCustomMessageDialog mensagem(presenter_);
    const std::vector<int> marcas = MarcasSelecionadas();
    // The command is enabled only with marks selected.
    if (marcas.empty()) return;
    // Only an explicit Yes deletes: closing the question keeps the marks.
    if (mensagem
            .Show(TMessageType::mtWarning, TButtonType::btYesNo, Texto(editor_texts::kConfirmacao),
                  Texto(editor_texts::kTituloDeletarItens), Texto(editor_texts::kConfirmarDeletar))
            .ModalResult != shared::mrYes)
        return;
    ExcluirLinhas(*FModelo, marcas);
    // Deleting shifts row indices, so no selection is restored.
    MostrarMarcas({});
    // The count comes from the selection taken before deleting; for example, 3 marks deleted show
    // 3.
    mensagem.Show(TMessageType::mtInformation, TButtonType::btOK, Texto(editor_texts::kSucesso),
                  Texto(editor_texts::kTituloItensDeletados),
                  QString::fromStdString(texts::fillText(editor_texts::kItensDeletados,
                                                         {std::to_string(marcas.size())})));
}

void TFormProjeto::ActParamReordenarExecute() {
    const CursorOcupado cursor;
    // Row order changes, so the old row indices would point at other marks; the table is redrawn
    // without a selection.
    ReordenarLinhas(*FModelo);
    MostrarMarcas({});
}

void TFormProjeto::ActParamAtualizarNomesExecute() {
    const CursorOcupado cursor;
    const std::vector<int> marcas = MarcasSelecionadas();
    RenomearLinhas(*FModelo, marcas);
    // Renaming keeps the rows where they are, so the same indices are selected again.
    MostrarMarcas(marcas);
}

void TFormProjeto::ActParamMoverCimaExecute() {
    // MoverCima returns the marks' new rows, so the selection follows the marks that moved.
    MostrarMarcas(MoverCima(*FModelo, MarcasSelecionadas()));
}

void TFormProjeto::ActParamMoverBaixoExecute() {
    MostrarMarcas(MoverBaixo(*FModelo, MarcasSelecionadas()));
}

// Returns nullopt when the dialog is cancelled. Otherwise it returns the field converted through
// MedidaDoCampo.
std::optional<TMedida> TFormProjeto::PedirValor(const char* legenda, const char* rotulo) {
    TFormLote dialogo(this);
    dialogo.setWindowTitle(Texto(legenda));
    dialogo.LblInfo->setText(Texto(rotulo));
    if (runModal(dialogo) != QDialog::Accepted) return std::nullopt;
    return MedidaDoCampo(*dialogo.RzSpnEdtValor);
}

void TFormProjeto::AplicarLote(TColunaMedida coluna, const char* legenda, const char* rotulo) {
    // The selection is read before the modal dialog opens.
    const std::vector<int> marcas = MarcasSelecionadas();
    // Cancel changes nothing; 0 is a value like any other (a mark on the edge).
    const std::optional<TMedida> valor = PedirValor(legenda, rotulo);
    if (!valor) return;
    const CursorOcupado cursor;
    AplicarValor(*FModelo, marcas, coluna, *valor);
    MostrarMarcas(marcas);
}

void TFormProjeto::ActParamIncValorExecute() {
    const std::vector<int> marcas = MarcasSelecionadas();
    TFormIncrementar dialogo(this, presenter_);
    // The count lets the dialog check the last mark's value against the measure range.
    dialogo.DefinirQuantidadeMarcas(static_cast<int>(marcas.size()));
    if (runModal(dialogo) != QDialog::Accepted) return;
    // The cast needs TColunaMedida's values to follow the dialog order 0 Topo, 1 Esquerda, 2
    // Altura, 3 Largura. accept has already ruled out -1.
    IncrementarValores(*FModelo, marcas, static_cast<TColunaMedida>(dialogo.ItemIndex()),
                       MedidaDoCampo(*dialogo.RzSpnEdtIniciar),
                       MedidaDoCampo(*dialogo.RzSpnEdtInc));
    MostrarMarcas(marcas);
}

TFormProjeto* ProjetoDaAba(QWidget* aba) {
    // findChild searches all descendants and returns one TFormProjeto. It returns null for a null
    // tab or a tab without one.
    return aba != nullptr ? aba->findChild<TFormProjeto*>() : nullptr;
}

}  // namespace print

#include "moc_form_projeto.cpp"
