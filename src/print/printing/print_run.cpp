#include "print/printing/print_run.h"

#include "print/printing/a4_engine.h"
#include "print/printing/print_geometry.h"
#include "print/printing/slip_engine.h"

namespace print {

namespace {

std::unique_ptr<PrintEngine> montarVolantes(const ConfiguracaoImpressao& configuracao,
                                            std::vector<SlipContent> cartoes) {
    const TRodapeJogo& rodape = configuracao.rodape;
    auto motor =
        std::make_unique<TImpressaoJogos>(configuracao.margemTopo, configuracao.margemEsquerda);
    motor->SetImpressaoEconomica(configuracao.impressaoEconomica);
    for (SlipContent& cartao : cartoes) {
        motor->AdicionarPagina(std::move(cartao.marcas), std::move(cartao.rodape),
                               static_cast<double>(rodape.Topo),
                               static_cast<double>(rodape.Esquerda),
                               static_cast<double>(rodape.Largura), kTamanhoFonteRodape);
    }
    return motor;
}

std::unique_ptr<PrintEngine> montarFolhasA4(const ConfiguracaoImpressao& configuracao,
                                            std::vector<SlipContent> cartoes) {
    const TRodapeJogo& rodape = configuracao.rodape;
    const LayoutFolhaA4 layout =
        CalcularLayoutA4(configuracao.larguraVolante, configuracao.alturaVolante,
                         configuracao.margemTopo, configuracao.margemEsquerda);
    auto motor =
        std::make_unique<TImpressaoJogosA4>(configuracao.larguraVolante, configuracao.alturaVolante,
                                            layout.margemTopo, layout.margemEsquerda, 0.0);
    motor->DefinirCorBordaVolante(configuracao.corBorda);
    motor->SetImpressaoEconomica(configuracao.impressaoEconomica);
    int naFolha = 0;
    for (SlipContent& cartao : cartoes) {
        motor->AdicionarVolante(std::move(cartao.marcas), std::move(cartao.rodape),
                                static_cast<double>(rodape.Topo),
                                static_cast<double>(rodape.Esquerda),
                                static_cast<double>(rodape.Largura), kTamanhoFonteRodape);
        if (++naFolha >= layout.volantesPorFolha) {
            motor->AdicionarPagina();
            naFolha = 0;
        }
    }
    motor->AdicionarPagina();
    return motor;
}

}  // namespace

platform::Result<std::unique_ptr<PrintEngine>> MontarImpressao(
    const ConfiguracaoImpressao& configuracao, std::vector<SlipContent> cartoes) {
    const platform::Status tamanho = VerificarTamanhoVolante(
        configuracao.tipoPapel, configuracao.larguraVolante, configuracao.alturaVolante);
    if (!tamanho) return tamanho.error();
    if (configuracao.tipoPapel == TTipoPapel::pA4)
        return montarFolhasA4(configuracao, std::move(cartoes));
    return montarVolantes(configuracao, std::move(cartoes));
}

}  // namespace print
