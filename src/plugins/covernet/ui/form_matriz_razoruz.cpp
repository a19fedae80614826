/*
 * Builds the covering-designs dialog and drives it. The list column holds the Listar button, the
 * grid over a DesignTableModel, and the update and total labels. The choice column holds the
 * search spins, the number field and the generate button. Listar fetches the designs through
 * CoverNetService behind a wait box, loads them and sets Listed; Buscar and Gerar refuse to act
 * until Listed is true. Any reset of the model, or move of the current row, refreshes the type and
 * total labels through sourceMatrizDataChange. Every click handler runs inside runGuarded, so no
 * exception leaves a slot.
 */
#include "plugins/covernet/ui/form_matriz_razoruz.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "plugins/common/loading_wait.h"
#include "plugins/covernet/core/bet_file.h"
#include "plugins/covernet/core/bet_mapping.h"
#include "plugins/covernet/core/covernet_texts.h"
#include "plugins/covernet/ui/design_table_model.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"
#include "pluginsupport/client/sdk_calls.h"
#include "shared/ui/qt_text.h"

namespace texts = covernet::texts;

namespace {

using shared::text;

constexpr int kClientWidth = 708;
constexpr int kClientHeight = 496;
// The spins' top value; their bottom, 0, stands for any value in DesignTable::search.
constexpr int kLargestFilter = 99;
// Passed to the number selector as its upper bound.
constexpr int kHighestSelectableNumber = 100;
// The grid's first three columns; the last takes the rest.
constexpr int kColumnWidths[] = {60, 64, 50};

// The label gets no parent here; the layout it is added to reparents it.
QLabel* boldLabel(const char* literal) {
    auto* label = new QLabel(text(literal));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Sets the object name and hands the widget back, so creating and naming fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox* filterSpin(const char* name) {
    auto* spin = named(new QSpinBox, name);
    spin->setRange(0, kLargestFilter);
    spin->setToolTip(text(texts::kSpinHint));
    return spin;
}

// The width a column needs so that the longest word of its title is not cut,
// measured in bold: a title is drawn so while the selected row crosses it.
int widestTitleWord(const QHeaderView* header, int column) {
    // The title comes from the model's header data, so it matches what the header draws.
    const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    qreal widest = 0;
    // Example: "Qtde Dez." measures "Qtde" and "Dez." separately and keeps the wider. The blanks
    // are where the title may wrap.
    for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The width is rounded up, and the header margin is added once for each side.
    return static_cast<int>(std::ceil(widest)) + 2 * margin;
}

// Qt slots must not let an exception through: the failure is said instead.
template <typename Handler>
void runGuarded(QWidget* window, Handler&& handler) {
    // Running out of memory gets its own message, and any other exception gets the generic one. In
    // both cases the slot returns normally.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        sdkcalls::VRMTaskDlgSimple(window, text(texts::kFalhaInterna),
                                   text(texts::kMemoriaInsuficiente), VRM_ICON_ERROR);
    } catch (...) {
        sdkcalls::VRMTaskDlgSimple(window, text(texts::kFalhaInterna), text(texts::kErroInesperado),
                                   VRM_ICON_ERROR);
    }
}

}  // namespace

