/*
 * Builds the engine for one print run. Iniciar first checks the slip size against the paper. The
 * private constructor then creates either the slip-paper engine or the A4 engine, never both, so
 * exactly one of `volantes_` and `folhas_` is set. AdicionarCartao adds the mapped slips in order,
 * and Concluir hands the filled engine to the caller.
 */
#include "print/printing/print_run.h"

#include "print/printing/a4_engine.h"
#include "print/printing/print_geometry.h"
#include "print/printing/slip_engine.h"

namespace print {

platform::Result<MontagemImpressao> MontagemImpressao::Iniciar(
    const ConfiguracaoImpressao& configuracao) {
    const platform::Status tamanho = VerificarTamanhoVolante(
        configuracao.tipoPapel, configuracao.larguraVolante, configuracao.alturaVolante);
    if (!tamanho) return tamanho.error();
    return MontagemImpressao(configuracao);
}

MontagemImpressao::MontagemImpressao(const ConfiguracaoImpressao& configuracao)
    : rodape_(configuracao.rodape) {
    // On A4, CalcularLayoutA4 gives the slips per sheet and the margins actually used, which may
    // differ from the typed ones (0 centres the row).
    if (configuracao.tipoPapel == TTipoPapel::pA4) {
        const LayoutFolhaA4 layout =
            CalcularLayoutA4(configuracao.larguraVolante, configuracao.alturaVolante,
                             configuracao.margemTopo, configuracao.margemEsquerda);
        volantesPorFolha_ = layout.volantesPorFolha;
        folhas_ = std::make_unique<TImpressaoJogosA4>(configuracao.larguraVolante,
                                                      configuracao.alturaVolante, layout.margemTopo,
                                                      layout.margemEsquerda, 0.0);
        folhas_->DefinirCorBordaVolante(configuracao.corBorda);
        folhas_->SetImpressaoEconomica(configuracao.impressaoEconomica);
    } else {
        volantes_ =
            std::make_unique<TImpressaoJogos>(configuracao.margemTopo, configuracao.margemEsquerda);
        volantes_->SetImpressaoEconomica(configuracao.impressaoEconomica);
    }
}

MontagemImpressao::MontagemImpressao(MontagemImpressao&&) noexcept = default;
MontagemImpressao& MontagemImpressao::operator=(MontagemImpressao&&) noexcept = default;
MontagemImpressao::~MontagemImpressao() = default;

void MontagemImpressao::AdicionarCartao(const SlipContent& cartao) {
    // The template's footer box is the same for every slip, and the font size is fixed by
    // kTamanhoFonteRodape.
    const auto topo = static_cast<double>(rodape_.Topo);
    const auto esquerda = static_cast<double>(rodape_.Esquerda);
    const auto largura = static_cast<double>(rodape_.Largura);
    // On slip paper each slip is its own page, so there is no sheet counting.
    if (volantes_) {
        volantes_->AdicionarPagina(cartao.marcas, cartao.rodape, topo, esquerda, largura,
                                   kTamanhoFonteRodape);
        return;
    }
    folhas_->AdicionarVolante(cartao.marcas, cartao.rodape, topo, esquerda, largura,
                              kTamanhoFonteRodape);
    // With 2 slips per sheet, the second slip brings naFolha_ to 2, the sheet is closed and the
    // count restarts at 0. A volantesPorFolha_ of 0 or less closes a sheet after every slip.
    if (++naFolha_ >= volantesPorFolha_) {
        folhas_->AdicionarPagina();
        naFolha_ = 0;
    }
}

std::unique_ptr<PrintEngine> MontagemImpressao::Concluir() {
    // Moving out leaves the pointer null, so a second call returns an empty pointer.
    if (volantes_) return std::move(volantes_);
    // Closes the sheet holding the last slips; with 3 per sheet and 4 slips, the fourth slip's
    // sheet is closed here.
    if (folhas_) folhas_->AdicionarPagina();
    return std::move(folhas_);
}

}  // namespace print
