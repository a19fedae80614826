/*
 * Shows a dialog that asks for one of four measures through radio buttons, plus a start value and
 * a step, for numbering several marks at once. The button ids 0 to 3 match the positions in
 * kMedidas, so ItemIndex can index that array directly. The caller sets the mark count before
 * showing the dialog. accept checks, in order, that a measure is chosen, that the start and the
 * step are non-zero, and that the last mark's value stays within the measure range.
 */
#include "print/ui/editor/form_incrementar.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

#include "print/core/measure_text.h"
#include "print/core/print_texts.h"
#include "print/core/template_file.h"
#include "print/ui/editor/editor_texts.h"
#include "shared/ui/custom_message_dialog.h"

namespace print {
namespace {

// The measures offered, in the order of ItemIndex.
constexpr const char* kMedidas[] = {editor_texts::kTopo, editor_texts::kEsquerda,
                                    editor_texts::kAltura, editor_texts::kLargura};

}  // namespace

TFormIncrementar::TFormIncrementar(QWidget* parent, shared::MessagePresenter& presenter)
    : EditorDialog(Texto(editor_texts::kIncrementarValor), parent), presenter_(presenter) {
    RzGpItens = new QGroupBox(Texto(editor_texts::kSelecione), this);
    RzGpItens->setObjectName(QStringLiteral("RzGpItens"));
    auto* escolhas = new QGridLayout(RzGpItens);
    FEscolhas = new QButtonGroup(this);
    // Four buttons, one per kMedidas entry, laid out two per row: index 0 at (0,0), 1 at (0,1), 2
    // at (1,0) and 3 at (1,1).
    for (int indice = 0; indice < 4; ++indice) {
        auto* escolha = new QRadioButton(Texto(kMedidas[indice]), RzGpItens);
        FEscolhas->addButton(escolha, indice);
        escolhas->addWidget(escolha, indice / 2, indice % 2);
    }
    Conteudo()->addWidget(RzGpItens);
    auto* grade = new QGridLayout;
    RzSpnEdtIniciar = CampoMilimetros("RzSpnEdtIniciar", this);
    RzSpnEdtInc = CampoMilimetros("RzSpnEdtInc", this);
    AdicionarLinha(*grade, editor_texts::kIniciarCom, RzSpnEdtIniciar);
    AdicionarLinha(*grade, editor_texts::kIncrementar, RzSpnEdtInc);
    Conteudo()->addLayout(grade);
    Fixar();
}

int TFormIncrementar::ItemIndex() const {
    // QButtonGroup gives -1 while no button is checked.
    return FEscolhas->checkedId();
}

void TFormIncrementar::SetItemIndex(int indice) {
    // An id with no button makes button() return null, so an out-of-range index leaves the current
    // choice unchanged.
    if (QAbstractButton* escolha = FEscolhas->button(indice)) escolha->setChecked(true);
}

void TFormIncrementar::accept() {
    // Shows a warning and returns without calling the base accept, so the dialog stays open for a
    // correction.
    const auto recusar = [this](const char* titulo, const QString& texto) {
        shared::TCustomMessageDialog(presenter_)
            .Show(shared::TMessageType::mtWarning, shared::TButtonType::btOK,
                  Texto(editor_texts::kAtencao), Texto(titulo), texto);
    };
    if (ItemIndex() < 0)
        return recusar(editor_texts::kTituloSelecioneItem, Texto(editor_texts::kSelecioneItem));
    // An exact comparison with the spin box value: any non-zero start passes.
    if (RzSpnEdtIniciar->value() == 0)
        return recusar(editor_texts::kTituloValorInicial, Texto(editor_texts::kValorInicialZero));
    if (RzSpnEdtInc->value() == 0)
        return recusar(editor_texts::kTituloIncremento, Texto(editor_texts::kIncrementoZero));
    // Example: a start of 10, a step of 2.5 and 5 marks give 10 + 4 × 2.5 = 20 for the last mark.
    // With the default count of 1, the step adds nothing.
    const TMedida ultimo =
        MedidaDoCampo(*RzSpnEdtIniciar) + (FQuantidadeMarcas - 1) * MedidaDoCampo(*RzSpnEdtInc);
    if (!MedidaNoIntervalo(ultimo)) {
        // The decimal separator comes from the current locale, so the numbers in the message match
        // how the user typed them.
        const std::string separador = QString(QLocale().decimalPoint()).toStdString();
        return recusar(editor_texts::kTituloForaDoIntervalo,
                       QString::fromStdString(texts::fillText(
                           editor_texts::kIncrementoForaDoIntervalo,
                           {std::to_string(FQuantidadeMarcas), kMedidas[ItemIndex()],
                            FormatarMedidaGeral(ultimo, separador),
                            FormatarMedidaGeral(kMenorMedida, separador),
                            FormatarMedidaGeral(kMaiorMedida, separador)})));
    }
    // Reached only after all four checks pass.
    EditorDialog::accept();
}

}  // namespace print

#include "moc_form_incrementar.cpp"
