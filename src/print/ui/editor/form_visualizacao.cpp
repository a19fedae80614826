/*
 * Shows the active template's slip in a scrolling dialog and prints a test page of the same
 * drawing. On each show it reads the marks from the linked editor's model into FParametros, sizes
 * the paint surface from the template's width and height through TamanhoDaPintura, and repaints.
 * The paint surface calls back into PbVisualizacaoPaint at every paint event. Wheel turns over the
 * dialog or over the scroll area's viewport both go to FormMouseWheel. The print button opens a
 * print dialog and, when it is accepted, draws onto a PagedDeviceTarget over the chosen printer.
 * FormProjeto must be set before showing; while it is null, FParametros keeps its earlier contents
 * and the drawing gets no slip.
 */
#include "print/ui/editor/form_visualizacao.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "print/bets/placed_marks.h"
#include "print/core/print_texts.h"
#include "print/printing/page_target.h"
#include "print/ui/editor/dialog_frame.h"
#include "print/ui/editor/editor_texts.h"
#include "print/ui/editor/form_projeto.h"
#include "print/ui/editor/modal_runner.h"
#include "print/ui/template_notices.h"

namespace print {
namespace {

constexpr int kLarguraJanela = 803;
constexpr int kAlturaJanela = 469;
constexpr int kLarguraBotaoImprimir = 33;
// Size of the paint surface until showEvent resizes it from a template; it stays this size when no
// editor is linked.
constexpr QSize kPinturaInicial(350, 250);

// The drawing surface: paints through its window at every paint event.
class CaixaPintura final : public QWidget {
public:
    // The callback runs inside this widget's own paint event, which is why the window's painter
    // may open on this widget.
    CaixaPintura(QWidget* parent, std::function<void()> pintar)
        : QWidget(parent), pintar_(std::move(pintar)) {}

protected:
    void paintEvent(QPaintEvent*) override { pintar_(); }

private:
    std::function<void()> pintar_;
};

// A small printer, drawn for systems whose icon theme has none.
QIcon IconeImpressora() {
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setPen(QColor(0x40, 0x40, 0x40));
    pintor.setBrush(Qt::white);
    pintor.drawRect(4, 1, 7, 5);  // the sheet going in
    pintor.setBrush(QColor(0x70, 0x70, 0x70));
    pintor.drawRect(1, 5, 13, 6);  // the body
    pintor.setBrush(Qt::white);
    pintor.drawRect(4, 9, 7, 5);  // the sheet coming out
    pintor.end();
    return QIcon(imagem);
}

}  // namespace

TFormVisualizacao::TFormVisualizacao(QWidget* parent, shared::MessagePresenter& presenter)
    : QDialog(parent), presenter_(presenter) {
    setWindowTitle(Texto(editor_texts::kVisualizacao));
    FundoBranco(*this);
    resize(kLarguraJanela, kAlturaJanela);
    auto* layout = new QVBoxLayout(this);
    ScrBoxVisualizacao = new QScrollArea(this);
    ScrBoxVisualizacao->setObjectName(QStringLiteral("ScrBoxVisualizacao"));
    // The scroll area keeps the surface at the size showEvent gives it, so a slip larger than the
    // window scrolls instead of being squeezed.
    ScrBoxVisualizacao->setWidgetResizable(false);
    ScrBoxVisualizacao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PbVisualizacao = new CaixaPintura(ScrBoxVisualizacao, [this] { PbVisualizacaoPaint(); });
    PbVisualizacao->setObjectName(QStringLiteral("PbVisualizacao"));
    PbVisualizacao->resize(kPinturaInicial);
    ScrBoxVisualizacao->setWidget(PbVisualizacao);
    // Wheel turns over the drawing reach the viewport first; the filter sends them through
    // FormMouseWheel so they scroll by the same steps as elsewhere in the dialog.
    ScrBoxVisualizacao->viewport()->installEventFilter(this);
    layout->addWidget(ScrBoxVisualizacao, 1);

    auto* barra = new QHBoxLayout;
    RzBitBtnImprimir = new QPushButton(this);
    RzBitBtnImprimir->setObjectName(QStringLiteral("RzBitBtnImprimir"));
    RzBitBtnImprimir->setToolTip(Texto(editor_texts::kImprimir));
    // The drawn printer is used only when the icon theme has no "document-print" icon.
    RzBitBtnImprimir->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), IconeImpressora()));
    RzBitBtnImprimir->setFixedWidth(kLarguraBotaoImprimir);
    ChkNaoImprimir = new QCheckBox(Texto(editor_texts::kNaoImprimirBarras), this);
    ChkNaoImprimir->setObjectName(QStringLiteral("ChkNaoImprimir"));
    ChkDelimitador = new QCheckBox(Texto(editor_texts::kImprimirBorda), this);
    ChkDelimitador->setObjectName(QStringLiteral("ChkDelimitador"));
    RzDlgBtnAcoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    RzDlgBtnAcoes->setObjectName(QStringLiteral("RzDlgBtnAcoes"));
    barra->addWidget(RzBitBtnImprimir);
    barra->addWidget(ChkNaoImprimir);
    barra->addWidget(ChkDelimitador);
    barra->addStretch(1);
    barra->addWidget(RzDlgBtnAcoes);
    layout->addLayout(barra);
    connect(RzDlgBtnAcoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(RzBitBtnImprimir, &QPushButton::clicked, this,
            &TFormVisualizacao::RzBitBtnImprimirClick);
}

