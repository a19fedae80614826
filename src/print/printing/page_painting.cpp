#include "print/printing/page_painting.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace print {

namespace {

// The layout of the footer: a measuring box this much taller than any footer.
constexpr int kAlturaMedicao = 1000;

constexpr int kAlinhamentoRodape = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

void PintarAreaPreta(QPainter& tela, const PixelRect& area) {
    if (area.width <= 0 || area.height <= 0) return;
    // fillRect covers exactly width x height pixels; drawRect would add one
    // more row and column for its pen.
    tela.fillRect(QRect(area.x, area.y, area.width, area.height), Qt::black);
}

void PintarContorno(QPainter& tela, const PixelRect& contorno, const QColor& cor) {
    if (contorno.width <= 0 || contorno.height <= 0) return;
    const int direita = contorno.x + contorno.width - 1;
    const int base = contorno.y + contorno.height - 1;
    tela.fillRect(QRect(contorno.x, contorno.y, contorno.width, 1), cor);
    tela.fillRect(QRect(contorno.x, base, contorno.width, 1), cor);
    tela.fillRect(QRect(contorno.x, contorno.y, 1, contorno.height), cor);
    tela.fillRect(QRect(direita, contorno.y, 1, contorno.height), cor);
}

void PintarRodape(QPainter& tela, const std::string& texto, const CaixaRodape& caixa, int pontos) {
    if (texto.empty()) return;
    // Qt breaks lines at a line feed; the carriage return of each break would
    // only be an invisible control character.
    const QString convertido =
        QString::fromStdString(ConverterTextoRodape(texto)).replace(QStringLiteral("\r\n"), "\n");
    QFont fonte(QString::fromLatin1(kFonteRodape));
    fonte.setPointSize(pontos);
    fonte.setWeight(QFont::Normal);
    fonte.setItalic(false);
    tela.save();
    tela.setFont(fonte);
    tela.setPen(Qt::black);
    tela.setBackgroundMode(Qt::TransparentMode);
    const QRect medicao(caixa.esquerda, caixa.topo, caixa.largura, kAlturaMedicao);
    const int altura = tela.boundingRect(medicao, kAlinhamentoRodape, convertido).height();
    tela.drawText(QRect(caixa.esquerda, caixa.topo, caixa.largura, altura), kAlinhamentoRodape,
                  convertido);
    tela.restore();
}

}  // namespace print
