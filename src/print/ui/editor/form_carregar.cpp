/*
 * Shows a dialog that lists the template files of one folder and records the path of the template
 * the user picks. The list is a one-column tree with one bold top-level node per lottery name and
 * the templates listed under it. The default constructor resolves the folder through
 * ObterPastaTemplates and hands it to the folder constructor. If that fails, it shows the error
 * and passes an empty folder, which gives an empty list. Each template entry stores its file path
 * under kPapelArquivo and group nodes store none, and accept uses that difference to tell a real
 * choice from a group.
 */
#include "print/ui/editor/form_carregar.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "print/core/print_texts.h"
#include "print/core/template_file.h"
#include "print/core/vrm_functions.h"
#include "print/ui/editor/editor_texts.h"
#include "print/ui/template_notices.h"
#include "shared/ui/custom_message_dialog.h"

namespace print {
namespace {

// Item data role that holds a template's full path. Only template entries set it, so a valid value
// here means the item is a real template.
constexpr int kPapelArquivo = Qt::UserRole;

// Returns the templates folder. On failure it first shows the error through the presenter and then
// returns an empty string, which ListarTemplatesDaPasta treats as "list nothing".
std::string pastaDoPrograma(QWidget* parent, shared::MessagePresenter& presenter) {
    platform::Result<std::string> pasta = ObterPastaTemplates();
    if (pasta) return pasta.value();
    MostrarAvisoTemplate({TTipoAviso::Erro, texts::kLegendaErro,
                          editor_texts::kTituloPastaTemplates, pasta.error().message},
                         parent, presenter);
    return {};
}

}  // namespace

TFormCarregar::TFormCarregar(QWidget* parent, shared::MessagePresenter& presenter)
    : TFormCarregar(pastaDoPrograma(parent, presenter), parent, presenter) {}

TFormCarregar::TFormCarregar(const std::string& pasta, QWidget* parent,
                             shared::MessagePresenter& presenter)
    : EditorDialog(Texto(editor_texts::kCarregar), parent), presenter_(presenter) {
    // The widgets must exist before listing, because ListarTemplatesDaPasta writes into
    // RzLvTemplates and LblTotalTemplates.
    CriarLista();
    ListarTemplatesDaPasta(pasta);
}

void TFormCarregar::CriarLista() {
    auto* grupo = new QGroupBox(Texto(editor_texts::kTemplates), this);
    auto* layout = new QVBoxLayout(grupo);
    RzLvTemplates = new QTreeWidget(grupo);
    RzLvTemplates->setObjectName(QStringLiteral("RzLvTemplates"));
    RzLvTemplates->setColumnCount(1);
    RzLvTemplates->header()->hide();
    RzLvTemplates->setSelectionMode(QAbstractItemView::SingleSelection);
    RzLvTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzLvTemplates->setMinimumSize(380, 260);
    layout->addWidget(RzLvTemplates);
    LblTotalTemplates = RotuloNegrito("LblTotalTemplates", grupo);
    layout->addWidget(LblTotalTemplates);
    Conteudo()->addWidget(grupo);
    // A double-click goes through the overridden accept, so double-clicking a lottery group shows
    // the same "select a template" notice as pressing OK.
    connect(RzLvTemplates, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

// Rebuilds the tree from scratch. A non-empty path that is_directory rejects, or cannot check,
// raises a warning, but ListarTemplates is still called on that path. An empty path skips both the
// warning and the listing.
void TFormCarregar::ListarTemplatesDaPasta(const std::string& pasta) {
    RzLvTemplates->clear();
    std::error_code erro;
    if (!pasta.empty() && !std::filesystem::is_directory(pasta, erro))
        MostrarAvisoTemplate(
            {TTipoAviso::Erro, texts::kLegendaErro, editor_texts::kTituloPastaTemplates,
             texts::fillText(editor_texts::kPastaTemplatesAusente, {pasta})},
            this, presenter_);
    const QIcon icone = style()->standardIcon(QStyle::SP_FileIcon);
    int total = 0;
    for (const TTemplateListado& modelo :
         pasta.empty() ? std::vector<TTemplateListado>{} : ListarTemplates(pasta)) {
        const QString loteria = QString::fromStdString(modelo.Loteria);
        QTreeWidgetItem* grupo = nullptr;
        // Linear search for an existing group with the same lottery text. This puts every template
        // of one lottery under a single node, whatever order ListarTemplates returns them in.
        for (int i = 0; i < RzLvTemplates->topLevelItemCount() && grupo == nullptr; ++i)
            if (RzLvTemplates->topLevelItem(i)->text(0) == loteria)
                grupo = RzLvTemplates->topLevelItem(i);
        if (grupo == nullptr) {
            grupo = new QTreeWidgetItem(RzLvTemplates, {loteria});
            // Only ItemIsEnabled is set, so a group node cannot be selected and only the template
            // entries under it can.
            grupo->setFlags(Qt::ItemIsEnabled);
            QFont bold = grupo->font(0);
            bold.setBold(true);
            grupo->setFont(0, bold);
            grupo->setExpanded(true);
        }
        // The entry text is kEntradaTemplate filled with the template's name and version. The path
        // stays hidden in the data role.
        auto* entrada = new QTreeWidgetItem(
            grupo, {QString::fromStdString(texts::fillText(editor_texts::kEntradaTemplate,
                                                           {modelo.Nome, modelo.Versao}))});
        entrada->setIcon(0, icone);
        entrada->setData(0, kPapelArquivo, QString::fromStdString(modelo.Arquivo));
        ++total;
    }
    // The count covers templates, not groups: three templates under two lotteries show 3.
    LblTotalTemplates->setText(Texto(editor_texts::kTotalTemplates) + QString::number(total));
}

void TFormCarregar::accept() {
    const QList<QTreeWidgetItem*> escolhidos = RzLvTemplates->selectedItems();
    // The list allows a single selection, so front() is the only item. A missing selection, or an
    // item without a path, keeps the dialog open with an information notice.
    if (escolhidos.isEmpty() || !escolhidos.front()->data(0, kPapelArquivo).isValid()) {
        shared::TCustomMessageDialog(presenter_)
            .Show(shared::TMessageType::mtInformation, shared::TButtonType::btOK,
                  Texto(texts::kLegendaInformacao), Texto(editor_texts::kTituloSelecao),
                  Texto(editor_texts::kSelecioneTemplate));
        return;
    }
    // The path is stored before the base accept closes the dialog, so ArquivoSelecionado is
    // already set when the caller sees Accepted.
    FArquivoSelecionado = escolhidos.front()->data(0, kPapelArquivo).toString().toStdString();
    EditorDialog::accept();
}

}  // namespace print

#include "moc_form_carregar.cpp"
