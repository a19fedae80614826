/*
 * Draws the slip preview on the screen and the test print with the print engine's steps: each mark
 * goes through MarcaImpressa, MarcaNoVolante and PintarAreaPreta, and the footer box through
 * PintarRodape. The screen preview puts its origin at the paint box's corner. The test print
 * places an A4 sheet with CalcularDeslocamento and may push everything 15 mm in. Both turn
 * millimetres into device pixels with FatorMilimetros for their resolution.
 */
#include "print/ui/editor/preview_painting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "print/printing/page_painting.h"
#include "print/printing/print_geometry.h"
#include "print/ui/editor/editor_texts.h"
#include "print/ui/editor/preview_geometry.h"

namespace print {
namespace {

constexpr double kDeslocamentoBorda = 15;  // mm

// A dotted outline on the rectangle from (x1, y1) to (x2, y2), the right and
// bottom edges excluded.
void contornoPontilhado(QPainter& tela, int x1, int y1, int x2, int y2, const QColor& cor) {
    // An empty or inverted box draws nothing.
    if (x2 <= x1 || y2 <= y1) return;
    // save and restore keep the caller's pen and brush.
    tela.save();
    tela.setPen(QPen(cor, 0, Qt::DotLine));
    tela.setBrush(Qt::NoBrush);
    // A rectangle of width w drawn with a pen spans w + 1 pixels, so one is taken off to stop at
    // x2 - 1 and y2 - 1.
    tela.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    tela.restore();
}

// The footer box, dotted, with the three sample lines in its middle.
void rodapeDeExemplo(QPainter& tela, const PixelRect& caixa) {
    contornoPontilhado(tela, caixa.x, caixa.y, caixa.x + caixa.width, caixa.y + caixa.height,
                       Qt::black);
    QFont fonte(QString::fromLatin1(kFonteRodape));
    fonte.setPointSize(kTamanhoFonteRodape);
    // Line height is measured on the painter's own device, so it matches the screen or printer
    // resolution.
    const int linha = QFontMetrics(fonte, tela.device()).height();
    // A box 90 pixels tall with 20-pixel lines starts the text 15 pixels down.
    const int topo = caixa.y + (caixa.height - 3 * linha) / 2;
    PintarRodape(tela, editor_texts::kRodapeExemplo, {caixa.x, topo, caixa.width},
                 kTamanhoFonteRodape);
}

PixelRect caixaDoRodape(const TRodapeJogo& rodape, DeslocamentoPagina origem, double fator) {
    // Position and size are converted alike; only the position takes the origin.
    return {MilimetrosParaPixels(static_cast<double>(rodape.Esquerda), fator) + origem.x,
            MilimetrosParaPixels(static_cast<double>(rodape.Topo), fator) + origem.y,
            MilimetrosParaPixels(static_cast<double>(rodape.Largura), fator),
            MilimetrosParaPixels(static_cast<double>(rodape.Altura), fator)};
}

}  // namespace

void PintarVisualizacao(QPainter& tela, QSize area, const std::vector<TParametroItem>& marcas,
                        const std::optional<VolanteVisualizado>& volante) {
    const double fator = FatorMilimetros(kResolucaoVisualizacao);
    tela.fillRect(0, 0, area.width(), area.height(), Qt::white);
    for (const TParametroItem& marca : marcas)
        PintarAreaPreta(tela, MarcaNoVolante(MarcaImpressa(marca), {0, 0}, fator));
    if (!volante) return;
    // The edge starts at (1, 1) and ends one pixel past the slip, inside the paint box's one-pixel
    // margin.
    contornoPontilhado(tela, 1, 1, MilimetrosNaTela(volante->Largura) + 1,
                       MilimetrosNaTela(volante->Altura) + 1, Qt::red);
    rodapeDeExemplo(tela, caixaDoRodape(volante->Rodape, {0, 0}, fator));
}

void PintarImpressaoTeste(QPainter& tela, int dpi, QSize area,
                          const std::vector<TParametroItem>& marcas,
                          const std::optional<VolanteVisualizado>& volante,
                          const OpcoesImpressaoTeste& opcoes) {
    const double fator = FatorMilimetros(dpi);
    const DeslocamentoPagina folha = CalcularDeslocamento(area.width(), area.height(), fator, 0, 0);
    tela.fillRect(folha.x, folha.y, MilimetrosParaPixels(kLarguraA4, fator),
                  MilimetrosParaPixels(kAlturaA4, fator), Qt::white);
    const int deslocamento =
        opcoes.BordaDelimitadora ? MilimetrosParaPixels(kDeslocamentoBorda, fator) : 0;
    const DeslocamentoPagina origem{folha.x + deslocamento, folha.y + deslocamento};
    for (const TParametroItem& marca : marcas) {
        if (opcoes.SemBarrasColunas && ImprimeSempreCheia(marca.IdBloco)) continue;
        PintarAreaPreta(tela, MarcaNoVolante(MarcaImpressa(marca), origem, fator));
    }
    if (!volante) return;
    rodapeDeExemplo(tela, caixaDoRodape(volante->Rodape, origem, fator));
    if (opcoes.BordaDelimitadora)
        contornoPontilhado(tela, origem.x, origem.y,
                           origem.x + MilimetrosParaPixels(volante->Largura, fator),
                           origem.y + MilimetrosParaPixels(volante->Altura, fator), Qt::red);
}

}  // namespace print
