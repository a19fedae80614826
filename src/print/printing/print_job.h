#pragma once

// The print dialog's plain logic: the lists and status texts it shows, the
// options it collects, the checks of its options window and the print run
// that turns the chosen lines of a validated bet file into pages on a
// printer or in a PDF file. The windows only show and collect; every rule
// lives here.

#include <QColor>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/bets/bet_mapper.h"
#include "print/core/print_texts.h"
#include "print/core/vrm_types.h"
#include "print/printing/page_target.h"

namespace print {

// The quota the slip's marks can express at most.
inline constexpr int kCotaMaxima = 100;

// "Nenhuma Supresinha" and the names of the Surpresinha marks (block 7) in
// template order; "Nenhuma Teimosinha" and the Teimosinha marks (block 8).
std::vector<std::string> PreencherSurpresinha(const std::vector<TParametroItem>& parametros);
std::vector<std::string> PreencherTeimosinha(const std::vector<TParametroItem>& parametros);

// "Nenhuma Cota Bolão", then, when a mark of block 9 is placed, "Cota n" for
// the template's quota range cut to the quotas the slip can mark (1 to 100).
std::vector<std::string> PreencherCotaBolao(const std::vector<TParametroItem>& parametros,
                                            const TValoresTemplate& valores);

// The title pane: name, version and lottery of the template.
std::string TituloJogo(const TValoresTemplate& valores);

// What the dialog shows for the lines of its bet view (blank lines left out).
struct TotaisJogos {
    std::string total;  // "Nenhum Jogo", "1 Jogo" or "n Jogos"
    // "n Jogos por Cartão"; none when the first line starts with no number
    // (the pane then keeps its text).
    std::optional<std::string> jogosPorCartao;
    // The numbers of the first line, as the games-count box marks them; the
    // print button is enabled exactly when it is above 0.
    int dezenasPrimeiraLinha = 0;
};

TotaisJogos AtualizarTotais(const std::vector<std::string>& linhas);

// What the user chose for one print run: in the dialog (margins and the
// slip-wide marks) and in its options window (range, paper, look, PDF).
struct OpcoesImpressao {
    int cartaoInicial = 1;  // first and last line of the bet view, from 1
    int cartaoFim = 1;
    TTipoPapel tipoPapel = TTipoPapel::pVolante;
    bool impressaoEconomica = false;
    QColor corBorda = QColor(128, 128, 128);  // slip outlines on A4
    bool imprimirPDF = false;
    std::filesystem::path arquivoPDF;
    double margemTopo = 0;  // the margin fields in mm; on A4, 0 centres the row
    double margemEsquerda = 0;
    SlipExtras extras{texts::kNenhumaSurpresinha, texts::kNenhumaTeimosinha,
                      texts::kNenhumaCotaBolao};
};

// A warning of the options window: caption, main instruction and text.
struct AvisoOpcoes {
    std::string legenda;
    std::string instrucao;
    std::string texto;

    bool operator==(const AvisoOpcoes&) const = default;
};

// The options window's check before it closes with OK: a first line after
// the last, then a ticked PDF option whose file name is only whitespace.
std::optional<AvisoOpcoes> VerificarOpcoes(const OpcoesImpressao& opcoes);

// The margins the dialog starts with: those of the lottery's default profile
// in the profiles file `arquivoProfiles`, 0 and 0 when it has none. A file
// that cannot be read gives no profiles: the profile manager keeps it aside,
// and `arquivoGuardado` names the copy so that the user can be told.
struct MargensImpressao {
    double topo = 0;
    double esquerda = 0;

    bool operator==(const MargensImpressao&) const = default;
};

struct PerfilInicial {
    MargensImpressao margens;
    std::filesystem::path arquivoGuardado;
};

PerfilInicial AplicarPerfilPadrao(const std::filesystem::path& arquivoProfiles, TLoteria loteria);

// The template a print run uses: its lottery, placed marks in template order,
// Timemania clubs, header (slip size) and footer box.
struct TemplateImpressao {
    TLoteria loteria = TLoteria::lMegaSena;
    std::vector<TParametroItem> parametros;
    std::vector<TTimeManiaItem> times;
    TValoresTemplate valores;
    TRodapeJogo rodape;
};

// How a print run ended. Only `Impresso` is a print: the pages went to a
// printer the user confirmed, or into a PDF file that was written whole.
enum class DesfechoImpressao {
    Impresso,
    Cancelado,   // the user closed the options or the printer choice
    SemPaginas,  // no chosen line put a mark on a slip
    Falhou,      // refused or failed; `erro` says why
    FalhouPDF,   // the PDF file could not be written; `erro` says why
};

struct ResultadoImpressao {
    DesfechoImpressao desfecho = DesfechoImpressao::Cancelado;
    int paginas = 0;
    std::string erro;  // Portuguese, for the user; empty unless a failure or SemPaginas

    bool Impresso() const { return desfecho == DesfechoImpressao::Impresso; }
};

// Asks the user for the printer once the pages are ready; null when the user
// cancels. The target stays valid until the run returns.
using ConfirmarImpressora = std::function<PageTarget*()>;

// The print run over `linhas` (the bet view, already validated): the chosen
// range is mapped to slips, laid out on slip paper or A4 sheets and sent to
// the printer `confirmar` gives, or with `imprimirPDF` into `arquivoPDF`.
// Nothing is asked nor written when the slip size, the range or a line is
// refused or no slip gets a mark.
ResultadoImpressao ImprimirCartoes(const TemplateImpressao& modelo,
                                   const std::vector<std::string>& linhas,
                                   const OpcoesImpressao& opcoes,
                                   const ConfirmarImpressora& confirmar);

}  // namespace print
