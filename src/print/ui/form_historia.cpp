/*
 * Reads the change-history file whole as UTF-8 and shows it in a fixed-size window, in a
 * word-wrapped label inside a scroll area that scrolls only vertically. The constructor reads the
 * file through LerTextoUTF8 and shows an error message when either the path or the read fails.
 * AjustarRolagem then sizes the label to the wrapped text and the content widget to the scroll
 * range. Wheel turns over the viewport are caught by eventFilter and, like those on the window
 * itself, go through rolar, which moves a fixed step and clamps to the range.
 */
#include "print/ui/form_historia.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

#include "platform/small_file.h"
#include "platform/text_encoding.h"
#include "print/core/print_texts.h"
#include "print/core/vrm_functions.h"
#include "shared/ui/custom_message_dialog.h"

namespace print {
namespace {

// Size limit passed to readSmallFile for the history file: 4 MiB.
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
// Pixels per single scroll step; a wheel notch moves kPassosPorEntalhe steps, 3 × 8 = 24 pixels.
constexpr int kPassoLinha = 8;
constexpr int kPassosPorEntalhe = 3;
// Taken off the viewport's width to get the label's width, and added to the wrapped text's height
// to get the label's height.
constexpr int kMargemLargura = 30;
constexpr int kMargemAltura = 35;

}  // namespace

platform::Result<QString> LerTextoUTF8(const QString& caminho) {
    const platform::Result<std::string> bytes =
        platform::readSmallFile(caminho.toStdString(), kMaxBytes);
    if (!bytes) return bytes.error();
    // Bytes that are not valid UTF-8 are replaced first, so fromStdString gets well-formed input.
    return QString::fromStdString(platform::replaceMalformedUtf8(bytes.value()));
}

platform::Result<QString> caminhoHistoria() {
    const platform::Result<std::string> pasta = ObterPastaPrograma();
    if (!pasta) return pasta.error();
    // The folder's error is passed on unchanged, so the message shown to the user gives the real
    // cause.
    return QString::fromStdString(pasta.value()) + "/historia.txt";
}

TFormHistoria::TFormHistoria(const platform::Result<QString>& caminho,
                             shared::MessagePresenter& presenter, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FormHistoria");
    setWindowTitle(texts::kTituloHistoria);
    setFixedSize(472, 390);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    QFont arial("Arial");
    arial.setPixelSize(12);
    setFont(arial);

    ScrBoxHistoria = new QScrollArea(this);
    ScrBoxHistoria->setObjectName("ScrBoxHistoria");
    ScrBoxHistoria->setGeometry(17, 24, 438, 305);
    ScrBoxHistoria->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable, because AjustarRolagem sets the content widget's size itself, and that size
    // is what defines the scroll range.
    ScrBoxHistoria->setWidgetResizable(false);
    ScrBoxHistoria->verticalScrollBar()->setSingleStep(kPassoLinha);
    // The viewport's wheel events go to eventFilter, so a notch scrolls by rolar's step instead of
    // the scroll area's own amount.
    ScrBoxHistoria->viewport()->installEventFilter(this);
    conteudo_ = new QWidget;
    LblHistoria = new QLabel(conteudo_);
    LblHistoria->setObjectName("LblHistoria");
    LblHistoria->move(19, 16);
    LblHistoria->setWordWrap(true);
    LblHistoria->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(12);
    LblHistoria->setFont(courier);
    ScrBoxHistoria->setWidget(conteudo_);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    botoes->setObjectName("RzDlgBtnAcoes");
    botoes->setGeometry(0, 390 - 44, 472 - 17, 36);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // A failed path is passed through as the text's error, so both kinds of failure reach the same
    // message.
    const platform::Result<QString> texto = caminho ? LerTextoUTF8(caminho.value()) : caminho;
    if (texto)
        LblHistoria->setText(texto.value());
    else
        shared::TCustomMessageDialog(presenter).Show(
            shared::TMessageType::mtError, shared::TButtonType::btOK, texts::kNomeProduto,
            texts::kTituloHistoria,
            QString(texts::kFalhaLeituraHistoria)
                .arg(QString::fromStdString(texto.error().message)));
    // Runs after the text is set because the label's height comes from the text; an empty label is
    // just kMargemAltura tall.
    AjustarRolagem();
}

void TFormHistoria::AjustarRolagem() {
    // The viewport's size with no scroll bars; the horizontal bar is always off.
    const QSize cliente = ScrBoxHistoria->maximumViewportSize();
    const int largura = cliente.width() - kMargemLargura;
    LblHistoria->setFixedWidth(largura);
    const int alturaTexto =
        LblHistoria->fontMetrics()
            .boundingRect(QRect(0, 0, largura, INT_MAX), Qt::TextWordWrap, LblHistoria->text())
            .height();
    LblHistoria->setFixedHeight(alturaTexto + kMargemAltura);
    // The scroll range is the label's height; a text that fits gets none.
    const int faixa =
        cliente.height() < LblHistoria->height() ? LblHistoria->height() : cliente.height();
    conteudo_->resize(cliente.width(), faixa);
}

void TFormHistoria::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    AjustarRolagem();
}

void TFormHistoria::rolar(int delta) {
    QScrollBar* barra = ScrBoxHistoria->verticalScrollBar();
    const int alturaCliente = ScrBoxHistoria->viewport()->height();
    const int faixa = conteudo_->height();
    // No scrolling at all when the whole content fits in the viewport.
    if (alturaCliente >= faixa) return;
    const int passo = kPassosPorEntalhe * kPassoLinha;
    // Only the sign of the delta counts, so each event moves one 24-pixel step. A positive y moves
    // up; at 10, that gives -14, which is clamped to 0.
    const int posicao = barra->value() + (delta > 0 ? -passo : passo);
    barra->setValue(std::clamp(posicao, 0, faixa - alturaCliente));
}

bool TFormHistoria::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrBoxHistoria->viewport() && event->type() == QEvent::Wheel) {
        rolar(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // Returning true stops the scroll area from scrolling by its own amount as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormHistoria::wheelEvent(QWheelEvent* event) {
    rolar(event->angleDelta().y());
    // Accepted so the event does not travel on to the parent.
    event->accept();
}

}  // namespace print

#include "moc_form_historia.cpp"