// The model is created with the dialog as its parent, before buildWindow runs, because the grid is
// bound to it while the window is built.
Tform_matriz_razoruz::Tform_matriz_razoruz(covernet::SettingReader readSetting, QWidget* parent)
    : QDialog(parent),
      readSetting_(std::move(readSetting)),
      sourceMatriz_(new covernet::DesignTableModel(this)) {
    setObjectName(QStringLiteral("form_matriz_razoruz"));
    setWindowTitle(text(texts::kWindowCaption));
    setFixedSize(kClientWidth, kClientHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without auto-fill, the white palette's window colour would not be painted behind the
    // widgets.
    setAutoFillBackground(true);
    buildWindow();
}

Tform_matriz_razoruz::~Tform_matriz_razoruz() = default;

void Tform_matriz_razoruz::buildWindow() {
    auto* header = named(new QWidget, "header");
    auto* headerLayout = new QVBoxLayout(header);
    QLabel* title = boldLabel(texts::kHeaderTitle);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    auto* headerText = new QLabel(text(texts::kHeaderText));
    headerText->setWordWrap(true);
    headerLayout->addWidget(title);
    headerLayout->addWidget(headerText);

    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->addWidget(header);
    auto* columns = new QHBoxLayout;
    // Equal stretch factors give the two columns equal widths.
    columns->addWidget(buildListColumn(), 1);
    columns->addWidget(buildChoiceColumn(), 1);
    windowLayout->addLayout(columns, 1);
}

QWidget* Tform_matriz_razoruz::buildListColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    bt_listar_ = named(new QPushButton(text(texts::kListar)), "bt_listar");
    connect(bt_listar_, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { bt_listarClick(); }); });

    gridMatrizes_ = named(new QTableView, "gridMatrizes");
    gridMatrizes_->setModel(sourceMatriz_);
    gridMatrizes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridMatrizes_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridMatrizes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridMatrizes_->verticalHeader()->hide();
    gridMatrizes_->verticalHeader()->setDefaultSectionSize(20);
    gridMatrizes_->horizontalHeader()->setFixedHeight(35);
    // The titles are wider than their narrow columns in most fonts: they wrap
    // at their blanks, and a column widens for a word that does not fit.
    QHeaderView* header = gridMatrizes_->horizontalHeader();
    // TextWordWrap lets a title break at its blanks inside the fixed-height header.
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setStretchLastSection(true);
    // Each of the first three columns takes the larger of its preset width and its widest title
    // word. Example: if a bold word plus margins needs 58 pixels, column 2's preset 50 gives way
    // to 58.
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column)
        gridMatrizes_->setColumnWidth(
            column, std::max(kColumnWidths[column], widestTitleWord(header, column)));
    // A reset follows every clear, load and search, so the labels track the row count even when no
    // row becomes current.
    connect(sourceMatriz_, &QAbstractItemModel::modelReset, this,
            [this] { sourceMatrizDataChange(); });
    // Connected after setModel, because setting a model gives the view a new selection model, and
    // a connection to the earlier one would never fire.
    connect(gridMatrizes_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sourceMatrizDataChange(); });

    data_update_ = named(new QLabel(text(texts::kAtualizacaoInicial)), "data_update");
    label_total_ = named(new QLabel(text(texts::kTotalInicial)), "label_total");

    layout->addWidget(bt_listar_);
    layout->addWidget(gridMatrizes_, 1);
    layout->addWidget(data_update_);
    layout->addWidget(label_total_);
    return column;
}

QWidget* Tform_matriz_razoruz::buildChoiceColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* steps = named(new QLabel(text(texts::kInstrucoes)), "instrucoes");
    steps->setWordWrap(true);

    site_razoruz_ = named(new QLabel, "site_razoruz");
    site_razoruz_->setCursor(Qt::PointingHandCursor);
    site_razoruz_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // Routes the label's events to eventFilter, which turns a click into site_razoruzClick.
    site_razoruz_->installEventFilter(this);

    auto* search = named(new QGroupBox(text(texts::kPesquisa)), "pesquisa");
    auto* searchLayout = new QHBoxLayout(search);
    dezena_ = filterSpin("dezena");
    cartao_ = filterSpin("cartao");
    garante_ = filterSpin("garante");
    // Each caption sits above its spin in a small vertical layout inside the search box.
    for (const auto& [caption, spin] :
         {std::pair{texts::kQtdeDez, dezena_}, std::pair{texts::kDezCartao, cartao_},
          std::pair{texts::kGarante, garante_}}) {
        auto* field = new QVBoxLayout;
        field->addWidget(new QLabel(text(caption)));
        field->addWidget(spin);
        searchLayout->addLayout(field);
    }
    bt_buscar_ = named(new QPushButton(text(texts::kBuscar)), "bt_buscar");
    connect(bt_buscar_, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { bt_buscarClick(); }); });
    // Bottom alignment puts the button level with the spins rather than with their captions.
    searchLayout->addWidget(bt_buscar_, 0, Qt::AlignBottom);

    auto* generate = named(new QGroupBox(text(texts::kGerarMatriz)), "gerar_matriz");
    auto* generateLayout = new QVBoxLayout(generate);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(boldLabel(texts::kTipo));
    label_tipo_ = named(new QLabel, "label_tipo");
    typeRow->addWidget(label_tipo_, 1);
    generateLayout->addLayout(typeRow);
    generateLayout->addWidget(new QLabel(text(texts::kSelecaoDezenas)));
    auto* numbersRow = new QHBoxLayout;
    dezenas_matriz_ = named(new QLineEdit, "dezenas_matriz");
    // Read-only, so the numbers change only through the selector that bt_dezenas opens.
    dezenas_matriz_->setReadOnly(true);
    bt_dezenas_ = named(new QPushButton(text(texts::kDezenasBotao)), "bt_dezenas");
    bt_dezenas_->setToolTip(text(texts::kDezenasHint));
    connect(bt_dezenas_, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { bt_dezenasClick(); }); });
    numbersRow->addWidget(dezenas_matriz_, 1);
    numbersRow->addWidget(bt_dezenas_);
    generateLayout->addLayout(numbersRow);
    bt_gerar_matriz_ = named(new QPushButton(text(texts::kGerarSelecionada)), "bt_gerar_matriz");
    connect(bt_gerar_matriz_, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { bt_gerar_matrizClick(); }); });
    generateLayout->addWidget(bt_gerar_matriz_);

    layout->addWidget(steps);
    layout->addWidget(boldLabel(texts::kAgradecimentos));
    layout->addWidget(site_razoruz_);
    layout->addWidget(search);
    layout->addWidget(generate);
    layout->addStretch(1);
    return column;
}

