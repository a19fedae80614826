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

class TImpressaoJogos;
class TImpressaoJogosA4;

// The engine of a print run, filled slip by slip as the mapping makes them:
// one page per slip on slip paper; on A4 a sheet is closed after every
// `volantesPorFolha` slips and once more after the last one.
class MontagemImpressao {
public:
    // Refuses a slip size that the paper cannot hold before any engine exists.
    static platform::Result<MontagemImpressao> Iniciar(const ConfiguracaoImpressao& configuracao);

    MontagemImpressao(MontagemImpressao&&) noexcept;
    MontagemImpressao& operator=(MontagemImpressao&&) noexcept;
    ~MontagemImpressao();

    void AdicionarCartao(const SlipContent& cartao);
    // The filled engine; the assembly is empty afterwards.
    std::unique_ptr<PrintEngine> Concluir();

private:
    explicit MontagemImpressao(const ConfiguracaoImpressao& configuracao);

    TRodapeJogo rodape_;
    std::unique_ptr<TImpressaoJogos> volantes_;
    std::unique_ptr<TImpressaoJogosA4> folhas_;
    int volantesPorFolha_ = 0;
    int naFolha_ = 0;
};

}  // namespace print
