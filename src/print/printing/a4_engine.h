#pragma once

// TImpressaoJogosA4: bets on plain A4 paper in landscape. Each sheet carries
// a row of slips side by side, each an outline with its marks and footer.
// The engine never starts a row or a sheet by itself: AdicionarPagina closes
// the sheet being filled.

#include <QColor>
#include <string>
#include <vector>

#include "print/core/vrm_types.h"
#include "print/printing/print_engine.h"
#include "print/printing/slip_engine.h"

namespace print {

// One slip on a sheet: the marks and footer of a slip page, relative to the
// slip's top-left corner, which stands at (PosicaoEsquerda, PosicaoTopo) mm
// on the sheet.
struct TVolante : TPaginaImpressao {
    double PosicaoEsquerda = 0;
    double PosicaoTopo = 0;
};

class TImpressaoJogosA4 final : public PrintEngine {
public:
    TImpressaoJogosA4(double LarguraVolante, double AlturaVolante, double MargemTopo,
                      double MargemEsquerda, double EspacamentoEntreVolantes);

    void DefinirCorBordaVolante(const QColor& cor) { FCorBorda = cor; }
    bool ImpressaoEconomica() const { return FImpressaoEconomica; }
    void SetImpressaoEconomica(bool valor) { FImpressaoEconomica = valor; }

    // Puts a slip on the current sheet, right of the previous one.
    void AdicionarVolante(const std::vector<TParametroItem>& Parametros, std::string Texto,
                          double TextoTopo, double TextoEsquerda, double TextoLargura,
                          int TextoFontSize);
    // Closes the current sheet when it holds a slip; nothing otherwise.
    void AdicionarPagina();

    const std::vector<std::vector<TVolante>>& Paginas() const { return FPaginas; }
    int TotalPaginas() const override { return static_cast<int>(FPaginas.size()); }

protected:
    OrientacaoPagina Orientacao() const override { return OrientacaoPagina::Paisagem; }
    void DesenharPagina(QPainter& tela, double fator, QSize area, int indice) const override;

private:
    QColor FCorBorda = Qt::black;
    double FEspacamentoEntreVolantes = 0;
    std::vector<std::vector<TVolante>> FPaginas;
    double FMargemTopo = 0;
    double FMargemEsquerda = 0;
    double FLarguraVolante = 0;
    double FAlturaVolante = 0;
    double FCurrentGroupLeft = 0;
    std::vector<TVolante> FVolantesAtuais;
    bool FImpressaoEconomica = false;
};

}  // namespace print
