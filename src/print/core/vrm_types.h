#pragma once

// The print manager's plain records and enumerations (the "VRM types"): the
// lotteries, the kinds of paper, catalogue components, placed marks, the
// template header, a lottery's bet rules and the small records of bet
// validation and bet-to-mark mapping. Every record is a value type; texts are
// UTF-8 std::string and lengths on paper are millimetres held as long double.

#include <cstdint>
#include <string>
#include <vector>

namespace print {

// Millimetres on paper, kept in extended precision.
using TMedida = long double;

// The nine lotteries. The catalogue id of a lottery is its ordinal plus one.
enum class TLoteria : int {
    lMegaSena = 0,
    lDuplaSena = 1,
    lLotofacil = 2,
    lLotomania = 3,
    lQuina = 4,
    lTimeMania = 5,
    lDiaSorte = 6,
    lSuperSete = 7,
    lMilionaria = 8,
};

inline constexpr int kTotalLoterias = 9;

// Catalogue id of a lottery (ordinal + 1).
constexpr int IdCatalogo(TLoteria loteria) {
    return static_cast<int>(loteria) + 1;
}

// Whether a catalogue id names one of the nine lotteries (1 to 9).
constexpr bool IdLoteriaValido(int id) {
    return id >= 1 && id <= kTotalLoterias;
}

// The lottery of a catalogue id (id - 1); the caller checks IdLoteriaValido first.
constexpr TLoteria LoteriaDoId(int id) {
    return static_cast<TLoteria>(id - 1);
}

// The paper a print run goes to: the lottery's own slips, or A4 sheets that
// carry several slip outlines side by side.
enum class TTipoPapel : int { pVolante = 0, pA4 = 1 };

// Blocks of the catalogue with a fixed meaning for printing.
inline constexpr int kBlocoFixoA = 4;        // fixed marks, printed on every slip
inline constexpr int kBlocoFixoB = 5;        // fixed marks, printed on every slip
inline constexpr int kBlocoNumeroJogos = 6;  // the count box of a slip
inline constexpr int kBlocoSurpresinha = 7;  // Surpresinha choices
inline constexpr int kBlocoTeimosinha = 8;   // Teimosinha choices
inline constexpr int kBlocoCotaBolao = 9;    // pool-bet quota
inline constexpr int kBlocoTimesMania = 11;  // Timemania clubs

// One catalogue component (a mark that can be placed on a lottery's slip).
struct TComponenteItem {
    int Id = -1;
    int IdBloco = 0;
    std::string Tag;
    std::string Descricao;
    TMedida Altura = 0;
    TMedida Largura = 0;
    std::string Grupo;  // display name of the block
    int ImagemIndex = 0;

    bool operator==(const TComponenteItem&) const = default;
};

// One placed mark of a template with its position on the slip.
struct TParametroItem {
    int Id = -1;
    int IdBloco = 0;
    std::string Grupo;
    std::string Tag;
    std::string Componente;
    TMedida Topo = 0;
    TMedida Esquerda = 0;
    TMedida Altura = 0;
    TMedida Largura = 0;
    int ImagemIndex = 0;

    bool operator==(const TParametroItem&) const = default;
};

// The header of a template.
struct TValoresTemplate {
    std::string Nome;
    std::string Versao;
    int LoteriaId = -1;
    std::string LoteriaDescricao;
    TMedida Altura = 0;
    TMedida Largura = 0;
    int CotaInicial = 0;
    int CotaFinal = 0;

    bool operator==(const TValoresTemplate&) const = default;
};

// The values shown and returned by the mark editing dialog.
struct TLoteItemInfo {
    TMedida Topo = 0;
    TMedida Esquerda = 0;
    TMedida Altura = 0;
    TMedida Largura = 0;
    std::string Descricao;
};

// The box in which a printed slip's footer text is drawn (width before height).
struct TRodapeJogo {
    TMedida Topo = 0;
    TMedida Esquerda = 0;
    TMedida Largura = 0;
    TMedida Altura = 0;

    bool operator==(const TRodapeJogo&) const = default;
};

// A lottery's bet rules, from the catalogue's `info` and `parametros_iniciais`.
struct TLoteriaInfo {
    std::string Loteria;
    int Inicio = 0;
    int Fim = 0;
    int Dezena = 0;
    int Max = 0;
    std::vector<std::string> DataItem;  // allowed extra items (clubs, months, clovers)
    std::string Formatacao;
    // Groups of block ids (decimal texts); a template needs a mark of one
    // block of every group before it prints.
    std::vector<std::vector<std::string>> ParametrosIniciais;

    bool operator==(const TLoteriaInfo&) const = default;
};

// The group letters that a template's placed marks offer.
struct TGrupoParametroBloco {
    std::vector<std::string> Dezenas;
    std::vector<std::string> Mes;
    std::vector<std::string> Trevos;
};

// The outcome of validating a bet file: one report line per problem.
struct TValidacaoJogos {
    bool Valido = true;
    std::vector<std::string> Relatorio;
};

// One bet line paired with the group letter of the slip area that receives it.
struct TJogos {
    std::string Dezena;
    std::string Letra;
};

// One Timemania club: its name in upper case and the tag of its mark.
struct TTimeManiaItem {
    std::string Time;
    std::string Tag;
};

}  // namespace print