template <typename Request>
auto Tform_matriz_razoruz::behindWait(const char* waitText, Request&& request) {
    // The wait box is shown before the request runs, and its object lasts until this function
    // returns the request's result.
    plugins::TLoadingWait wait;
    wait.SetParentForm(this);
    wait.ShowWait(text(waitText));
    return request();
}

void Tform_matriz_razoruz::bt_listarClick() {
    // The grid is emptied before asking, so a failed listing leaves no stale rows behind.
    sourceMatriz_->clear();
    data_update_->setText(text(texts::kBuscando));
    // The service settings are read again on every click.
    covernet::CoverNetService service(covernet::readServiceSettings(readSetting_));
    platform::Result<covernet::DesignList> list =
        behindWait(texts::kBuscandoMatrizes, [&] { return service.listDesigns(); });
    if (!list) {
        // Listed goes false, so Buscar and Gerar warn instead of using the emptied grid.
        Listed = false;
        showFailure(texts::kFalhaListagem, list.error());
        return;
    }
    data_update_->setText(text(texts::kCarregando));
    // Only the designs are moved out; updateStamp stays valid for the label set below.
    sourceMatriz_->load(std::move(list.value().designs));
    // Selecting row 0 fires currentRowChanged, which fills the type label.
    selectFirstRow();
    data_update_->setText(text(texts::kAtualizacao).arg(list.value().updateStamp));
    Listed = true;
}

void Tform_matriz_razoruz::bt_buscarClick() {
    // warn returns void, so return warn(...) both warns and leaves.
    if (!Listed) return warn(texts::kSemListagem, texts::kSemListagemTexto);
    // The filters run over the whole listing each time, not over the last search's rows. Example:
    // searching with 10 and then with 0, 0, 0 shows every design again.
    sourceMatriz_->search(dezena_->value(), cartao_->value(), garante_->value());
    selectFirstRow();
}

void Tform_matriz_razoruz::sourceMatrizDataChange() {
    const int rows = sourceMatriz_->rowCount();
    const QModelIndex current = gridMatrizes_->currentIndex();
    // Example: a search that leaves 3 rows with row 0 current shows that design's type and "Total:
    // 3". No rows, or no current row, shows the no-selection text.
    if (rows == 0 || !current.isValid()) {
        label_tipo_->setText(text(texts::kNenhumaMatriz));
    } else {
        const covernet::Design& design = sourceMatriz_->designAt(current.row());
        label_tipo_->setText(
            text(texts::kTipoMatriz).arg(design.dezenas).arg(design.cartao).arg(design.garante));
    }
    label_total_->setText(text(texts::kTotal).arg(rows));
}

