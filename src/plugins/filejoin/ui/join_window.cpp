/*
 * The base of the file join windows: it builds the shared dialog and leaves the add, remove and
 * run slots to each subclass. The grid is the shared state, and its hidden third column holds each
 * file's full path. Subclass slots add and remove rows through addListedFile and
 * removeSelectedFile. A run calls readyToRun first, then listedFiles for the paths in grid order,
 * and finally openIfWritten or reportFailure. The options and footer layouts stay reachable so a
 * subclass can add its own controls.
 */
#include "plugins/filejoin/ui/join_window.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

#include "platform/ascii_case.h"
#include "plugins/filejoin/ui/filejoin_texts.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"
#include "pluginsupport/client/sdk_calls.h"
#include "pluginsupport/client/window_parts.h"

namespace filejoin {
namespace {

// Column indices of grid_arquivos: an icon, the bare file name shown to the user, and the full
// path, which is kept hidden and is what the lookups and the run read.
enum Column { campo_imagem = 0, campo_arquivo = 1, campo_arquivo_completo = 2 };

// toStdString gives UTF-8, so only ASCII letters fold: "JOGOS.TXT" matches "jogos.txt", but "Ç"
// and "ç" stay different bytes.
bool sameIgnoringAsciiCase(const QString& a, const QString& b) {
    return platform::equalIgnoringAsciiCase(a.toStdString(), b.toStdString());
}

}  // namespace

// Round trip through QString so the support library's AutoFormatting gets its text and its result
// comes back as std::string.
std::string formatWithSdk(const std::string& line, bool sorted) {
    return sdkcalls::AutoFormatting(QString::fromStdString(line), sorted).toStdString();
}

// openWrittenFile defaults to ExecuteFile; it is a public member, so a caller can swap in another
// action before a run.
JoinWindow::JoinWindow(const Setup& setup, QWidget* parent)
    : QDialog(parent), openWrittenFile([](const QString& path) { sdkcalls::ExecuteFile(path); }) {
    plugin_window::setUpWindow(*this, setup.caption, setup.clientSize);
    auto* layout = new QVBoxLayout(this);
    plugin_window::addHeader(*layout, setup.caption, setup.header);
    const plugin_window::FileRow output = plugin_window::addFileRow(*layout, texts::kOutputLabel);
    arq_jogo_txt = output.path;
    b01 = output.chooser;

    auto* body = new QHBoxLayout;
    // Starts with no rows and three columns, in the order of the Column enum.
    grid_arquivos = new QTableWidget(0, 3, this);
    grid_arquivos->setObjectName(QStringLiteral("grid_arquivos"));
    grid_arquivos->setHorizontalHeaderLabels({QString(), texts::kFileColumn, QString()});
    grid_arquivos->horizontalHeader()->setFixedHeight(32);
    grid_arquivos->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_arquivos->verticalHeader()->setDefaultSectionSize(28);
    grid_arquivos->verticalHeader()->hide();
    grid_arquivos->setColumnWidth(campo_imagem, 48);
    grid_arquivos->setColumnWidth(campo_arquivo, 311);
    grid_arquivos->setColumnHidden(campo_arquivo_completo, true);
    grid_arquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_arquivos->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_arquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body->addWidget(grid_arquivos);

    auto* side = new QVBoxLayout;
    bt_add = new QPushButton(texts::kAddFile, this);
    bt_add->setObjectName(QStringLiteral("bt_add"));
    bt_remove = new QPushButton(texts::kRemoveFile, this);
    bt_remove->setObjectName(QStringLiteral("bt_remove"));
    chk_autoformatacao = new QCheckBox(texts::kAutoFormat, this);
    chk_autoformatacao->setObjectName(QStringLiteral("chk_autoformatacao"));
    chk_ordenar = new QCheckBox(texts::kSortEachLine, this);
    chk_ordenar->setObjectName(QStringLiteral("chk_ordenar"));
    // Sorting only applies to auto-formatted lines, so it starts disabled; chk_autoformatacaoClick
    // enables it.
    chk_ordenar->setEnabled(false);
    side->addWidget(bt_add);
    side->addWidget(bt_remove);
    side->addSpacing(12);
    side->addWidget(chk_autoformatacao);
    side->addWidget(chk_ordenar);
    // Left empty here; a subclass fills it through options(), under the two check boxes.
    options_ = new QVBoxLayout;
    side->addLayout(options_);
    side->addStretch();
    body->addLayout(side);
    layout->addLayout(body);

    footer_ = new QHBoxLayout;
    footer_->addStretch();
    bt_gerar = new QPushButton(setup.runCaption, this);
    bt_gerar->setObjectName(QStringLiteral("bt_gerar"));
    // Keeps the run button from becoming the dialog's default, so Enter typed in the path field
    // does not start a run.
    bt_gerar->setAutoDefault(false);
    footer_->addWidget(bt_gerar);
    layout->addLayout(footer_);

    // bt_addClick, bt_removeClick and bt_gerarClick are pure virtual, so these connections reach
    // the subclass overrides.
    connect(b01, &QToolButton::clicked, this, &JoinWindow::b01Click);
    connect(bt_add, &QPushButton::clicked, this, &JoinWindow::bt_addClick);
    connect(bt_remove, &QPushButton::clicked, this, &JoinWindow::bt_removeClick);
    connect(bt_gerar, &QPushButton::clicked, this, &JoinWindow::bt_gerarClick);
    connect(chk_autoformatacao, &QCheckBox::clicked, this, &JoinWindow::chk_autoformatacaoClick);
}

// A cancelled dialog yields no value, and then the output path stays as it was.
void JoinWindow::b01Click() {
    if (const auto chosen = sdkcalls::DialogSaveFile(this, QString(), texts::kFileType))
        arq_jogo_txt->setText(*chosen);
}

// Unchecking auto-format also unchecks sort, so sort is never left checked while it is disabled.
void JoinWindow::chk_autoformatacaoClick() {
    const bool formatting = chk_autoformatacao->isChecked();
    chk_ordenar->setEnabled(formatting);
    if (!formatting) chk_ordenar->setChecked(false);
}

// Linear scan over the hidden path column; every row has that item because addListedFile sets all
// three.
bool JoinWindow::FileInList(const QString& path) const {
    for (int row = 0; row < grid_arquivos->rowCount(); ++row) {
        if (sameIgnoringAsciiCase(grid_arquivos->item(row, campo_arquivo_completo)->text(), path))
            return true;
    }
    return false;
}

bool JoinWindow::addListedFile(const QString& path, const QString& listedText) {
    if (FileInList(path)) {
        warn(texts::kListedTitle, listedText);
        return false;
    }
    // Appends at the end, so the run's order is the order in which files were added.
    const int row = grid_arquivos->rowCount();
    grid_arquivos->insertRow(row);
    auto* image = new QTableWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), QString());
    grid_arquivos->setItem(row, campo_imagem, image);
    grid_arquivos->setItem(row, campo_arquivo, new QTableWidgetItem(QFileInfo(path).fileName()));
    grid_arquivos->setItem(row, campo_arquivo_completo, new QTableWidgetItem(path));
    // Selecting the new row lets a Remove click right after it take that file away.
    grid_arquivos->selectRow(row);
    grid_arquivos->scrollToItem(grid_arquivos->item(row, campo_arquivo));
    grid_arquivos->setFocus();
    return true;
}

