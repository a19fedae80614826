#pragma once

// What the slip preview draws, on the screen and in its test print, with the
// print engines' own drawing steps: the marks, the slip's dotted red edge
// and the footer box with a sample footer text.

#include <QSize>
#include <optional>
#include <vector>

#include "print/core/vrm_types.h"

class QPainter;

namespace print {

// The template's slip size and footer box, read at every paint.
struct VolanteVisualizado {
    double Largura = 0;
    double Altura = 0;
    TRodapeJogo Rodape;
};

// The preview at 96 dpi: white, every mark black, then the slip's edge and
// the footer box when a template is shown.
void PintarVisualizacao(QPainter& tela, QSize area, const std::vector<TParametroItem>& marcas,
                        const std::optional<VolanteVisualizado>& volante);

struct OpcoesImpressaoTeste {
    bool SemBarrasColunas = false;   // leaves out blocks 4 and 5
    bool BordaDelimitadora = false;  // prints the slip's edge, all moved by 15 mm
};

// The test print on a page of `area` device pixels at `dpi`: a white portrait
// A4 area centred on the page, the marks, the footer box with its sample
// text and, when asked, the slip's edge.
void PintarImpressaoTeste(QPainter& tela, int dpi, QSize area,
                          const std::vector<TParametroItem>& marcas,
                          const std::optional<VolanteVisualizado>& volante,
                          const OpcoesImpressaoTeste& opcoes);

}  // namespace print
