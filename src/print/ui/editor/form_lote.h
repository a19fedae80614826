#pragma once

// TFormLote: one value in millimetres; its caller sets the caption and the
// label.

#include "print/ui/editor/dialog_frame.h"

class QLabel;

namespace print {

class TFormLote : public EditorDialog {
    Q_OBJECT
public:
    explicit TFormLote(QWidget* parent = nullptr);

    QLabel* LblInfo = nullptr;
    QDoubleSpinBox* RzSpnEdtValor = nullptr;
};

}  // namespace print
