#pragma once

// The engine of one print run: the slips the mapping made, placed on slip
// paper (one per page) or on A4 sheets (a row per sheet), after the slip's
// size was checked against the paper.

#include <QColor>
#include <memory>
#include <vector>

#include "platform/result.h"
#include "print/bets/bet_mapper.h"
#include "print/core/vrm_types.h"
#include "print/printing/print_engine.h"

namespace print {

struct ConfiguracaoImpressao {
    TTipoPapel tipoPapel = TTipoPapel::pVolante;
    double larguraVolante = 0;  // the template's slip, in mm
    double alturaVolante = 0;
    double margemTopo = 0;  // the margin fields; on A4, 0 centres the row
    double margemEsquerda = 0;
    TRodapeJogo rodape;  // the template's footer box; its height is not used
    bool impressaoEconomica = false;
    QColor corBorda = QColor(128, 128, 128);  // slip outlines on A4
};

// The filled engine for `cartoes` (slips without marks were left out by the
// mapping). Refuses a slip size that the paper cannot hold before anything
// is placed.
platform::Result<std::unique_ptr<PrintEngine>> MontarImpressao(
    const ConfiguracaoImpressao& configuracao, std::vector<SlipContent> cartoes);

}  // namespace print
