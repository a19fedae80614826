/*
 * A dialog that collects the card range, paper type, border colour, economy print and PDF output
 * for a print run. The constructor builds the widgets group by group, then brings the dependent
 * ones in line with the paper and PDF choices. SetCartaoInicial takes its maximum from FCartaoFim,
 * so SetCartaoFim must come first. OK copies the fields into the F members and calls accept().
 * done() then runs FormCloseQuery on the widgets and keeps the dialog open when VerificarOpcoes
 * returns a warning.
 */
#include "print/ui/form_cartao_impressao.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include "print/core/print_texts.h"
#include "print/printing/print_job.h"
#include "print/ui/form_imprimir_texts.h"
#include "print/ui/template_notices.h"
#include "print/ui/window_look.h"
#include "shared/ui/qt_text.h"

namespace print {
namespace {

using shared::text;

constexpr int kCartaoWidth = 351;
constexpr int kCartaoHeight = 310;
// Two columns of 150-pixel fields, with the same margin on both sides: the
// colour's label, the longest, is wider than its field and reaches into the
// right margin only as far as it must.
constexpr int kLeft = 12;
constexpr int kFieldWidth = 150;
// 174: the left margin, one field and a second margin.
constexpr int kSecondColumn = kLeft + kFieldWidth + kLeft;
constexpr int kSwatchSize = 14;

// Both the first border colour and the label's colour while the colour list is disabled.
const QColor kCinzaBorda(128, 128, 128);

QSpinBox* lineField(const char* name, int left, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    // A range of 1 to 1 until SetCartaoFim widens it.
    field->setRange(1, 1);
    field->setGeometry(left, 32, kFieldWidth, kFieldHeight);
    return field;
}

QCheckBox* checkBox(const char* name, const char* utf8, int top, QWidget* parent) {
    auto* box = new QCheckBox(text(utf8), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->move(kLeft, top);
    // adjustSize widens the box to fit its text.
    box->adjustSize();
    return box;
}

QIcon swatch(const QColor& colour) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

void addColour(QComboBox& list, int position, const QColor& colour) {
    // The colour rides along as item data, which CorBorda reads back; the text is its #rrggbb
    // name.
    list.insertItem(position, swatch(colour), colour.name(), colour);
}

}  // namespace

TFormCartaoImpressao::TFormCartaoImpressao(QWidget* parent, shared::MessagePresenter& presenter)
    : QDialog(parent), presenter_(presenter) {
    setUpPrintWindow(*this, "FormCartaoImpressao", texts::kTituloCartoes);
    setFixedSize(kCartaoWidth, kCartaoHeight);
    CriarIntervalo();
    CriarPapel();
    CriarOpcoesPDF();
    CriarBotoes();
    // RzCbxTipoPapelChange needs both combo boxes and the colour label, and AtualizarOpcaoPDF
    // needs the PDF widgets, so these run only after every group exists.
    RzCbxTipoPapelChange();
    SetTipoPapel(TTipoPapel::pVolante);
    AtualizarOpcaoPDF();
}

void TFormCartaoImpressao::CriarIntervalo() {
    captionLabel(texts::kRotuloCartaoInicial, kLeft, 12, this);
    RzSpnEdtCartaoInicial = lineField("RzSpnEdtCartaoInicial", kLeft, this);
    captionLabel(texts::kRotuloCartaoFim, kSecondColumn, 12, this);
    RzSpnEdtCartaoFinal = lineField("RzSpnEdtCartaoFinal", kSecondColumn, this);
}

void TFormCartaoImpressao::CriarPapel() {
    captionLabel(texts::kRotuloTipoPapel, kLeft, 64, this);
    RzCbxTipoPapel = new QComboBox(this);
    RzCbxTipoPapel->setObjectName(QStringLiteral("RzCbxTipoPapel"));
    RzCbxTipoPapel->addItem(text(texts::kPapelVolante), QStringLiteral("volante"));
    RzCbxTipoPapel->addItem(text(texts::kPapelA4), QStringLiteral("a4"));
    RzCbxTipoPapel->setGeometry(kLeft, 84, kFieldWidth, kFieldHeight);
    // Connected after the items are added, so the index change from -1 to 0 happens with no
    // handler attached and before the colour list exists.
    connect(RzCbxTipoPapel, &QComboBox::currentIndexChanged, this,
            &TFormCartaoImpressao::RzCbxTipoPapelChange);

    LblCorBorda = captionLabel(texts::kRotuloCorBorda, kSecondColumn, 64, this);
    LblCorBorda->setObjectName(QStringLiteral("LblCorBorda"));
    RzClrEdtCorBorda = new QComboBox(this);
    RzClrEdtCorBorda->setObjectName(QStringLiteral("RzClrEdtCorBorda"));
    const QColor cores[] = {kCinzaBorda, Qt::black,    Qt::red,     Qt::darkRed,
                            Qt::green,   Qt::darkBlue, Qt::blue,    Qt::magenta,
                            Qt::cyan,    Qt::yellow,   Qt::darkGray};
    for (const QColor& cor : cores) addColour(*RzClrEdtCorBorda, RzClrEdtCorBorda->count(), cor);
    // The last entry carries no colour; choosing it opens the colour dialog.
    RzClrEdtCorBorda->addItem(text(texts::kMaisCores));
    RzClrEdtCorBorda->setGeometry(kSecondColumn, 84, kFieldWidth, kFieldHeight);
    // activated fires only on a user choice, so setCurrentIndex inside the handler does not call
    // it again.
    connect(RzClrEdtCorBorda, &QComboBox::activated, this,
            &TFormCartaoImpressao::RzClrEdtCorBordaChange);
}

void TFormCartaoImpressao::CriarOpcoesPDF() {
    ChkImpressaoEconomica =
        checkBox("ChkImpressaoEconomica", texts::kImpressaoEconomica, 122, this);
    ChkImprimirPDF = checkBox("ChkImprimirPDF", texts::kImprimirEmPDF, 150, this);
    // clicked fires only on a user click; SetImprimirPDF calls AtualizarOpcaoPDF itself.
    connect(ChkImprimirPDF, &QCheckBox::clicked, this, &TFormCartaoImpressao::AtualizarOpcaoPDF);
    auto* nota = new QLabel(text(texts::kNotaImprimirPDF), this);
    nota->setObjectName(QStringLiteral("LblNotaPDF"));
    nota->setWordWrap(true);
    nota->setGeometry(kLeft + 20, 172, kCartaoWidth - 2 * kLeft - 20, 32);

    TRzEditArqPDF = new QLineEdit(this);
    TRzEditArqPDF->setObjectName(QStringLiteral("TRzEditArqPDF"));
    // Read-only: the file name comes from the save dialog.
    TRzEditArqPDF->setReadOnly(true);
    TRzEditArqPDF->setGeometry(kLeft, 212, kCartaoWidth - 2 * kLeft - 32, kFieldHeight);
    RzBitBtnSalvar = new QPushButton(QStringLiteral("…"), this);
    RzBitBtnSalvar->setObjectName(QStringLiteral("RzBitBtnSalvar"));
    RzBitBtnSalvar->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    RzBitBtnSalvar->setToolTip(text(texts::kExportarPDFLegenda));
    // Without autoDefault the button does not take Enter away from OK while it has the focus.
    RzBitBtnSalvar->setAutoDefault(false);
    RzBitBtnSalvar->setGeometry(kCartaoWidth - kLeft - 28, 212, 28, kFieldHeight);
    connect(RzBitBtnSalvar, &QPushButton::clicked, this,
            &TFormCartaoImpressao::RzBitBtnSalvarClick);
}

void TFormCartaoImpressao::CriarBotoes() {
    RzDlgBtnAcoes = new QDialogButtonBox(this);
    RzDlgBtnAcoes->setObjectName(QStringLiteral("RzDlgBtnAcoes"));
    QPushButton* ok = RzDlgBtnAcoes->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BtnOK"));
    QPushButton* cancelar =
        RzDlgBtnAcoes->addButton(text(texts::kBotaoCancelar), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("BtnCancel"));
    RzDlgBtnAcoes->setGeometry(8, kCartaoHeight - 44, kCartaoWidth - 16, 36);
    connect(RzDlgBtnAcoes, &QDialogButtonBox::accepted, this,
            &TFormCartaoImpressao::RzDlgBtnAcoesClickOk);
    connect(RzDlgBtnAcoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormCartaoImpressao::SetCartaoInicial(int valor) {
    FCartaoInicial = valor;
    // The maximum comes from FCartaoFim: while that is 0 the range is 1 to 1, and setValue clamps
    // the value to 1.
    RzSpnEdtCartaoInicial->setRange(1, std::max(1, FCartaoFim));
    RzSpnEdtCartaoInicial->setValue(valor);
}

void TFormCartaoImpressao::SetCartaoFim(int valor) {
    FCartaoFim = valor;
    RzSpnEdtCartaoFinal->setRange(1, std::max(1, valor));
    RzSpnEdtCartaoFinal->setValue(valor);
    // Also caps the initial card, which QSpinBox clamps down if it was above the new end.
    RzSpnEdtCartaoInicial->setMaximum(std::max(1, valor));
}

void TFormCartaoImpressao::SetImprimirPDF(bool valor) {
    FImprimirPDF = valor;
    ChkImprimirPDF->setChecked(valor);
    AtualizarOpcaoPDF();
}

QColor TFormCartaoImpressao::CorBorda() const {
    // Reads the entry at FCorSelecionada, not the current index, so it is the last real colour
    // chosen.
    return RzClrEdtCorBorda->itemData(FCorSelecionada).value<QColor>();
}

void TFormCartaoImpressao::RzCbxTipoPapelChange() {
    // Index 1 is the A4 entry, the second one added.
    const bool a4 = RzCbxTipoPapel->currentIndex() == 1;
    RzClrEdtCorBorda->setEnabled(a4);
    QPalette cor = LblCorBorda->palette();
    // On the slip paper the label turns grey to match its disabled list.
    cor.setColor(QPalette::WindowText, a4 ? QColor(Qt::black) : kCinzaBorda);
    LblCorBorda->setPalette(cor);
    SetTipoPapel(a4 ? TTipoPapel::pA4 : TTipoPapel::pVolante);
}

void TFormCartaoImpressao::AtualizarOpcaoPDF() {
    const bool marcado = ChkImprimirPDF->isChecked();
    TRzEditArqPDF->setEnabled(marcado);
    RzBitBtnSalvar->setEnabled(marcado);
    // Unchecking drops the file name from both the field and FArquivoPDF.
    if (!marcado) {
        TRzEditArqPDF->clear();
        FArquivoPDF.clear();
    }
}

void TFormCartaoImpressao::RzBitBtnSalvarClick() {
    shared::FileDialogRequest request;
    request.mode = shared::FileDialogMode::Save;
    request.title = text(texts::kExportarPDFLegenda);
    request.types = {{text(texts::kTiposPDF), QStringLiteral("*.pdf")}};
    request.defaultSuffix = QStringLiteral("pdf");
    request.parent = this;
    const shared::FileDialogAnswer answer = shared::chooseFile(presenter_, request);
    // A cancelled dialog keeps the earlier file name.
    if (!answer.accepted) return;
    TRzEditArqPDF->setText(answer.fileName);
    FArquivoPDF = answer.fileName;
}

void TFormCartaoImpressao::RzClrEdtCorBordaChange(int index) {
    if (index != RzClrEdtCorBorda->count() - 1) {
        FCorSelecionada = index;
        return;
    }
    // The last entry opens the colour dialog; a picked colour joins the list.
    const QColor escolhida = QColorDialog::getColor(CorBorda(), this, text(texts::kMaisCores));
    // The picked colour is inserted in place of the last entry: with 11 colours it takes index 11,
    // pushing the entry to 12, and becomes the selection.
    if (escolhida.isValid()) {
        FCorSelecionada = RzClrEdtCorBorda->count() - 1;
        addColour(*RzClrEdtCorBorda, FCorSelecionada, escolhida);
    }
    // Either way the list shows FCorSelecionada, so a cancelled dialog goes back to the earlier
    // choice instead of staying on the last entry.
    RzClrEdtCorBorda->setCurrentIndex(FCorSelecionada);
}

void TFormCartaoImpressao::RzDlgBtnAcoesClickOk() {
    FCartaoInicial = RzSpnEdtCartaoInicial->value();
    FCartaoFim = RzSpnEdtCartaoFinal->value();
    FImpressoEconomica = ChkImpressaoEconomica->isChecked();
    FImprimirPDF = ChkImprimirPDF->isChecked();
    // The members are filled before the check in done(), so they hold these values even when the
    // dialog stays open.
    FArquivoPDF = TRzEditArqPDF->text();
    accept();
}

void TFormCartaoImpressao::done(int result) {
    // Only an accepted close is checked; Cancel and the close button go straight through.
    if (result == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(result);
}

bool TFormCartaoImpressao::FormCloseQuery() {
    // Checks the widgets' values, not the members.
    OpcoesImpressao opcoes;
    opcoes.cartaoInicial = RzSpnEdtCartaoInicial->value();
    opcoes.cartaoFim = RzSpnEdtCartaoFinal->value();
    opcoes.imprimirPDF = ChkImprimirPDF->isChecked();
    opcoes.arquivoPDF = TRzEditArqPDF->text().toStdString();
    const std::optional<AvisoOpcoes> aviso = VerificarOpcoes(opcoes);
    if (!aviso) return true;
    MostrarAvisoTemplate({TTipoAviso::Aviso, aviso->legenda, aviso->instrucao, aviso->texto}, this,
                         presenter_);
    // The focus moves to the PDF file field only when the final card is not below the initial one.
    if (opcoes.cartaoFim >= opcoes.cartaoInicial) TRzEditArqPDF->setFocus();
    return false;
}

}  // namespace print

#include "moc_form_cartao_impressao.cpp"
