/*
 * Shows a dialog with a bold label naming one mark and four millimetre fields in the order top,
 * left, height, width, which is also the tab order. SetLote copies a mark's measures and
 * description into the widgets. GetLote reads the four fields back through MedidaDoCampo.
 */
#include "print/ui/editor/form_editar.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "print/ui/editor/editor_texts.h"

namespace print {

TFormEditar::TFormEditar(QWidget* parent) : EditorDialog(Texto(editor_texts::kEditar), parent) {
    LblComponente = RotuloNegrito("LblComponente", this);
    Conteudo()->addWidget(LblComponente);
    auto* grade = new QGridLayout;
    RzSpnEdtTopo = CampoMilimetros("RzSpnEdtTopo", this);
    RzSpnEdtEsquerdo = CampoMilimetros("RzSpnEdtEsquerdo", this);
    RzSpnEdtAltura = CampoMilimetros("RzSpnEdtAltura", this);
    RzSpnEdtLargura = CampoMilimetros("RzSpnEdtLargura", this);
    AdicionarLinha(*grade, editor_texts::kTopoMm, RzSpnEdtTopo);
    AdicionarLinha(*grade, editor_texts::kEsquerdoMm, RzSpnEdtEsquerdo);
    AdicionarLinha(*grade, editor_texts::kAlturaMm, RzSpnEdtAltura);
    AdicionarLinha(*grade, editor_texts::kLarguraMm, RzSpnEdtLargura);
    Conteudo()->addLayout(grade);
    setTabOrder(RzSpnEdtTopo, RzSpnEdtEsquerdo);
    setTabOrder(RzSpnEdtEsquerdo, RzSpnEdtAltura);
    setTabOrder(RzSpnEdtAltura, RzSpnEdtLargura);
    Fixar();
}

// Assigns each field by member name, so the order of these lines does not matter. The description
// goes only into the label.
void TFormEditar::SetLote(const TLoteItemInfo& lote) {
    RzSpnEdtTopo->setValue(static_cast<double>(lote.Topo));
    RzSpnEdtEsquerdo->setValue(static_cast<double>(lote.Esquerda));
    RzSpnEdtLargura->setValue(static_cast<double>(lote.Largura));
    RzSpnEdtAltura->setValue(static_cast<double>(lote.Altura));
    LblComponente->setText(QString::fromStdString(lote.Descricao));
}

TLoteItemInfo TFormEditar::GetLote() const {
    // Built by position, so the order of these values must follow TLoteItemInfo's member order.
    // The trailing {} value-initialises the last member instead of copying the label text.
    return {MedidaDoCampo(*RzSpnEdtTopo),
            MedidaDoCampo(*RzSpnEdtEsquerdo),
            MedidaDoCampo(*RzSpnEdtAltura),
            MedidaDoCampo(*RzSpnEdtLargura),
            {}};
}

}  // namespace print

#include "moc_form_editar.cpp"
