/*
 * Shows a dialog with a single millimetre field whose label is set as its buddy, so the label's
 * mnemonic moves focus to the field; the caller replaces the caption and the label text.
 */
#include "print/ui/editor/form_lote.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QVBoxLayout>

#include "print/ui/editor/editor_texts.h"

namespace print {

TFormLote::TFormLote(QWidget* parent) : EditorDialog(Texto(editor_texts::kLoteLegenda), parent) {
    LblInfo = new QLabel(Texto(editor_texts::kLoteInfo), this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    RzSpnEdtValor = CampoMilimetros("RzSpnEdtValor", this);
    LblInfo->setBuddy(RzSpnEdtValor);
    Conteudo()->addWidget(LblInfo);
    Conteudo()->addWidget(RzSpnEdtValor);
    setMinimumWidth(260);
}

}  // namespace print

#include "moc_form_lote.cpp"
