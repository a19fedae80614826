/*
 * Holds the print dialog's rules: the Surpresinha, Teimosinha and quota lists built from the
 * template's placed marks, the title and game-count texts, the options check, the default-profile
 * margins and the print run itself. A print run goes through ImprimirCartoes. It checks the
 * options and the line range. It then has montarMotor configure a MontagemImpressao and feed it
 * each slip the BetMapper makes from the chosen lines. The finished engine either writes a PDF
 * file or draws onto the printer that `confirmar` returns. Every outcome, failures included, comes
 * back as a ResultadoImpressao rather than as an exception.
 */
#include "print/printing/print_job.h"

#include <algorithm>

#include "platform/text_trim.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_line.h"
#include "print/core/print_texts.h"
#include "print/core/profile_manager.h"
#include "print/core/vrm_functions.h"
#include "print/printing/print_run.h"

namespace print {
namespace {

using texts::fillText;

// True when any placed mark belongs to block `bloco`; an empty parameter list gives false.
bool temBloco(const std::vector<TParametroItem>& parametros, int bloco) {
    return std::any_of(parametros.begin(), parametros.end(),
                       [bloco](const TParametroItem& item) { return item.IdBloco == bloco; });
}

std::vector<std::string> listaDoBloco(const std::vector<TParametroItem>& parametros, int bloco,
                                      const char* nenhuma) {
    // The "none" entry always comes first, so index 0 means no choice even when the template has
    // no mark of the block; mark names follow in template order, with duplicates kept.
    std::vector<std::string> lista{nenhuma};
    for (const TParametroItem& item : parametros) {
        if (item.IdBloco == bloco) lista.push_back(item.Componente);
    }
    return lista;
}

// A failure never reports drawn pages, so `paginas` is 0.
ResultadoImpressao falhou(std::string erro) {
    return {DesfechoImpressao::Falhou, 0, std::move(erro)};
}

// The engine holding the slips of the chosen lines, laid out for the paper.
platform::Result<std::unique_ptr<PrintEngine>> montarMotor(const TemplateImpressao& modelo,
                                                           const std::vector<std::string>& linhas,
                                                           const OpcoesImpressao& opcoes) {
    ConfiguracaoImpressao configuracao;
    configuracao.tipoPapel = opcoes.tipoPapel;
    // The template's slip size, converted to millimetres as doubles, is what Iniciar checks
    // against the paper.
    configuracao.larguraVolante = static_cast<double>(modelo.valores.Largura);
    configuracao.alturaVolante = static_cast<double>(modelo.valores.Altura);
    configuracao.margemTopo = opcoes.margemTopo;
    configuracao.margemEsquerda = opcoes.margemEsquerda;
    configuracao.rodape = modelo.rodape;
    configuracao.impressaoEconomica = opcoes.impressaoEconomica;
    configuracao.corBorda = opcoes.corBorda;
    auto montagem = MontagemImpressao::Iniciar(configuracao);
    // A slip size the paper cannot hold ends the run here, before any slip is mapped.
    if (!montagem) return montagem.error();

    SlipRunOptions execucao;
    execucao.loteria = modelo.loteria;
    execucao.tipoPapel = opcoes.tipoPapel;
    execucao.primeiraLinha = opcoes.cartaoInicial;
    // Counted on the first line of the whole view, not on the first chosen line.
    execucao.dezenasPorLinha = ContarDezenasPrimeiraLinha(linhas);
    execucao.extras = opcoes.extras;
    // cartaoInicial counts from 1 and cartaoFim is inclusive: with 2 and 4 the copy is linhas[1]
    // to linhas[3], three lines. This needs 1 <= cartaoInicial <= cartaoFim <= linhas.size(),
    // which ImprimirCartoes checks before calling.
    const std::vector<std::string> escolhidas(linhas.begin() + (opcoes.cartaoInicial - 1),
                                              linhas.begin() + opcoes.cartaoFim);
    const BetMapper mapeador(modelo.parametros, modelo.times);
    // Each slip goes into the assembly as soon as the mapper makes it, in line order; the callback
    // holds `montagem` by reference, which lives past the call.
    const platform::Status mapeado = mapeador.MontarCartoes(
        escolhidas, execucao,
        [&montagem](SlipContent cartao) { montagem.value().AdicionarCartao(cartao); });
    // A refused line ends the run before Concluir, so no engine is returned.
    if (!mapeado) return mapeado.error();
    // Concluir hands over the filled engine and also closes the last A4 sheet.
    return montagem.value().Concluir();
}

ResultadoImpressao semPaginas() {
    return {DesfechoImpressao::SemPaginas, 0, texts::kNenhumCartaoImpresso};
}

}  // namespace

std::vector<std::string> PreencherSurpresinha(const std::vector<TParametroItem>& parametros) {
    return listaDoBloco(parametros, kBlocoSurpresinha, texts::kNenhumaSurpresinha);
}

std::vector<std::string> PreencherTeimosinha(const std::vector<TParametroItem>& parametros) {
    return listaDoBloco(parametros, kBlocoTeimosinha, texts::kNenhumaTeimosinha);
}

std::vector<std::string> PreencherCotaBolao(const std::vector<TParametroItem>& parametros,
                                            const TValoresTemplate& valores) {
    std::vector<std::string> lista{texts::kNenhumaCotaBolao};
    // Without a mark of block 9 the list holds only the "none" entry, whatever the quota range.
    if (!temBloco(parametros, kBlocoCotaBolao)) return lista;
    // A quota is marked as a tens and a units digit or in the 100 box: the
    // slip holds nothing outside 1 to 100, whatever the template's range.
    const int primeira = std::max(valores.CotaInicial, 1);
    // With CotaInicial 0 and CotaFinal 150 the entries run from "Cota 1" to "Cota 100"; a range
    // that ends below its start after the cut adds nothing.
    const int ultima = std::min(valores.CotaFinal, kCotaMaxima);
    for (int cota = primeira; cota <= ultima; ++cota) {
        lista.push_back(fillText(texts::kCotaBolao, {std::to_string(cota)}));
    }
    return lista;
}

std::string TituloJogo(const TValoresTemplate& valores) {
    return fillText(texts::kTituloJogo, {valores.Nome, valores.Versao, valores.LoteriaDescricao});
}

TotaisJogos AtualizarTotais(const std::vector<std::string>& linhas) {
    TotaisJogos totais;
    // Lines that isBlankLine accepts are not counted as games.
    const auto jogos = std::count_if(linhas.begin(), linhas.end(),
                                     [](const std::string& linha) { return !isBlankLine(linha); });
    if (jogos == 0) {
        totais.total = texts::kNenhumJogo;
    } else if (jogos == 1) {
        totais.total = texts::kUmJogo;
    } else {
        totais.total = fillText(texts::kTotalJogos, {std::to_string(jogos)});
    }
    // The bet file's own count: a first line that starts with a bar still
    // holds its numbers after it.
    totais.dezenasPrimeiraLinha = ContarDezenasPrimeiraLinha(linhas);
    // When the first line starts with no number the count is 0 and jogosPorCartao stays empty.
    if (totais.dezenasPrimeiraLinha > 0) {
        totais.jogosPorCartao =
            fillText(texts::kJogosPorCartao, {std::to_string(totais.dezenasPrimeiraLinha)});
    }
    return totais;
}

std::optional<AvisoOpcoes> VerificarOpcoes(const OpcoesImpressao& opcoes) {
    // The range is checked first, so at most one warning comes back and the PDF name is only
    // looked at when the range is in order.
    if (opcoes.cartaoFim < opcoes.cartaoInicial) {
        return AvisoOpcoes{texts::kIntervaloInvalidoLegenda, texts::kIntervaloInvalidoInstrucao,
                           texts::kIntervaloInvalidoTexto};
    }
    // The name is trimmed, so a name made only of spaces counts as missing.
    if (opcoes.imprimirPDF && platform::trimmed(opcoes.arquivoPDF.string()).empty()) {
        return AvisoOpcoes{texts::kExportarPDFLegenda, texts::kNomeArquivoPDFInstrucao,
                           texts::kNomeArquivoPDFTexto};
    }
    return std::nullopt;
}

PerfilInicial AplicarPerfilPadrao(const std::filesystem::path& arquivoProfiles, TLoteria loteria) {
    const TProfileManager profiles(arquivoProfiles);
    const TProfile padrao = profiles.GetDefaultProfile(ObterChaveLoteria(loteria));
    // The margins come from the default profile that the manager returned for the lottery's key,
    // together with the path the manager reports for the kept-aside file.
    return {{padrao.MargemTopo, padrao.MargemEsquerda}, profiles.ArquivoGuardado()};
}

ResultadoImpressao ImprimirCartoes(const TemplateImpressao& modelo,
                                   const std::vector<std::string>& linhas,
                                   const OpcoesImpressao& opcoes,
                                   const ConfirmarImpressora& confirmar) {
    // The options window's check is repeated here, so a run never starts on options it would have
    // refused; the message joins instruction and text with a space.
    if (const auto aviso = VerificarOpcoes(opcoes)) {
        return falhou(aviso->instrucao + " " + aviso->texto);
    }
    const int totalLinhas = static_cast<int>(linhas.size());
    // The range is checked against the lines actually given: with 5 lines, cartaoFim 6 fails.
    // Together with the order check this guarantees the bounds montarMotor relies on.
    if (opcoes.cartaoInicial < 1 || opcoes.cartaoFim > totalLinhas) {
        return falhou(fillText(texts::kIntervaloForaDosJogos, {std::to_string(totalLinhas)}));
    }
    auto motor = montarMotor(modelo, linhas, opcoes);
    if (!motor) return falhou(motor.error().message);
    // With no pages, no printer is asked for and no file is written.
    if (motor.value()->TotalPaginas() == 0) return semPaginas();

    // Starts at 0 pages, so both branches below only overwrite it.
    platform::Result<int> desenhadas = 0;
    if (opcoes.imprimirPDF) {
        desenhadas = motor.value()->ExportPDF(opcoes.arquivoPDF);
        if (!desenhadas) {
            return {DesfechoImpressao::FalhouPDF, 0,
                    fillText(texts::kErroExportarPDF, {desenhadas.error().message})};
        }
    } else {
        // The user is asked only once there is something to print.
        PageTarget* impressora = confirmar ? confirmar() : nullptr;
        if (impressora == nullptr) return {DesfechoImpressao::Cancelado, 0, {}};
        desenhadas = motor.value()->Imprimir(*impressora);
        if (!desenhadas) return falhou(desenhadas.error().message);
    }
    // Pages that exist but draw nothing still count as SemPaginas.
    if (desenhadas.value() == 0) return semPaginas();
    return {DesfechoImpressao::Impresso, desenhadas.value(), {}};
}

}  // namespace print