void Tform_matriz_razoruz::bt_dezenasClick() {
    if (const std::optional<QString> numbers =
            sdkcalls::DialogSelectNumbers(this, dezenas_matriz_->text(), kHighestSelectableNumber))
        dezenas_matriz_->setText(*numbers);
}

void Tform_matriz_razoruz::bt_gerar_matrizClick() {
    if (!Listed) return warn(texts::kSemListagem, texts::kSemListagemTexto);
    // An all-zero Design comes back when no row is current.
    const covernet::Design design = currentDesign();
    const QString numbers = dezenas_matriz_->text();
    if (!covernet::chosenNumbersMatch(design.dezenas, numbers))
        return warn(texts::kQuantidadeErrada, texts::kQuantidadeErradaTexto);
    // The save dialog opens in the folder of the last chosen file, or in the exported-bets folder
    // before any file has been chosen.
    const QString startFolder = LastFileName.isEmpty()
                                    ? sdkcalls::GetMyDocumentsVRM(sdkcalls::kExportedBetsFolder)
                                    : QFileInfo(LastFileName).absolutePath();
    const std::optional<QString> chosen =
        sdkcalls::DialogSaveFile(this, startFolder, text(texts::kTipoTexto));
    if (!chosen) return;
    // Remembered for the next dialog's start folder, even if the generation then fails.
    LastFileName = *chosen;
    OutputFileName = *chosen;

    covernet::CoverNetService service(covernet::readServiceSettings(readSetting_));
    // The design, the chosen numbers and the target path go to generateBetFile while the wait box
    // is up; on success it yields the credits text.
    platform::Result<QString> credits = behindWait(texts::kProcessando, [&] {
        return covernet::generateBetFile(service, design, numbers,
                                         std::filesystem::path(OutputFileName.toStdString()));
    });
    // Only a file written now is shown; after a failure an older file of the
    // same name would pass for the result.
    if (!credits) return showFailure(texts::kFalhaGeracao, credits.error());
    Credits = credits.value();
    // The credits are shown before the written file is opened.
    sdkcalls::VRMTaskDlgSimple(this, text(texts::kCommandCaption), Credits, VRM_ICON_INFORMATION);
    sdkcalls::ExecuteFile(OutputFileName);
}

void Tform_matriz_razoruz::site_razoruzClick() {
    // The label's text is the link itself, so it is opened as the URL.
    QDesktopServices::openUrl(QUrl(site_razoruz_->text()));
}

void Tform_matriz_razoruz::selectFirstRow() {
    // An empty query selects nothing, leaving the labels at their no-selection texts.
    if (sourceMatriz_->rowCount() > 0) gridMatrizes_->selectRow(0);
}

covernet::Design Tform_matriz_razoruz::currentDesign() const {
    const QModelIndex current = gridMatrizes_->currentIndex();
    // The bounds check keeps the at() in designAt from throwing on an index left over after the
    // rows shrank.
    if (!current.isValid() || current.row() >= sourceMatriz_->rowCount()) return {};
    return sourceMatriz_->designAt(current.row());
}

void Tform_matriz_razoruz::warn(const char* instruction, const char* content) {
    sdkcalls::VRMTaskDlgSimple(this, text(instruction), text(content), VRM_ICON_WARNING);
}

void Tform_matriz_razoruz::showFailure(const char* instruction, const platform::Error& error) {
    sdkcalls::VRMTaskDlgSimple(this, text(instruction), QString::fromStdString(error.message),
                               VRM_ICON_ERROR);
}

void Tform_matriz_razoruz::showEvent(QShowEvent* event) {
    // The link text is set each time the dialog is shown.
    site_razoruz_->setText(QString::fromLatin1(texts::kRepositoryPage));
    QDialog::showEvent(event);
}

bool Tform_matriz_razoruz::eventFilter(QObject* watched, QEvent* event) {
    // Acting on release matches a button click. Returning true keeps the label from handling the
    // event itself.
    if (watched == site_razoruz_ && event->type() == QEvent::MouseButtonRelease) {
        runGuarded(this, [this] { site_razoruzClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tform_matriz_razoruz::keyPressEvent(QKeyEvent* event) {
    // Escape closes the dialog through close() instead of QDialog's own Escape handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "moc_form_matriz_razoruz.cpp"
