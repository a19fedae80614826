#pragma once

// TImpressaoJogos: bets on the lottery's own slips, one slip per portrait
// page. Each page carries the marks of one slip, placed on a 210 x 297 mm area
// centred on the printable area and moved by the margins, and its footer.

#include <string>
#include <vector>

#include "print/core/vrm_types.h"
#include "print/printing/print_engine.h"
#include "print/printing/print_geometry.h"

namespace print {

// One page: the slip's marks (what drawing needs of them) and its footer
// ("<br>" separates lines, empty means no footer) with the footer box in
// millimetres.
struct TPaginaImpressao {
    std::vector<TMarcaImpressa> Parametros;
    std::string Texto;
    double TextoTopo = 0;
    double TextoEsquerda = 0;
    double TextoLargura = 0;
    int TextoFontSize = kTamanhoFonteRodape;
};

// The block and box of each placed mark.
std::vector<TMarcaImpressa> MarcasImpressas(const std::vector<TParametroItem>& parametros);

class TImpressaoJogos final : public PrintEngine {
public:
    TImpressaoJogos(double MargemTopo, double MargemEsquerda);

    double MargemTopo() const { return FMargemTopo; }
    double MargemEsquerda() const { return FMargemEsquerda; }
    bool ImpressaoEconomica() const { return FImpressaoEconomica; }
    void SetImpressaoEconomica(bool valor) { FImpressaoEconomica = valor; }

    void AdicionarPagina(const std::vector<TParametroItem>& Parametros, std::string Texto,
                         double TextoTopo, double TextoEsquerda, double TextoLargura,
                         int TextoFontSize);

    const std::vector<TPaginaImpressao>& Paginas() const { return FPaginas; }
    int TotalPaginas() const override { return static_cast<int>(FPaginas.size()); }

protected:
    OrientacaoPagina Orientacao() const override { return OrientacaoPagina::Retrato; }
    void DesenharPagina(QPainter& tela, double fator, QSize area, int indice) const override;

private:
    std::vector<TPaginaImpressao> FPaginas;
    double FMargemTopo = 0;
    double FMargemEsquerda = 0;
    bool FImpressaoEconomica = false;
};

}  // namespace print
