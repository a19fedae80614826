#pragma once

// TFormProfiles ("Profiles de Medidas"): lists a lottery's margin profiles
// and lets the user add, edit, delete, mark as default and select one. Every
// change is saved at once through the window's TProfileManager; what fails
// reaches the user through the message presenter and leaves the list as it
// was.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "print/core/profile_manager.h"
#include "print/core/template_model.h"
#include "print/core/vrm_types.h"
#include "shared/ui/message_presenter.h"

class QAction;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace print {

// The margins of the selected profile, in millimetres.
struct MedidaProfile {
    double Topo = 0;
    double Esquerda = 0;

    bool operator==(const MedidaProfile&) const = default;
};

// pSalvar is never entered; it is kept for the add button's other modes.
enum class TModoProfile { pEditar, pSalvar, pAdicionar };

// Tells the user that a damaged profiles file was kept aside as `guardado`.
void AvisarProfilesGuardados(const std::filesystem::path& guardado, QWidget* parent,
                             shared::MessagePresenter& presenter);

class TFormProfiles : public QDialog {
    Q_OBJECT

public:
    // Opens the manager on profiles.json in the print manager's data folder.
    explicit TFormProfiles(QWidget* parent = nullptr,
                           shared::MessagePresenter& presenter = shared::installedPresenter());
    ~TFormProfiles() override;

    TModoProfile Modo() const { return FModo; }
    void SetModo(TModoProfile modo) { FModo = modo; }
    TLoteria Loteria() const { return FLoteria; }
    void SetLoteria(TLoteria loteria) { FLoteria = loteria; }
    MedidaProfile Medidas() const { return FMedidas; }
    void SetMedidas(const MedidaProfile& medidas) { FMedidas = medidas; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window's parts: the description and margin fields with the add
    // button, the profile list with its note, the buttons and the list's
    // popup menu.
    void CriarCampos();
    void CriarLista();
    void CriarBotoes();
    void CriarMenu();

    void FormCreate();
    void FormShow();
    void RzBitBtnAddGenericoClick();
    void RzListBxItensClick();
    void RzListBxItensContextPopup(const QPoint& position);
    void Setarcomodefaultpadro1Click();
    void RzDlgBtnAcoesClickOk();

    void AtualizarLista();
    void AdicionarProfileTela();
    void EditarSelecionado();
    void SalvarEdicao();
    void DeletarSelecionado();
    void LimparCampos();
    // The profile's description and margins into the three fields.
    void MostrarProfile(const TProfile& profile);

    // The list position of the selected row; -1 when none is selected.
    int SelectedPosition() const;
    bool InProfiles(int position) const;
    QString RowText(const TProfile& profile) const;
    void SetAddButtonImage(int imageIndex);
    // Shows a failed change or load, and a file the manager kept aside on the
    // way; true when `status` is a success.
    bool Report(const platform::Status& status);
    void ReportLoad();
    // A message with an OK button, captioned after its kind.
    void ShowMessage(TTipoAviso tipo, const char* titulo, const std::string& texto);

    QLabel* LblDescricao = nullptr;
    QLabel* LblMargemEsquerda = nullptr;
    QLabel* LblMargemTopo = nullptr;
    QLineEdit* RzEditDescricao = nullptr;
    QDoubleSpinBox* RzSpnEdtMEsquerda = nullptr;
    QDoubleSpinBox* RzSpnEdtMTopo = nullptr;
    QPushButton* RzBitBtnAddGenerico = nullptr;
    QListWidget* RzListBxItens = nullptr;
    QLabel* LblInfo = nullptr;
    QDialogButtonBox* RzDlgBtnAcoes = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QMenu* PMMenuLista = nullptr;
    QAction* Editar1 = nullptr;
    QAction* Deletar1 = nullptr;
    QAction* Setarcomodefaultpadro1 = nullptr;

    // Position k holds profile k of the lottery's list in the file.
    std::vector<TProfile> FProfiles;
    std::unique_ptr<TProfileManager> ProfileMNG;
    TModoProfile FModo = TModoProfile::pAdicionar;
    TLoteria FLoteria = TLoteria::lMegaSena;
    std::string FNomeLoteria;
    MedidaProfile FMedidas;
    // Whether the list offers its context menu (only while it has rows).
    bool FMenuAnexado = false;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
