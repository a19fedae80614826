#pragma once

// TFormWizardNovoProjeto ("Novo Template"): collects the header of a new
// template; prefilled and captioned "Editar Informações" it changes the
// header of an open one. OK checks the fields in order and keeps the dialog
// open, with the focus on the first field that fails.

#include <memory>

#include "print/core/sqlite_helper.h"
#include "print/core/vrm_types.h"
#include "print/ui/editor/dialog_frame.h"
#include "shared/ui/message_presenter.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace print {

// Quotas a slip can carry: pool-bet quotas run from 1 to 100.
inline constexpr int kMenorCota = 1;
inline constexpr int kMaiorCota = 100;

class TFormWizardNovoProjeto : public EditorDialog {
    Q_OBJECT
public:
    // Lists the lotteries of the program's catalogue.
    explicit TFormWizardNovoProjeto(QWidget* parent = nullptr, shared::MessagePresenter& presenter =
                                                                   shared::installedPresenter());
    // Lists the lotteries of `conexao` (none when it is null).
    TFormWizardNovoProjeto(std::unique_ptr<TSQLiteHelper> conexao, QWidget* parent,
                           shared::MessagePresenter& presenter);
    ~TFormWizardNovoProjeto() override;

    // Fills the fields from a template's header and chooses its lottery (none
    // when the list lacks it).
    void Preencher(const TValoresTemplate& valores);

    // The header, filled when the dialog closes with OK.
    TValoresTemplate ValoresTemplate;

    void accept() override;

    QLineEdit* RzEditNomeTemplate = nullptr;
    QLineEdit* RzEditVersaoTemplate = nullptr;
    QComboBox* RzImgCbxLoteria = nullptr;
    QDoubleSpinBox* RzSpnEdtVolanteAltura = nullptr;
    QDoubleSpinBox* RzSpnEdtVolanteLargura = nullptr;
    QSpinBox* RzSpnEdtCotaInicial = nullptr;
    QSpinBox* RzSpnEdtCotaFim = nullptr;

private:
    void CriarCampos();
    void ListarLoterias();
    // The first failing check's message, with the focus on its field; false
    // when one failed.
    bool Validar();
    void Recusar(const char* titulo, const char* texto, QWidget* campo);

    std::unique_ptr<TSQLiteHelper> FSQLite;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
