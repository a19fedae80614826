#pragma once

// TFormEditar ("Editar"): the four measures of one placed mark.

#include "print/core/vrm_types.h"
#include "print/ui/editor/dialog_frame.h"

class QLabel;

namespace print {

class TFormEditar : public EditorDialog {
    Q_OBJECT
public:
    explicit TFormEditar(QWidget* parent = nullptr);

    // The mark's label and measures into the dialog.
    void SetLote(const TLoteItemInfo& lote);
    // The four measures as the fields hold them (two decimals); the label
    // stays the caller's.
    TLoteItemInfo GetLote() const;

    QLabel* LblComponente = nullptr;
    QDoubleSpinBox* RzSpnEdtTopo = nullptr;
    QDoubleSpinBox* RzSpnEdtEsquerdo = nullptr;
    QDoubleSpinBox* RzSpnEdtAltura = nullptr;
    QDoubleSpinBox* RzSpnEdtLargura = nullptr;
};

}  // namespace print