std::optional<VolanteVisualizado> TFormVisualizacao::Volante() const {
    // Without an editor the painting functions receive nothing and draw no slip.
    if (FormProjeto == nullptr) return std::nullopt;
    const TemplateModel& modelo = FormProjeto->Modelo();
    return VolanteVisualizado{static_cast<double>(modelo.ValoresTemplate.Largura),
                              static_cast<double>(modelo.ValoresTemplate.Altura), modelo.Rodape()};
}

void TFormVisualizacao::LerParametrosDoProjeto() {
    if (FormProjeto == nullptr) return;
    FParametros = CarregarParametros(FormProjeto->Modelo());
}

void TFormVisualizacao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Marks are read before the surface is resized and repainted, so the first paint already uses
    // this show's marks.
    LerParametrosDoProjeto();
    if (const std::optional<VolanteVisualizado> volante = Volante()) {
        const TamanhoVisualizacao tamanho = TamanhoDaPintura(volante->Largura, volante->Altura);
        PbVisualizacao->resize(tamanho.largura, tamanho.altura);
    }
    PbVisualizacao->update();
}

void TFormVisualizacao::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PbVisualizacao->update();
}

bool TFormVisualizacao::FormMouseWheel(int delta) {
    if (!ScrBoxVisualizacao->isVisible() || !ScrBoxVisualizacao->isEnabled()) return false;
    QScrollBar* barra = ScrBoxVisualizacao->verticalScrollBar();
    // The step comes from FRolagem; QScrollBar::setValue clamps the sum to the bar's range, so
    // turning past either end stops there.
    barra->setValue(barra->value() + FRolagem.Rolar(delta));
    return true;
}

void TFormVisualizacao::wheelEvent(QWheelEvent* event) {
    // Only the vertical part of the turn is used; a purely horizontal turn passes 0.
    if (FormMouseWheel(event->angleDelta().y()))
        event->accept();
    else
        QDialog::wheelEvent(event);
}

bool TFormVisualizacao::eventFilter(QObject* objeto, QEvent* evento) {
    // Returning true consumes the event, so the scroll area does not scroll a second time by its
    // own step; false lets the viewport handle it as usual.
    if (objeto == ScrBoxVisualizacao->viewport() && evento->type() == QEvent::Wheel)
        return FormMouseWheel(static_cast<QWheelEvent*>(evento)->angleDelta().y());
    return QDialog::eventFilter(objeto, evento);
}

void TFormVisualizacao::PbVisualizacaoPaint() {
    QPainter tela(PbVisualizacao);
    PintarVisualizacao(tela, PbVisualizacao->size(), FParametros, Volante());
}

bool TFormVisualizacao::ImprimirTeste(PageTarget& alvo) {
    // A null painter means the device refused to start the page.
    QPainter* tela = alvo.beginDocument(OrientacaoPagina::Retrato);
    bool impresso = tela != nullptr;
    if (impresso) {
        PintarImpressaoTeste(*tela, alvo.resolution(), alvo.printableSize(), FParametros, Volante(),
                             {ChkNaoImprimir->isChecked(), ChkDelimitador->isChecked()});
        // The result of finishing replaces the earlier true, so a failure while closing the
        // document is reported as well.
        impresso = alvo.endDocument();
    }
    // The message tells apart a page that never started (null painter) from one that started but
    // did not finish.
    if (!impresso)
        MostrarAvisoTemplate(
            {TTipoAviso::Erro, texts::kLegendaErro, editor_texts::kTituloImpressaoTeste,
             tela == nullptr ? texts::kImpressaoNaoIniciada : texts::kImpressaoNaoConcluida},
            this, presenter_);
    return impresso;
}

void TFormVisualizacao::RzBitBtnImprimirClick() {
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, this);
    if (runModal(dialogo) != QDialog::Accepted) return;
    PagedDeviceTarget alvo(impressora);
    // The result is not needed here because ImprimirTeste has already told the user of any
    // failure.
    ImprimirTeste(alvo);
}

}  // namespace print

#include "moc_form_visualizacao.cpp"
