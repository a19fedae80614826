/*
 * Tests ValidarJogos. It checks each line against the lottery rules: the number range, the count
 * of numbers, and the extra items after a bar with their count bounds taken from Formatacao. It
 * returns every message in order, and Valido is true only when there are none. A last test checks
 * that lines which pass validation can also be turned into slips by BetMapper.
 */
#include "print/bets/bet_validation.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/text_lines.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_mapper.h"

namespace print {
namespace {

using Lines = std::vector<std::string>;

// Inicio and Fim bound each number, and Dezena and Max bound the count per line, as in "Esperado
// entre 6 e 15" from regras(1, 60, 6, 15). Formatacao's part after '|' asks for extras, optionally
// with min= and max=, and DataItem lists the allowed extras.
TLoteriaInfo regras(int inicio, int fim, int dezena, int max, const std::string& formatacao = {},
                    const Lines& itens = {}) {
    TLoteriaInfo info;
    info.Inicio = inicio;
    info.Fim = fim;
    info.Dezena = dezena;
    info.Max = max;
    info.Formatacao = formatacao;
    info.DataItem = itens;
    return info;
}

const TLoteriaInfo kMegaSena = regras(1, 60, 6, 15);
const TLoteriaInfo kTimemania =
    regras(1, 80, 10, 10, "dezenas|time", {"FLAMENGO", "SAO PAULO", "VASCO"});
// A bare "|" still asks for extras, and the listed item keeps its accents, which validation folds.
const TLoteriaInfo kTimemaniaAcentos = regras(1, 80, 2, 10, "|", {"São Paulo"});
const TLoteriaInfo kTrevos =
    regras(1, 50, 6, 12, "dezenas|trevos min=1 max=2", {"1", "2", "3", "4", "5", "6"});
const TLoteriaInfo kAteDoze = regras(1, 50, 2, 12, "|min=1 max=12", {"1", "2", "3"});
// Bounds with no digits count as 1, so exactly one extra item is expected.
const TLoteriaInfo kSemLimite = regras(1, 50, 2, 12, "|min= max=", {"1", "2"});
// With every field zero, the range is [0, 0] and, since Formatacao is empty, extras are not
// allowed.
const TLoteriaInfo kRegrasIlegiveis = regras(0, 0, 0, 0);

struct Case {
    const char* name;
    // Holds a reference. The rule constants live for the whole program, so the case array never
    // outlives them.
    const TLoteriaInfo& rules;
    Lines lines;
    Lines report;
};

TEST(ValidarJogos, ReportsEveryDefectInOrderWithItsExactMessage) {
    // Per line, the count is checked before the range and repeats before validity. A first invalid
    // token stops the value checks. Differing counts give one message for the whole file. A line
    // missing required extras gets only that message, so "1 1 99" reports no repeat and no range.
    // Each invalid clover is reported as often as it appears.
    const Case cases[] = {
        {"six numbers with leading zeros", kMegaSena, {"01 02 03 04 05 06"}, {}},
        {"a repeat", kMegaSena, {"1 2 3 4 5 5"}, {"Linha 1: Dezena \"5\" está repetida."}},
        {"5 and 05 are the same number",
         kMegaSena,
         {"1 2 3 4 5 05"},
         {"Linha 1: Dezena \"05\" está repetida."}},
        {"one repeat message per line",
         kMegaSena,
         {"1 1 2 2 3 4"},
         {"Linha 1: Dezena \"1\" está repetida."}},
        {"non-numbers repeat as written",
         kMegaSena,
         {"1 2 3 4 x x"},
         {"Linha 1: Dezena \"x\" está repetida.", "Linha 1: Dezena \"x\" não é um número válido."}},
        {"an invalid token ends the value checks",
         kMegaSena,
         {"01 02 07a 61 70 03"},
         {"Linha 1: Dezena \"07a\" não é um número válido."}},
        {"every number out of range",
         kMegaSena,
         {"01 02 03 04 61 70"},
         {"Linha 1: Dezena \"61\" fora do intervalo permitido [1, 60].",
          "Linha 1: Dezena \"70\" fora do intervalo permitido [1, 60]."}},
        {"too few numbers, out of range too",
         kMegaSena,
         {"0 1 2"},
         {"Linha 1: Número de dezenas inválido. Esperado entre 6 e 15.",
          "Linha 1: Dezena \"0\" fora do intervalo permitido [1, 60]."}},
        {"a tab does not separate numbers",
         kMegaSena,
         {"1 2 3 4 5 6\t7"},
         {"Linha 1: Dezena \"6\t7\" não é um número válido."}},
        {"counts differ between lines",
         kMegaSena,
         {"1 2 3 4 5 6", "1 2 3 4 5 6", "1 2 3 4 5 6 7"},
         {"As quantidades de dezenas por linha não são consistentes. Todas as linhas devem ter a "
          "mesma quantidade de números."}},
        {"extras where none are allowed",
         kMegaSena,
         {"1 2 3 4 5 6 | Flamengo"},
         {"Linha 1: Itens adicionais não são permitidos para esta loteria."}},
        {"a leading bar is ignored", kMegaSena, {"|1 2 3 4 5 6"}, {}},
        {"a trailing bar adds no extras", kMegaSena, {"1 2 3 4 5 6|"}, {}},
        {"a bar alone has no numbers",
         kMegaSena,
         {"|"},
         {"Linha 1: Número de dezenas inválido. Esperado entre 6 e 15."}},
        {"a team in any case", kTimemania, {"1 2 3 4 5 6 7 8 9 10|Flamengo"}, {}},
        {"a team with accents", kTimemania, {"1 2 3 4 5 6 7 8 9 10 | São Paulo "}, {}},
        {"allowed items with accents", kTimemaniaAcentos, {"1 2|SAO PAULO"}, {}},
        {"a team that is not listed",
         kTimemania,
         {"1 2 3 4 5 6 7 8 9 10|Santos FC"},
         {"Linha 1: Item adicional \"Santos FC\" não é válido."}},
        {"extras missing, only that message and no count",
         kTimemania,
         {"1 2 3 4 5 6 7 8 9 10|Vasco", "1 1 99", "|"},
         {"Linha 2: Itens adicionais são obrigatórios para esta loteria.",
          "Linha 3: Itens adicionais são obrigatórios para esta loteria."}},
        {"only the second segment counts", kTimemania, {"1 2 3 4 5 6 7 8 9 10||Vasco|Nada"}, {}},
        {"too many clovers",
         kTrevos,
         {"1 2 3 4 5 6|1 2 3"},
         {"Linha 1: Número de itens adicionais inválido. Esperado entre 1 e 2."}},
        {"a clover twice",
         kTrevos,
         {"1 2 3 4 5 6|4 4"},
         {"Linha 1: Item adicional \"4\" está repetido."}},
        {"every invalid clover, as often as it stands",
         kTrevos,
         {"1 2 3 4 5 6|9 9"},
         {"Linha 1: Item adicional \"9\" está repetido.",
          "Linha 1: Item adicional \"9\" não é válido.",
          "Linha 1: Item adicional \"9\" não é válido."}},
        {"max=12 is twelve",
         kAteDoze,
         {"1 2|1 2 3 1 2 3 1 2 3 1 2 3"},
         {"Linha 1: Item adicional \"1\" está repetido."}},
        {"bounds without digits are 1",
         kSemLimite,
         {"1 2|1 2"},
         {"Linha 1: Número de itens adicionais inválido. Esperado entre 1 e 1."}},
        {"rules that could not be read",
         kRegrasIlegiveis,
         {"1 2|x"},
         {"Linha 1: Número de dezenas inválido. Esperado entre 0 e 0.",
          "Linha 1: Dezena \"1\" fora do intervalo permitido [0, 0].",
          "Linha 1: Dezena \"2\" fora do intervalo permitido [0, 0].",
          "Linha 1: Itens adicionais não são permitidos para esta loteria."}},
    };
    // Valido must agree with an empty report in every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TValidacaoJogos result = ValidarJogos(c.rules, c.lines);
        EXPECT_EQ(result.Relatorio, c.report);
        EXPECT_EQ(result.Valido, c.report.empty());
    }
}

TEST(ValidarJogos, LinesAreNumberedWithoutTheBlankOnes) {
    const Lines lines =
        RemoverLinhasVazias(platform::splitTextLines("1 2 3 4 5 6\r\n\r\n1 2 3 4 5 99\r\n"));
    const TValidacaoJogos result = ValidarJogos(kMegaSena, lines);
    EXPECT_EQ(result.Relatorio,
              Lines{"Linha 2: Dezena \"99\" fora do intervalo permitido [1, 60]."});
    EXPECT_FALSE(result.Valido);
}

TEST(ValidarJogos, TextsThatLookLikePlaceholdersStayAsWritten) {
    // The token goes into the message verbatim, so report building must not treat "%2" as a
    // placeholder to fill.
    const TValidacaoJogos result = ValidarJogos(kMegaSena, {"%2 %3 %1 1 2 3"});
    ASSERT_FALSE(result.Relatorio.empty());
    EXPECT_EQ(result.Relatorio.front(), "Linha 1: Dezena \"%2\" não é um número válido.");
}

// Unlike the mapper tests' helper, this one sets only Id, IdBloco, Grupo and Tag.
TParametroItem marca(const std::string& grupo, const std::string& tag) {
    TParametroItem item;
    item.Id = 1;
    item.IdBloco = 1;
    item.Grupo = grupo;
    item.Tag = tag;
    return item;
}

// Validation promises the print run that every line it passes can be mapped
// to slip marks. Both read the same line, so characters that a text
// conversion might drop on one side (a byte-order mark, zero-width spaces)
// must count alike on both.
TEST(BetValidationAndMapping, ALineThatPassesValidationIsMapped) {
    const std::map<TLoteria, TLoteriaInfo> rules{
        {TLoteria::lMilionaria,
         regras(1, 50, 6, 12, "dezenas|trevos min=2 max=6", {"1", "2", "3", "4", "5", "6"})},
        {TLoteria::lTimeMania, regras(1, 80, 6, 10, "dezenas|time", {"São Paulo"})},
        {TLoteria::lDiaSorte, regras(1, 31, 6, 15, "dezenas|mes", {"Março"})},
    };
    // The club key is in mixed case, so the mapping also has to fold it before matching "Sao
    // Paulo".
    const std::vector<TTimeManiaItem> teams{{"SãO PAULO", "time_1"}};
    const BetMapper mapper({marca("Grupo Dezenas A", "dz_gra_01"),
                            marca("Grupo Mês A", "mes_gra_3"), marca("Grupo Trevos A", "ntrva_1")},
                           teams);
    struct MappingCase {
        const char* name;
        TLoteria loteria;
        std::string line;
        bool valid;
    };
    // A byte-order mark or zero-width space next to an item makes validation fail. Those lines
    // never reach the mapper, and each plain line must map without an error.
    const MappingCase cases[] = {
        {"plain clovers", TLoteria::lMilionaria, "1 2 3 4 5 6|3 5", true},
        {"byte-order mark before a clover", TLoteria::lMilionaria, "1 2 3 4 5 6|\uFEFF3 5", false},
        {"byte-order mark after a clover", TLoteria::lMilionaria, "1 2 3 4 5 6|3 5\uFEFF", false},
        {"zero-width space before a clover", TLoteria::lMilionaria, "1 2 3 4 5 6|\u200B3 5", false},
        {"plain club", TLoteria::lTimeMania, "1 2 3 4 5 6|Sao Paulo", true},
        {"byte-order mark before a club", TLoteria::lTimeMania, "1 2 3 4 5 6|\uFEFFSão Paulo",
         false},
        {"plain month", TLoteria::lDiaSorte, "1 2 3 4 5 6|Marco", true},
        {"byte-order mark before a month", TLoteria::lDiaSorte, "1 2 3 4 5 6|\uFEFFMarço", false},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines{c.line};
        const TValidacaoJogos validation = ValidarJogos(rules.at(c.loteria), lines);
        EXPECT_EQ(validation.Valido, c.valid);
        // Only lines that passed are mapped, since mapping is what validation vouches for.
        if (!validation.Valido) continue;
        SlipRunOptions options;
        options.loteria = c.loteria;
        options.dezenasPorLinha = 6;
        // Only the lottery and the numbers per line are set; every other option keeps its default.
        const auto slips = mapper.MontarCartoes(lines, options);
        EXPECT_TRUE(slips.ok()) << slips.error().message;
    }
}

}  // namespace
}  // namespace print
