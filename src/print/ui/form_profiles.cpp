/*
 * Builds the margin-profile window in code and keeps its list widget, the FProfiles vector and the
 * TProfileManager in step. The constructor lays out the fields, list, buttons and menu, then
 * FormCreate opens the manager. Each show that the program requests reloads the rows for the
 * lottery set through SetLoteria. Add, edit, delete and default-marking ask the manager first and
 * change FProfiles and the rows only when Report sees success, so row k stays profile k. The add
 * button has two modes: in add mode it appends a profile, and in edit mode it saves the row picked
 * with Editar; OK then copies the selected profile's margins into Medidas before accepting.
 */
#include "print/ui/form_profiles.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include "print/core/print_texts.h"
#include "print/core/vrm_functions.h"
#include "print/ui/menu_images.h"
#include "print/ui/template_notices.h"
#include "print/ui/window_look.h"
#include "shared/ui/qt_text.h"

namespace print {
namespace {

using shared::text;

// Fixed window size in pixels; CriarBotoes places the button bar against the bottom edge, so
// changing the height moves the bar with it.
constexpr int kProfilesWidth = 418;
constexpr int kProfilesHeight = 264;
// Captions sit at 17 and their fields at 38, so each caption stands just above its field; the two
// margin fields are 74 wide, at x 213 and 293.
constexpr int kCaptionTop = 17;
constexpr int kFieldTop = 38;
constexpr int kMarginWidth = 74;
// Height of each list row, given as its size hint; a hint width of 0 lets the list widget choose
// the width.
constexpr int kRowHeight = 15;

// Images of the program's menu image list, by their index there.
constexpr int kImagemAdicionar = int(TImagemMenu::Adicionar);
constexpr int kImagemEditar = int(TImagemMenu::Editar);

// Turns a stored int back into a menu image; the int form is what SetAddButtonImage keeps in the
// button's property.
QIcon menuImage(int imageIndex) {
    return ImagemMenu(static_cast<TImagemMenu>(imageIndex));
}

}  // namespace

TFormProfiles::TFormProfiles(QWidget* parent, shared::MessagePresenter& presenter)
    : QDialog(parent), presenter_(presenter) {
    setUpPrintWindow(*this, "FormProfiles", texts::kProfilesLegenda);
    setFixedSize(kProfilesWidth, kProfilesHeight);
    CriarCampos();
    CriarLista();
    CriarBotoes();
    CriarMenu();
    // Starts disabled because no row is selected yet; the selection handlers and AtualizarLista
    // switch it from then on.
    BtnSelecionar->setEnabled(false);
    // Comes after the parts are built, since it sets the add button's image and may show messages
    // parented to this window.
    FormCreate();
}

TFormProfiles::~TFormProfiles() = default;

void TFormProfiles::CriarCampos() {
    LblDescricao = captionLabel(texts::kRotuloDescricao, 12, kCaptionTop, this);
    LblMargemEsquerda = captionLabel(texts::kRotuloMargemEsquerda, 213, kCaptionTop, this);
    LblMargemTopo = captionLabel(texts::kRotuloMargemTopo, 293, kCaptionTop, this);

    RzEditDescricao = new QLineEdit(this);
    RzEditDescricao->setObjectName(QStringLiteral("RzEditDescricao"));
    RzEditDescricao->setGeometry(12, kFieldTop, 195, kFieldHeight);
    RzSpnEdtMEsquerda = marginField("RzSpnEdtMEsquerda", this);
    RzSpnEdtMEsquerda->setGeometry(213, kFieldTop, kMarginWidth, kFieldHeight);
    RzSpnEdtMTopo = marginField("RzSpnEdtMTopo", this);
    RzSpnEdtMTopo->setGeometry(293, kFieldTop, kMarginWidth, kFieldHeight);

    RzBitBtnAddGenerico = new QPushButton(this);
    RzBitBtnAddGenerico->setObjectName(QStringLiteral("RzBitBtnAddGenerico"));
    RzBitBtnAddGenerico->setGeometry(375, kFieldTop, 27, kFieldHeight);
    // Not auto-default, so giving it focus does not make it the dialog's default button that Enter
    // presses.
    RzBitBtnAddGenerico->setAutoDefault(false);
    connect(RzBitBtnAddGenerico, &QPushButton::clicked, this,
            &TFormProfiles::RzBitBtnAddGenericoClick);
}

void TFormProfiles::CriarLista() {
    RzListBxItens = new QListWidget(this);
    RzListBxItens->setObjectName(QStringLiteral("RzListBxItens"));
    RzListBxItens->setGeometry(12, 67, 390, 129);
    RzListBxItens->setUniformItemSizes(true);
    RzListBxItens->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both signals go to the same handler: a selection change covers keyboard moves, and a click
    // covers clicking the row that is already selected, which changes no selection but still
    // reloads its values into the fields.
    connect(RzListBxItens, &QListWidget::itemSelectionChanged, this,
            &TFormProfiles::RzListBxItensClick);
    connect(RzListBxItens, &QListWidget::itemClicked, this, &TFormProfiles::RzListBxItensClick);
    // A double click starts editing, as the menu's Editar does.
    connect(RzListBxItens, &QListWidget::itemDoubleClicked, this,
            &TFormProfiles::EditarSelecionado);
    // The list asks for its menu instead of showing a built-in one; the handler maps the point
    // from the viewport to the screen.
    connect(RzListBxItens, &QWidget::customContextMenuRequested, this,
            &TFormProfiles::RzListBxItensContextPopup);

    LblInfo = new QLabel(text(texts::kProfilesInfo), this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    // A smaller copy of the window font for the note; adjustSize then fits the label to its text.
    QFont smaller = font();
    smaller.setPointSize(7);
    LblInfo->setFont(smaller);
    LblInfo->move(12, 200);
    LblInfo->adjustSize();
}

void TFormProfiles::CriarBotoes() {
    RzDlgBtnAcoes = new QDialogButtonBox(this);
    RzDlgBtnAcoes->setObjectName(QStringLiteral("RzDlgBtnAcoes"));
    BtnSelecionar =
        RzDlgBtnAcoes->addButton(text(texts::kBotaoSelecionar), QDialogButtonBox::AcceptRole);
    BtnSelecionar->setObjectName(QStringLiteral("BtnOK"));
    QPushButton* fechar =
        RzDlgBtnAcoes->addButton(text(texts::kBotaoFechar), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* button : {BtnSelecionar, fechar}) button->setFixedWidth(kButtonWidth);
    RzDlgBtnAcoes->setGeometry(8, kProfilesHeight - kButtonBarHeight, kProfilesWidth - 16,
                               kButtonBarHeight);
    // OK goes through RzDlgBtnAcoesClickOk to store the chosen margins before accepting; Fechar
    // rejects and leaves Medidas as it was.
    connect(RzDlgBtnAcoes, &QDialogButtonBox::accepted, this, &TFormProfiles::RzDlgBtnAcoesClickOk);
    connect(RzDlgBtnAcoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormProfiles::CriarMenu() {
    PMMenuLista = new QMenu(this);
    PMMenuLista->setObjectName(QStringLiteral("PMMenuLista"));
    Editar1 = AdicionarItemMenu(PMMenuLista, "Editar1", texts::kMenuEditar, TImagemMenu::Editar);
    Deletar1 =
        AdicionarItemMenu(PMMenuLista, "Deletar1", texts::kMenuDeletar, TImagemMenu::Deletar);
    Setarcomodefaultpadro1 = AdicionarItemMenu(PMMenuLista, "Setarcomodefaultpadro1",
                                               texts::kMenuSetarPadrao, TImagemMenu::Padrao);
    connect(Editar1, &QAction::triggered, this, &TFormProfiles::EditarSelecionado);
    connect(Deletar1, &QAction::triggered, this, &TFormProfiles::DeletarSelecionado);
    connect(Setarcomodefaultpadro1, &QAction::triggered, this,
            &TFormProfiles::Setarcomodefaultpadro1Click);
}

// Starts in add mode with zero margins. When the profiles path cannot be found, ProfileMNG stays
// null: FormShow then lists nothing and every change handler returns early on its null check.
void TFormProfiles::FormCreate() {
    SetModo(TModoProfile::pAdicionar);
    SetAddButtonImage(kImagemAdicionar);
    FMedidas = MedidaProfile{};
    platform::Result<std::string> caminho = ObterCaminhoProfiles();
    if (!caminho) {
        Report(caminho.error());
        return;
    }
    ProfileMNG = std::make_unique<TProfileManager>(caminho.value());
    // Reports any load error from the manager's constructor, after any kept-aside file notice.
    ReportLoad();
}

void AvisarProfilesGuardados(const std::filesystem::path& guardado, QWidget* parent,
                             shared::MessagePresenter& presenter) {
    // A warning whose body is the kProfilesGuardados text with the kept file's path filled in.
    MostrarAvisoTemplate({TTipoAviso::Aviso, texts::kLegendaAviso, texts::kProfilesLegenda,
                          texts::fillText(texts::kProfilesGuardados, {guardado.string()})},
                         parent, presenter);
}

void TFormProfiles::ReportLoad() {
    // An empty Status when ErroCarga holds nothing, and an error Status built from it otherwise.
    Report(ProfileMNG->ErroCarga() ? platform::Status(*ProfileMNG->ErroCarga())
                                   : platform::Status());
}

bool TFormProfiles::Report(const platform::Status& status) {
    // The kept-aside notice is checked on each call, before the status, and it shows whenever the
    // manager names such a file, whether the change succeeded or not.
    if (ProfileMNG && !ProfileMNG->ArquivoGuardado().empty())
        AvisarProfilesGuardados(ProfileMNG->ArquivoGuardado(), this, presenter_);
    if (status) return true;
    ShowMessage(TTipoAviso::Erro, texts::kProfilesLegenda, status.error().message);
    return false;
}

void TFormProfiles::ShowMessage(TTipoAviso tipo, const char* titulo, const std::string& texto) {
    // The caption follows the kind: error, warning, and any other kind as information.
    const char* legenda = tipo == TTipoAviso::Erro    ? texts::kLegendaErro
                          : tipo == TTipoAviso::Aviso ? texts::kLegendaAviso
                                                      : texts::kLegendaInformacao;
    MostrarAvisoTemplate({tipo, legenda, titulo, texto}, this, presenter_);
}

void TFormProfiles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized. Only
    // a show that the program requests reloads the list, so a restore keeps the fields and the
    // selection.
    if (!event->spontaneous()) FormShow();
}

void TFormProfiles::FormShow() {
    // The lottery key is looked up at each show, so SetLoteria must be called before the window is
    // shown.
    FNomeLoteria = ObterChaveLoteria(FLoteria);
    FProfiles = ProfileMNG ? ProfileMNG->ListarProfiles(FNomeLoteria) : std::vector<TProfile>{};
    AtualizarLista();
}

QString TFormProfiles::RowText(const TProfile& profile) const {
    QString row = QString::fromStdString(profile.Descricao);
    // The default profile gets the kSufixoPadrao text after its description.
    if (profile.Padrao) row += text(texts::kSufixoPadrao);
    return row;
}

void TFormProfiles::AtualizarLista() {
    // Clearing also drops the selection, so no row is selected after a rebuild.
    RzListBxItens->clear();
    for (const TProfile& profile : FProfiles) {
        auto* item = new QListWidgetItem(RowText(profile), RzListBxItens);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    // Confirming without a selected profile would choose margins of 0 and 0,
    // so "Selecionar" waits for a selection.
    BtnSelecionar->setEnabled(SelectedPosition() >= 0);
    // The context menu is offered only while rows exist.
    FMenuAnexado = RzListBxItens->count() > 0;
}

int TFormProfiles::SelectedPosition() const {
    const QList<QListWidgetItem*> selected = RzListBxItens->selectedItems();
    // Returns the row of the first selected item; a QListWidget selects one item at a time by
    // default.
    return selected.isEmpty() ? -1 : RzListBxItens->row(selected.front());
}

bool TFormProfiles::InProfiles(int position) const {
    // Guards every FProfiles index: it rejects -1 and any row past the end of the vector.
    return position >= 0 && std::size_t(position) < FProfiles.size();
}

void TFormProfiles::RzListBxItensClick() {
    const int position = SelectedPosition();
    // The button follows the selection before the range check, so it tracks any selected row.
    BtnSelecionar->setEnabled(position >= 0);
    if (!InProfiles(position)) return;
    MostrarProfile(FProfiles[std::size_t(position)]);
}

void TFormProfiles::RzListBxItensContextPopup(const QPoint& position) {
    // With no rows no menu opens at all; with rows, the three items are enabled only while a row
    // is selected.
    if (!FMenuAnexado) return;
    const bool selected = SelectedPosition() >= 0;
    for (QAction* item : {Editar1, Deletar1, Setarcomodefaultpadro1}) item->setEnabled(selected);
    PMMenuLista->popup(RzListBxItens->viewport()->mapToGlobal(position));
}

void TFormProfiles::RzBitBtnAddGenericoClick() {
    // A description made only of blanks counts as empty; nothing is saved and focus returns to the
    // field.
    if (RzEditDescricao->text().trimmed().isEmpty()) {
        ShowMessage(TTipoAviso::Informacao, texts::kTituloCampoVazio, texts::kDescricaoVazia);
        RzEditDescricao->setFocus();
        return;
    }
    // Set before the switch because a profile is about to exist; in edit mode rows already exist.
    FMenuAnexado = true;
    switch (FModo) {
        case TModoProfile::pEditar:
            // After the save attempt the window returns to add mode and the list is enabled again,
            // whether or not the manager accepted the change.
            SalvarEdicao();
            SetModo(TModoProfile::pAdicionar);
            SetAddButtonImage(kImagemAdicionar);
            RzListBxItens->setEnabled(true);
            break;
        case TModoProfile::pAdicionar:
            AdicionarProfileTela();
            break;
        case TModoProfile::pSalvar:
            break;
    }
}

void TFormProfiles::AdicionarProfileTela() {
    // New profiles start as not default, and the description is stored as typed, without trimming.
    const TProfile profile{RzEditDescricao->text().toStdString(), false, RzSpnEdtMEsquerda->value(),
                           RzSpnEdtMTopo->value()};
    // The manager is asked first; on failure Report shows the error and neither the rows nor
    // FProfiles change.
    if (!ProfileMNG || !Report(ProfileMNG->AdicionarProfile(FNomeLoteria, profile))) return;
    auto* item = new QListWidgetItem(RowText(profile), RzListBxItens);
    item->setSizeHint(QSize(0, kRowHeight));
    // The profile is appended to both the list widget and FProfiles, so row k and FProfiles[k]
    // stay the same profile.
    FProfiles.push_back(profile);
    LimparCampos();
}

void TFormProfiles::EditarSelecionado() {
    const int position = SelectedPosition();
    if (!InProfiles(position)) return;
    MostrarProfile(FProfiles[std::size_t(position)]);
    // The list is disabled while editing, so the selection that SalvarEdicao reads stays on the
    // row being edited.
    RzListBxItens->setEnabled(false);
    SetModo(TModoProfile::pEditar);
    SetAddButtonImage(kImagemEditar);
}

void TFormProfiles::SalvarEdicao() {
    const int position = SelectedPosition();
    if (!InProfiles(position)) return;
    // Starts from the stored profile so its default mark is kept; only the description and the
    // margins come from the fields.
    TProfile profile = FProfiles[std::size_t(position)];
    profile.Descricao = RzEditDescricao->text().toStdString();
    profile.MargemEsquerda = RzSpnEdtMEsquerda->value();
    profile.MargemTopo = RzSpnEdtMTopo->value();
    if (!ProfileMNG || !Report(ProfileMNG->EditarProfile(FNomeLoteria, position, profile))) return;
    FProfiles[std::size_t(position)] = profile;
    // Only the edited row's text changes; the other rows and their positions stay as they are.
    RzListBxItens->item(position)->setText(RowText(profile));
    LimparCampos();
}

void TFormProfiles::DeletarSelecionado() {
    const int position = SelectedPosition();
    if (!InProfiles(position)) return;
    if (!ProfileMNG || !Report(ProfileMNG->DeletarProfile(FNomeLoteria, position))) return;
    // Erasing shifts the later profiles down by one; rebuilding the rows keeps row k matched to
    // FProfiles[k].
    FProfiles.erase(FProfiles.begin() + position);
    AtualizarLista();
}

void TFormProfiles::Setarcomodefaultpadro1Click() {
    const int position = SelectedPosition();
    if (!InProfiles(position)) return;
    if (!ProfileMNG || !Report(ProfileMNG->SetarDefault(FNomeLoteria, position))) return;
    // Locally, the chosen profile's mark flips and every other mark is cleared. Choosing the
    // current default leaves no profile marked, and choosing another profile moves the mark to it.
    const bool padrao = FProfiles[std::size_t(position)].Padrao;
    for (TProfile& profile : FProfiles) profile.Padrao = false;
    FProfiles[std::size_t(position)].Padrao = !padrao;
    AtualizarLista();
}

void TFormProfiles::MostrarProfile(const TProfile& profile) {
    RzEditDescricao->setText(QString::fromStdString(profile.Descricao));
    RzSpnEdtMEsquerda->setValue(profile.MargemEsquerda);
    RzSpnEdtMTopo->setValue(profile.MargemTopo);
}

void TFormProfiles::LimparCampos() {
    RzEditDescricao->clear();
    RzSpnEdtMEsquerda->setValue(0);
    RzSpnEdtMTopo->setValue(0);
}

void TFormProfiles::RzDlgBtnAcoesClickOk() {
    const int position = SelectedPosition();
    if (position >= 0 && ProfileMNG) {
        // The margins come from the manager at that position, not from FProfiles; MedidaProfile
        // takes the top margin first, then the left.
        const TProfile profile = ProfileMNG->ObterProfile(FNomeLoteria, position);
        FMedidas = MedidaProfile{profile.MargemTopo, profile.MargemEsquerda};
    }
    // With no selection or no manager, Medidas keeps its previous value and the window still
    // accepts.
    accept();
}

void TFormProfiles::SetAddButtonImage(int imageIndex) {
    RzBitBtnAddGenerico->setIcon(menuImage(imageIndex));
    // The image the button shows, by its index in the menu image list.
    RzBitBtnAddGenerico->setProperty("imageIndex", imageIndex);
}

}  // namespace print

#include "moc_form_profiles.cpp"
