/*
 * Implements the slip-paper engine. It stores one page per slip, holding that slip's marks reduced
 * to what drawing needs, plus the slip's footer text and box. Drawing a page computes the offset
 * for the paper area and the margins. It then paints each mark's black area and then the footer.
 */
#include "print/printing/slip_engine.h"

#include <QPainter>

#include "print/printing/page_painting.h"

namespace print {

std::vector<TMarcaImpressa> MarcasImpressas(const std::vector<TParametroItem>& parametros) {
    std::vector<TMarcaImpressa> marcas;
    // One entry per placed mark, in template order.
    marcas.reserve(parametros.size());
    for (const TParametroItem& parametro : parametros) marcas.push_back(MarcaImpressa(parametro));
    return marcas;
}

TImpressaoJogos::TImpressaoJogos(double MargemTopo, double MargemEsquerda)
    : FMargemTopo(MargemTopo), FMargemEsquerda(MargemEsquerda) {}

void TImpressaoJogos::AdicionarPagina(const std::vector<TParametroItem>& Parametros,
                                      std::string Texto, double TextoTopo, double TextoEsquerda,
                                      double TextoLargura, int TextoFontSize) {
    // Marks are converted when the page is added, so the page keeps no reference to the caller's
    // parameters.
    FPaginas.push_back({MarcasImpressas(Parametros), std::move(Texto), TextoTopo, TextoEsquerda,
                        TextoLargura, TextoFontSize});
}

void TImpressaoJogos::DesenharPagina(QPainter& tela, double fator, QSize area, int indice) const {
    // `indice` must lie in 0 to TotalPaginas() - 1; it is not checked here.
    const TPaginaImpressao& pagina = FPaginas[static_cast<std::size_t>(indice)];
    const DeslocamentoPagina deslocamento =
        CalcularDeslocamento(area.width(), area.height(), fator, FMargemTopo, FMargemEsquerda);
    // The whole area is cleared to white before the marks, so each page starts blank.
    tela.fillRect(QRect(0, 0, area.width(), area.height()), Qt::white);
    for (const TMarcaImpressa& marca : pagina.Parametros) {
        const PixelRect caixa = MarcaNoVolante(marca, deslocamento, fator);
        // The economy setting is passed to AreaPreta, which decides how much of each box is
        // painted black.
        PintarAreaPreta(tela, AreaPreta(caixa, marca, FImpressaoEconomica, fator));
    }
    PintarRodape(tela, pagina.Texto,
                 RodapeNoVolante(pagina.TextoTopo, pagina.TextoEsquerda, pagina.TextoLargura,
                                 deslocamento, fator),
                 pagina.TextoFontSize);
}

}  // namespace print
