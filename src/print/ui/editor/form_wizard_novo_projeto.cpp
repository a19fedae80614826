/*
 * Collects a new template's name, version, lottery, slip height and width, and first and last
 * quota, and on OK copies them into ValoresTemplate. The lottery list comes from a catalogue
 * connection that the dialog owns through FSQLite; the parent-only constructor opens it from the
 * window, while the other takes it as given. Preencher loads existing values into the fields.
 * accept runs Validar, which stops at the first rule broken, warns, focuses that field and keeps
 * the dialog open; only when every rule passes are the values copied and the dialog closed.
 */
#include "print/ui/editor/form_wizard_novo_projeto.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "print/core/catalogue_queries.h"
#include "print/core/print_texts.h"
#include "print/core/vrm_functions.h"
#include "print/ui/editor/catalogue_connection.h"
#include "print/ui/editor/editor_texts.h"
#include "shared/ui/custom_message_dialog.h"

namespace print {

using shared::TButtonType;
using shared::TCustomMessageDialog;
using shared::TMessageType;

// The connection opened here may be null; ListarLoterias then leaves the list empty and shows no
// notice of its own.
TFormWizardNovoProjeto::TFormWizardNovoProjeto(QWidget* parent, shared::MessagePresenter& presenter)
    : TFormWizardNovoProjeto(AbrirCatalogoDaJanela(parent, presenter), parent, presenter) {}

TFormWizardNovoProjeto::TFormWizardNovoProjeto(std::unique_ptr<TSQLiteHelper> conexao,
                                               QWidget* parent, shared::MessagePresenter& presenter)
    : EditorDialog(Texto(editor_texts::kNovoTemplate), parent),
      FSQLite(std::move(conexao)),
      presenter_(presenter) {
    // The fields must exist before ListarLoterias fills the lottery combo.
    CriarCampos();
    Fixar();
    ListarLoterias();
}

TFormWizardNovoProjeto::~TFormWizardNovoProjeto() = default;

void TFormWizardNovoProjeto::CriarCampos() {
    auto* grade = new QGridLayout;
    RzEditNomeTemplate = new QLineEdit(this);
    RzEditNomeTemplate->setObjectName(QStringLiteral("RzEditNomeTemplate"));
    RzEditVersaoTemplate = new QLineEdit(this);
    RzEditVersaoTemplate->setObjectName(QStringLiteral("RzEditVersaoTemplate"));
    RzImgCbxLoteria = new QComboBox(this);
    RzImgCbxLoteria->setObjectName(QStringLiteral("RzImgCbxLoteria"));
    RzSpnEdtVolanteAltura = CampoMilimetros("RzSpnEdtVolanteAltura", this);
    RzSpnEdtVolanteLargura = CampoMilimetros("RzSpnEdtVolanteLargura", this);
    // Each quota field is limited to the range kMenorCota to kMaiorCota.
    const auto cota = [this](const char* name) {
        auto* campo = new QSpinBox(this);
        campo->setObjectName(QString::fromLatin1(name));
        campo->setRange(kMenorCota, kMaiorCota);
        return campo;
    };
    RzSpnEdtCotaInicial = cota("RzSpnEdtCotaInicial");
    RzSpnEdtCotaFim = cota("RzSpnEdtCotaFim");
    AdicionarLinha(*grade, editor_texts::kRotuloNome, RzEditNomeTemplate);
    AdicionarLinha(*grade, editor_texts::kRotuloVersao, RzEditVersaoTemplate);
    AdicionarLinha(*grade, editor_texts::kRotuloLoteria, RzImgCbxLoteria);
    AdicionarLinha(*grade, editor_texts::kRotuloVolanteAltura, RzSpnEdtVolanteAltura);
    AdicionarLinha(*grade, editor_texts::kRotuloVolanteLargura, RzSpnEdtVolanteLargura);
    AdicionarLinha(*grade, editor_texts::kRotuloCotaInicial, RzSpnEdtCotaInicial);
    AdicionarLinha(*grade, editor_texts::kRotuloCotaFinal, RzSpnEdtCotaFim);
    Conteudo()->addLayout(grade);
    // Tab order follows the order of the rows in the grid.
    setTabOrder(RzEditNomeTemplate, RzEditVersaoTemplate);
    setTabOrder(RzEditVersaoTemplate, RzImgCbxLoteria);
    setTabOrder(RzImgCbxLoteria, RzSpnEdtVolanteAltura);
    setTabOrder(RzSpnEdtVolanteAltura, RzSpnEdtVolanteLargura);
    setTabOrder(RzSpnEdtVolanteLargura, RzSpnEdtCotaInicial);
    setTabOrder(RzSpnEdtCotaInicial, RzSpnEdtCotaFim);
}

void TFormWizardNovoProjeto::ListarLoterias() {
    RzImgCbxLoteria->clear();
    if (FSQLite) {
        const TResultadoConsulta result = FSQLite->ExecuteSelect(kConsultaLoterias);
        // Rows are read as 0, 1, 2… until a row has no "id" cell, so the first missing id ends the
        // list. Each entry keeps the lottery id as its data, or -1 when the id cannot be read as
        // an integer.
        for (int row = 0; result.count(ChaveCelula("id", row)) != 0; ++row)
            RzImgCbxLoteria->addItem(
                QString::fromStdString(LerTexto(result, ChaveCelula("descricao", row))),
                LerInteiro(result, ChaveCelula("id", row), -1));
    }
    // Starting with no lottery chosen makes Validar refuse until the user picks one.
    RzImgCbxLoteria->setCurrentIndex(-1);
    // Without a catalogue the reason was shown already.
    if (FSQLite && RzImgCbxLoteria->count() == 0)
        TCustomMessageDialog(presenter_)
            .Show(TMessageType::mtInformation, TButtonType::btOK, Texto(texts::kLegendaInformacao),
                  Texto(editor_texts::kTituloLoterias), Texto(editor_texts::kNenhumaLoteria));
}

void TFormWizardNovoProjeto::Preencher(const TValoresTemplate& valores) {
    RzEditNomeTemplate->setText(QString::fromStdString(valores.Nome));
    RzEditVersaoTemplate->setText(QString::fromStdString(valores.Versao));
    RzSpnEdtVolanteLargura->setValue(static_cast<double>(valores.Largura));
    RzSpnEdtVolanteAltura->setValue(static_cast<double>(valores.Altura));
    RzSpnEdtCotaInicial->setValue(valores.CotaInicial);
    RzSpnEdtCotaFim->setValue(valores.CotaFinal);
    // findData gives -1 for an id missing from the list, leaving no lottery chosen, so Validar
    // will ask for one.
    RzImgCbxLoteria->setCurrentIndex(RzImgCbxLoteria->findData(valores.LoteriaId));
}

void TFormWizardNovoProjeto::Recusar(const char* titulo, const char* texto, QWidget* campo) {
    TCustomMessageDialog(presenter_)
        .Show(TMessageType::mtWarning, TButtonType::btOK, Texto(editor_texts::kValidacao),
              Texto(titulo), Texto(texto));
    // Focus moves after the warning closes, so the user lands on the field to correct.
    campo->setFocus();
}

bool TFormWizardNovoProjeto::Validar() {
    // Trimming makes a name of only spaces count as blank.
    if (RzEditNomeTemplate->text().trimmed().isEmpty()) {
        Recusar(editor_texts::kTituloTemplate, editor_texts::kNomeEmBranco, RzEditNomeTemplate);
        return false;
    }
    if (RzEditVersaoTemplate->text().trimmed().isEmpty()) {
        Recusar(editor_texts::kTituloVersao, editor_texts::kVersaoEmBranco, RzEditVersaoTemplate);
        return false;
    }
    if (RzImgCbxLoteria->currentIndex() < 0) {
        Recusar(editor_texts::kTituloLoteria, editor_texts::kSelecioneLoteria, RzImgCbxLoteria);
        return false;
    }
    // Zero is refused as well as negatives, e.g. a height of 0.0.
    if (RzSpnEdtVolanteAltura->value() <= 0) {
        Recusar(editor_texts::kTituloAlturaVolante, editor_texts::kAlturaVolanteZero,
                RzSpnEdtVolanteAltura);
        return false;
    }
    if (RzSpnEdtVolanteLargura->value() <= 0) {
        Recusar(editor_texts::kTituloLarguraVolante, editor_texts::kLarguraVolanteZero,
                RzSpnEdtVolanteLargura);
        return false;
    }
    // Equal quotas pass (5 to 5); a final below the start (5 to 6, i.e. start 6 and final 5) is
    // refused, and focus goes to the final quota.
    if (RzSpnEdtCotaFim->value() < RzSpnEdtCotaInicial->value()) {
        Recusar(editor_texts::kTituloCotas, editor_texts::kCotasInvertidas, RzSpnEdtCotaFim);
        return false;
    }
    return true;
}

void TFormWizardNovoProjeto::accept() {
    if (!Validar()) return;
    // The trimmed texts are what Validar checked, so a stored name is never blank.
    ValoresTemplate.Nome = RzEditNomeTemplate->text().trimmed().toStdString();
    ValoresTemplate.Versao = RzEditVersaoTemplate->text().trimmed().toStdString();
    ValoresTemplate.LoteriaId = RzImgCbxLoteria->currentData().toInt();
    ValoresTemplate.LoteriaDescricao = RzImgCbxLoteria->currentText().toStdString();
    ValoresTemplate.Altura = MedidaDoCampo(*RzSpnEdtVolanteAltura);
    ValoresTemplate.Largura = MedidaDoCampo(*RzSpnEdtVolanteLargura);
    ValoresTemplate.CotaInicial = RzSpnEdtCotaInicial->value();
    ValoresTemplate.CotaFinal = RzSpnEdtCotaFim->value();
    // Values are copied before closing, so a caller that sees Accepted finds them in
    // ValoresTemplate; a refused Validar returns early and leaves ValoresTemplate untouched.
    EditorDialog::accept();
}

}  // namespace print

#include "moc_form_wizard_novo_projeto.cpp"
