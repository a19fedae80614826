#include "print/ui/editor/form_incrementar.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "print/ui/editor/editor_texts.h"
#include "shared/ui/custom_message_dialog.h"

namespace print {

TFormIncrementar::TFormIncrementar(QWidget* parent, shared::MessagePresenter& presenter)
    : EditorDialog(Texto(editor_texts::kIncrementarValor), parent), presenter_(presenter) {
    RzGpItens = new QGroupBox(Texto(editor_texts::kSelecione), this);
    RzGpItens->setObjectName(QStringLiteral("RzGpItens"));
    auto* escolhas = new QGridLayout(RzGpItens);
    FEscolhas = new QButtonGroup(this);
    const char* medidas[] = {editor_texts::kTopo, editor_texts::kEsquerda, editor_texts::kAltura,
                             editor_texts::kLargura};
    for (int indice = 0; indice < 4; ++indice) {
        auto* escolha = new QRadioButton(Texto(medidas[indice]), RzGpItens);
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
    return FEscolhas->checkedId();
}

void TFormIncrementar::SetItemIndex(int indice) {
    if (QAbstractButton* escolha = FEscolhas->button(indice)) escolha->setChecked(true);
}

void TFormIncrementar::accept() {
    const auto recusar = [this](const char* titulo, const char* texto) {
        shared::TCustomMessageDialog(presenter_)
            .Show(shared::TMessageType::mtWarning, shared::TButtonType::btOK,
                  Texto(editor_texts::kAtencao), Texto(titulo), Texto(texto));
    };
    if (ItemIndex() < 0)
        return recusar(editor_texts::kTituloSelecioneItem, editor_texts::kSelecioneItem);
    if (RzSpnEdtIniciar->value() == 0)
        return recusar(editor_texts::kTituloValorInicial, editor_texts::kValorInicialZero);
    if (RzSpnEdtInc->value() == 0)
        return recusar(editor_texts::kTituloIncremento, editor_texts::kIncrementoZero);
    EditorDialog::accept();
}

}  // namespace print
