#pragma once

// Mapping valid bet lines to the placed marks of a template: the group
// letters that pair with the lines, the tags of each bet, the slip-wide
// marks and the footers of the printed slips.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "print/bets/product_line.h"
#include "print/core/sqlite_helper.h"
#include "print/core/vrm_types.h"

namespace print {

// The slip-wide choices of a print run, as the print dialog's lists show them.
struct SlipExtras {
    std::string surpresinha;  // "Nenhuma Supresinha" or a Surpresinha mark's name
    std::string teimosinha;   // "Nenhuma Teimosinha" or a Teimosinha mark's name
    std::string cotaBolao;    // "Nenhuma Cota Bolão" or "Cota %d"
};

// What one print run needs beyond the lines.
struct SlipRunOptions {
    TLoteria loteria = TLoteria::lMegaSena;
    TTipoPapel tipoPapel = TTipoPapel::pVolante;
    int primeiraLinha = 1;    // number of the first line printed, as the footers show it
    int dezenasPorLinha = 0;  // ContarDezenasPrimeiraLinha of the bet view
    SlipExtras extras;
    std::string linhaProduto = kLinhaProdutoPadrao;  // last line of every footer (a setting)
};

// One slip to print: the marks to fill and the footer text ("<br>" breaks it).
struct SlipContent {
    std::vector<TParametroItem> marcas;
    std::string rodape;
};

// Turns valid bet lines into marks of one template. Holds a copy of the
// template's placed marks (in template order) and of the Timemania clubs.
class BetMapper {
public:
    explicit BetMapper(std::vector<TParametroItem> parametros,
                       std::vector<TTimeManiaItem> times = {});

    // The group letters the placed marks offer, in order of first appearance.
    TGrupoParametroBloco AgruparBlocos() const;
    // Game i gets line i and letter i modulo the number of letters, which must
    // not be empty.
    static std::vector<TJogos> AssociarGrupos(const std::vector<std::string>& linhas,
                                              const std::vector<std::string>& letras);
    // The tags of one bet line in the slip area of `letra`: numbers first, then
    // the club, month or clovers. Fails on an unregistered club or unknown month.
    platform::Result<std::vector<std::string>> MontarTagsJogo(TLoteria loteria,
                                                              const std::string& linha,
                                                              const std::string& letra) const;
    // The tags of the slip-wide marks: games count (when the template has the
    // count box), Surpresinha, Teimosinha, pool-bet quota and clover count.
    // Fails on a quota the slip cannot hold (1 to 100 only).
    platform::Result<std::vector<std::string>> MontarTagsExtras(int dezenas,
                                                                const SlipExtras& extras,
                                                                int gruposTrevo) const;
    // The placed marks of those tags.
    platform::Result<std::vector<TParametroItem>> MontarItensExtras(int dezenas,
                                                                    const SlipExtras& extras,
                                                                    int gruposTrevo) const;
    // The fixed marks (blocks 4 and 5), printed on every slip of an A4 sheet.
    std::vector<TParametroItem> ObterItensFixos() const;
    // The placed mark that carries `tag` (any case); Id -1 when none does.
    TParametroItem ObterParametroPorTag(const std::string& tag) const;
    bool TemNumeroJogos() const { return temNumeroJogos_; }

    // The slips of a print run over `linhas` (the lines chosen for printing,
    // in order). Slips without any mark are left out. Fails before any slip
    // is made when the template offers no group letter for the lottery or the
    // quota is out of range, and on a line that names an unknown club or month.
    platform::Result<std::vector<SlipContent>> MontarCartoes(const std::vector<std::string>& linhas,
                                                             const SlipRunOptions& opcoes) const;
    // The same slips handed over one by one as they are made, so that a long
    // run never holds them all. Slips handed over before a failure stay with
    // the receiver.
    platform::Status MontarCartoes(const std::vector<std::string>& linhas,
                                   const SlipRunOptions& opcoes,
                                   const std::function<void(SlipContent)>& receberCartao) const;

private:
    std::optional<TParametroItem> findByTag(const std::string& tag) const;
    void appendIfPlaced(std::vector<TParametroItem>& marks, const std::string& tag) const;
    platform::Result<SlipContent> assembleSlip(const std::vector<TJogos>& jogos, int firstNumber,
                                               const SlipRunOptions& opcoes,
                                               const std::vector<TParametroItem>& extras) const;

    std::vector<TParametroItem> parametros_;
    std::map<std::string, TParametroItem> tagParametros_;  // by upper-case tag
    // Clubs and months by their accent-free name, worked out once: a print
    // run looks one up for every line.
    std::map<std::string, std::string> clubTags_;
    std::map<std::string, int> months_;
    bool temNumeroJogos_ = false;
};

// The Timemania clubs of the catalogue (block 11): name in upper case (letters
// a to z only) and tag. No connection or a failed query gives no clubs.
std::vector<TTimeManiaItem> CarregarTimes(TSQLiteHelper* catalogo);

// The letters that pair with the bet lines of `loteria`: month groups for Dia
// de Sorte, clover groups for +Milionária, number groups otherwise.
std::vector<std::string> letrasDaLoteria(TLoteria loteria, const TGrupoParametroBloco& grupos);

// The decimal digits of `text`, in order.
std::string ExtrairDigitos(const std::string& text);

// True when `list` holds `text` exactly.
bool ContemTexto(const std::vector<std::string>& list, const std::string& text);

}  // namespace print
