/*
 * Fills landscape A4 sheets with rows of slips and draws them. AdicionarVolante appends a slip at
 * the running left position of the row being built, and AdicionarPagina moves that row into
 * FPaginas and resets the position. The shared PrintEngine loop then calls DesenharPagina once per
 * stored sheet. A slip added after the last AdicionarPagina stays in FVolantesAtuais, so
 * TotalPaginas does not count it and it is never drawn.
 */
#include "print/printing/a4_engine.h"

#include <QPainter>

#include "print/printing/page_painting.h"

namespace print {

// The running left position starts at the left margin, so the first slip of a sheet stands there.
TImpressaoJogosA4::TImpressaoJogosA4(double LarguraVolante, double AlturaVolante, double MargemTopo,
                                     double MargemEsquerda, double EspacamentoEntreVolantes)
    : FEspacamentoEntreVolantes(EspacamentoEntreVolantes),
      FMargemTopo(MargemTopo),
      FMargemEsquerda(MargemEsquerda),
      FLarguraVolante(LarguraVolante),
      FAlturaVolante(AlturaVolante),
      FCurrentGroupLeft(MargemEsquerda) {}

void TImpressaoJogosA4::AdicionarVolante(const std::vector<TParametroItem>& Parametros,
                                         std::string Texto, double TextoTopo, double TextoEsquerda,
                                         double TextoLargura, int TextoFontSize) {
    // The marks are reduced to TMarcaImpressa here. Every slip gets the same top, the top margin,
    // so a sheet holds exactly one row.
    FVolantesAtuais.push_back({{MarcasImpressas(Parametros), std::move(Texto), TextoTopo,
                                TextoEsquerda, TextoLargura, TextoFontSize},
                               FCurrentGroupLeft,
                               FMargemTopo});
    // Example: margin 10, slip width 80 and spacing 5 give lefts 10, 95 and 180 mm. The engine
    // keeps no limit per sheet; the caller decides when to close it.
    FCurrentGroupLeft += FLarguraVolante + FEspacamentoEntreVolantes;
}

void TImpressaoJogosA4::AdicionarPagina() {
    // An empty row adds no blank sheet, so a second call in a row changes nothing.
    if (FVolantesAtuais.empty()) return;
    FPaginas.push_back(std::move(FVolantesAtuais));
    // Clearing after the move puts the moved-from vector into a known empty state before the next
    // slip.
    FVolantesAtuais.clear();
    FCurrentGroupLeft = FMargemEsquerda;
}

void TImpressaoJogosA4::DesenharPagina(QPainter& tela, double fator, QSize, int indice) const {
    // Positions are measured from the printable area's top-left corner; the
    // margins act only through the slips' positions.
    for (const TVolante& volante : FPaginas[static_cast<std::size_t>(indice)]) {
        PintarContorno(tela,
                       {MilimetrosParaPixels(volante.PosicaoEsquerda, fator),
                        MilimetrosParaPixels(volante.PosicaoTopo, fator),
                        MilimetrosParaPixels(FLarguraVolante, fator),
                        MilimetrosParaPixels(FAlturaVolante, fator)},
                       FCorBorda);
        // Economy mode is decided per mark by AreaPreta, so bars of blocks 4 and 5 stay solid.
        for (const TMarcaImpressa& marca : volante.Parametros) {
            const PixelRect caixa =
                MarcaNaFolha(marca, volante.PosicaoEsquerda, volante.PosicaoTopo, fator);
            PintarAreaPreta(tela, AreaPreta(caixa, marca, FImpressaoEconomica, fator));
        }
        // The footer box is placed from the slip's position plus the footer's own offsets.
        PintarRodape(tela, volante.Texto,
                     RodapeNaFolha(volante.TextoTopo, volante.TextoEsquerda, volante.TextoLargura,
                                   volante.PosicaoEsquerda, volante.PosicaoTopo, fator),
                     volante.TextoFontSize);
    }
}

}  // namespace print