// With single selection there is at most one range, and its top row is the selected row.
bool JoinWindow::removeSelectedFile() {
    const QList<QTableWidgetSelectionRange> selected = grid_arquivos->selectedRanges();
    if (selected.isEmpty()) {
        warn(texts::kNothingSelectedTitle, texts::kNothingSelectedText);
        return false;
    }
    grid_arquivos->removeRow(selected.first().topRow());
    // Qt may move the selection to the neighbouring row; clearing it makes a second Remove click
    // warn instead of deleting that neighbour.
    grid_arquivos->clearSelection();
    grid_arquivos->setCurrentItem(nullptr);
    return true;
}

// Paths come in grid order, converted with toStdString (UTF-8).
std::vector<std::filesystem::path> JoinWindow::listedFiles() const {
    std::vector<std::filesystem::path> files;
    for (int row = 0; row < grid_arquivos->rowCount(); ++row)
        files.emplace_back(grid_arquivos->item(row, campo_arquivo_completo)->text().toStdString());
    return files;
}

// The output check comes first, so with no output and one file only the missing output is
// reported. A single listed file is refused because at least two rows are required.
bool JoinWindow::readyToRun() {
    if (arq_jogo_txt->text().isEmpty()) {
        warn(texts::kNoOutputTitle, texts::kNoOutputText);
        return false;
    }
    if (grid_arquivos->rowCount() < 2) {
        warn(texts::kTooFewTitle, texts::kTooFewText);
        return false;
    }
    return true;
}

void JoinWindow::warn(const QString& instruction, const QString& content) {
    sdkcalls::VRMTaskDlgSimple(this, instruction, content, VRM_ICON_WARNING);
}

// An empty instruction leaves the error's message as the dialog's only text.
void JoinWindow::reportFailure(const platform::Error& error) {
    sdkcalls::VRMTaskDlgSimple(this, QString(), QString::fromStdString(error.message),
                               VRM_ICON_ERROR);
}

// A run that wrote no file opens nothing.
void JoinWindow::openIfWritten(const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) openWrittenFile(QString::fromStdString(path.string()));
}

}  // namespace filejoin

#include "moc_join_window.cpp"
