#pragma once

// TFormIncrementar ("Incrementar Valor (mm)"): a measure, a start value and a
// step for numbering many marks at once.

#include "print/ui/editor/dialog_frame.h"
#include "shared/ui/message_presenter.h"

class QButtonGroup;
class QGroupBox;

namespace print {

class TFormIncrementar : public EditorDialog {
    Q_OBJECT
public:
    explicit TFormIncrementar(QWidget* parent = nullptr,
                              shared::MessagePresenter& presenter = shared::installedPresenter());

    // The chosen measure: 0 "Topo", 1 "Esquerda", 2 "Altura", 3 "Largura";
    // -1 while none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int indice);
    // How many marks take the values: the last gets start + (count - 1) x
    // step, which OK refuses beyond the range of a measure. 1 at first.
    void DefinirQuantidadeMarcas(int quantidade) { FQuantidadeMarcas = quantidade; }

    void accept() override;

    QGroupBox* RzGpItens = nullptr;
    QDoubleSpinBox* RzSpnEdtIniciar = nullptr;
    QDoubleSpinBox* RzSpnEdtInc = nullptr;

private:
    QButtonGroup* FEscolhas = nullptr;
    int FQuantidadeMarcas = 1;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
