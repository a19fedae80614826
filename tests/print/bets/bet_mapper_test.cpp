/*
 * Tests BetMapper, which turns validated bet lines into slip marks. It collects group letters per
 * block from group names, deals lines over those letters in turn, builds mark tags per lottery,
 * looks marks up by tag, adds extra marks for games, Surpresinha, Teimosinha, quota digits and
 * clovers, and packs lines into slips with footers. The helpers give each mark a distinct id so
 * results are compared as ordered id lists.
 */
#include "print/bets/bet_mapper.h"

#include <gtest/gtest.h>

namespace print {
namespace {

using Lines = std::vector<std::string>;

// Expected as the last part of every footer, after "<br>".
const std::string kProduto = "Velmora Devezezevize - www.exemplo.test";

// Componente copies the tag and Topo copies the id; all other fields keep their defaults.
TParametroItem marca(int id, int bloco, const std::string& grupo, const std::string& tag) {
    TParametroItem item;
    item.Id = id;
    item.IdBloco = bloco;
    item.Grupo = grupo;
    item.Tag = tag;
    item.Componente = tag;
    item.Topo = id;
    return item;
}

// Keeps mark order, so the tests also check the order the mapper emits.
std::vector<int> ids(const std::vector<TParametroItem>& marks) {
    std::vector<int> result;
    for (const TParametroItem& m : marks) result.push_back(m.Id);
    return result;
}

// Marks for numbers 1 to 6 in each named group, ids 100 * group + number.
std::vector<TParametroItem> numberGroups(const Lines& groups, const std::string& prefix = "DZ_GR") {
    std::vector<TParametroItem> marks;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The letter is the group name's last character upper-cased. For "Grupo Dezenas B", at
        // index 1, this gives ids 201 to 206 and tags "DZ_GRB_01" to "DZ_GRB_06".
        const std::string letter(1, static_cast<char>(std::toupper(groups[g].back())));
        for (int n = 1; n <= 6; ++n) {
            marks.push_back(marca(static_cast<int>(100 * (g + 1) + n), 1, groups[g],
                                  prefix + letter + (n < 10 ? "_0" : "_") + std::to_string(n)));
        }
    }
    return marks;
}

TEST(AgruparBlocos, LettersComeFromGroupNamesInOrderOfFirstAppearance) {
    // Only names ending in a capital letter give a letter, so "Grupo Dezenas c" and the empty name
    // give none. Block 1 fills Dezenas, 2 Mes and 3 Trevos, while block 4 is not collected. A
    // repeated letter counts once, at its first place.
    const BetMapper mapper({
        marca(1, 1, "Grupo Dezenas B", {}),
        marca(2, 1, "grupo dezenas A", {}),
        marca(3, 1, "Grupo Dezenas B", {}),
        marca(4, 1, "Grupo Dezenas c", {}),
        marca(5, 1, "Dezenas Super Sete D", {}),
        marca(6, 2, "Grupo Mês A", {}),
        marca(7, 3, "GRUPO TREVOS A", {}),
        marca(8, 3, "Grupo Trevos B", {}),
        marca(9, 4, "Outro Grupo E", {}),
        marca(10, 4, std::string(), {}),
    });
    const TGrupoParametroBloco grupos = mapper.AgruparBlocos();
    EXPECT_EQ(grupos.Dezenas, (Lines{"B", "A", "D"}));
    EXPECT_EQ(grupos.Mes, Lines{"A"});
    EXPECT_EQ(grupos.Trevos, (Lines{"A", "B"}));
}

TEST(AssociarGrupos, ThreeGroupsAndFiveLines) {
    const Lines lines{"l1", "l2", "l3", "l4", "l5"};
    // Lines take the letters in turn, line i getting letter i mod 3, so the fourth line "l4" goes
    // back to A.
    const std::vector<TJogos> jogos = BetMapper::AssociarGrupos(lines, {"A", "B", "C"});
    Lines letters;
    for (const TJogos& jogo : jogos) letters.push_back(jogo.Letra);
    EXPECT_EQ(letters, (Lines{"A", "B", "C", "A", "B"}));
    EXPECT_EQ(jogos[3].Dezena, "l4");
}

TEST(MontarTagsJogo, TagsByLottery) {
    // The club key is stored in mixed case, yet the line "São Paulo" still finds it, so keys are
    // folded before comparing.
    const BetMapper mapper({}, {{"SãO PAULO", "time_sp"}, {"FLAMENGO", "time_fla"}});
    struct Case {
        const char* name;
        TLoteria loteria;
        std::string line;
        std::string letter;
        Lines tags;
    };
    // The letter is trimmed and lower-cased into the tag. Numbers are padded to two digits, but
    // "100" keeps three. Super Sete uses the column value without padding, so "07" gives "cdb_7".
    // Months become their number, as in "Março" to 3 and "dezembro" to 12. Clovers use "ntrv" plus
    // the letter. Quina drops extras.
    const Case cases[] = {
        {"Mega-Sena",
         TLoteria::lMegaSena,
         "01 02 03 04 05 60",
         " A ",
         {"dz_gra_01", "dz_gra_02", "dz_gra_03", "dz_gra_04", "dz_gra_05", "dz_gra_60"}},
        {"Lotomania keeps three digits",
         TLoteria::lLotomania,
         "0 5 100",
         "A",
         {"dz_gra_00", "dz_gra_05", "dz_gra_100"}},
        {"Super Sete columns", TLoteria::lSuperSete, "5 0 07", "B", {"cdb_5", "cdb_0", "cdb_7"}},
        {"a club",
         TLoteria::lTimeMania,
         "1 2| São Paulo ",
         "A",
         {"dz_gra_01", "dz_gra_02", "time_sp"}},
        {"a month with its cedilla",
         TLoteria::lDiaSorte,
         "1 2|Março",
         "A",
         {"dz_gra_01", "dz_gra_02", "mes_gra_3"}},
        {"a month in capitals", TLoteria::lDiaSorte, "1|MARÇO", "B", {"dz_grb_01", "mes_grb_3"}},
        {"a month without accents",
         TLoteria::lDiaSorte,
         "1|marco",
         "A",
         {"dz_gra_01", "mes_gra_3"}},
        {"December", TLoteria::lDiaSorte, "1| dezembro", "A", {"dz_gra_01", "mes_gra_12"}},
        {"clovers",
         TLoteria::lMilionaria,
         "1 2|1 6",
         "A",
         {"dz_gra_01", "dz_gra_02", "ntrva_1", "ntrva_6"}},
        {"other lotteries ignore extras", TLoteria::lQuina, "1|Março", "A", {"dz_gra_01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tags = mapper.MontarTagsJogo(c.loteria, c.line, c.letter);
        ASSERT_TRUE(tags.ok()) << tags.error().message;
        EXPECT_EQ(tags.value(), c.tags);
    }
}

TEST(MontarTagsJogo, UnknownClubOrMonthStopsWithItsMessage) {
    const BetMapper mapper({}, {{"FLAMENGO", "time_fla"}});
    struct Case {
        TLoteria loteria;
        std::string line;
        std::string message;
    };
    // The club message shows the name folded and upper-cased, while the month message keeps the
    // text after the bar as written, spaces included.
    const Case cases[] = {
        {TLoteria::lTimeMania, "1 2|Grêmio Porto", "Time não cadastrado: GREMIO PORTO"},
        {TLoteria::lDiaSorte, "1 2|  Marcos", "Mês inválido:   Marcos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto tags = mapper.MontarTagsJogo(c.loteria, c.line, "A");
        ASSERT_FALSE(tags.ok());
        EXPECT_EQ(tags.error().message, c.message);
    }
}

TEST(ObterParametroPorTag, AnyCaseAndTheLaterOfTwoMarksWins) {
    // Tag lookup ignores case, and when two marks share a tag the later one is returned. A missing
    // tag gives an item whose ids and image index are -1.
    const BetMapper mapper(
        {marca(1, 1, {}, "DZ_GRA_01"), marca(2, 1, {}, "dz_gra_02"), marca(3, 1, {}, "Dz_Gra_02")});
    EXPECT_EQ(mapper.ObterParametroPorTag("dz_gra_01").Id, 1);
    EXPECT_EQ(mapper.ObterParametroPorTag("DZ_GRA_02").Id, 3);
    const TParametroItem missing = mapper.ObterParametroPorTag("dz_gra_03");
    EXPECT_EQ(missing.Id, -1);
    EXPECT_EQ(missing.IdBloco, -1);
    EXPECT_EQ(missing.ImagemIndex, -1);
}

class MontarItensExtras : public ::testing::Test {
protected:
    // Block 6 holds the games count (jg_), 7 Surpresinha (sup_), 8 Teimosinha (tm_), 9 the quota
    // digits and 3 the clovers. "Cota 15" picks bd_1 and bu_5, so bd_ carries the tens digit and
    // bu_ the units, while 100 has its own DZ_100 mark.
    BetMapper mapper{{
        marca(1, 6, "Jogos", "jg_6"),
        marca(2, 7, {}, "sup_2"),
        marca(3, 8, {}, "tm_4"),
        marca(4, 9, {}, "bu_7"),
        marca(5, 9, {}, "bd_1"),
        marca(6, 9, {}, "bu_5"),
        marca(7, 9, {}, "DZ_100"),
        marca(8, 3, {}, "ntrv_2"),
    }};

    // Passes only the quota entry, with zero games and zero clovers, so the quota marks alone are
    // returned.
    std::vector<int> quota(const std::string& entry) const {
        const auto marks = mapper.MontarItensExtras(0, {{}, {}, entry}, 0);
        EXPECT_TRUE(marks.ok());
        return marks.ok() ? ids(marks.value()) : std::vector<int>{};
    }
};

TEST_F(MontarItensExtras, GamesCountSurpresinhaTeimosinhaAndClovers) {
    // Six games, "Surpresinha 2", "Teimosinha 4", "Cota 7" and two clovers pick jg_6, sup_2, tm_4,
    // bu_7 and ntrv_2, in that order.
    const auto marks = mapper.MontarItensExtras(6, {"Surpresinha 2", "Teimosinha 4", "Cota 7"}, 2);
    ASSERT_TRUE(marks.ok());
    EXPECT_EQ(ids(marks.value()), (std::vector<int>{1, 2, 3, 4, 8}));
    EXPECT_TRUE(mapper.TemNumeroJogos());

    // There is no jg_7 mark, and the entries have no digits, so nothing is marked and the call
    // still succeeds.
    const auto nothing = mapper.MontarItensExtras(
        7, {"Nenhuma Supresinha", "Nenhuma Teimosinha", "Nenhuma Cota Bolão"}, 0);
    ASSERT_TRUE(nothing.ok());
    EXPECT_TRUE(nothing.value().empty());
}

TEST_F(MontarItensExtras, QuotaDigitsPickTheirMarks) {
    EXPECT_EQ(quota("Cota 7"), std::vector<int>{4});
    EXPECT_EQ(quota("Cota 15"), (std::vector<int>{5, 6}));
    EXPECT_EQ(quota("Cota 100"), std::vector<int>{7});
    EXPECT_EQ(quota("Cota 07"), std::vector<int>{4});
    // "Cota 07" has no tens mark for its leading zero, and "Cota" with no digits gives no marks
    // and no error.
    EXPECT_EQ(quota("Cota"), std::vector<int>{});
}

TEST_F(MontarItensExtras, QuotasTheSlipCannotHoldAreRefused) {
    // Zero, values above 100 and a number too long for an int are all refused with one message
    // that repeats the entry.
    for (const std::string entry : {"Cota 150", "Cota 0", "Cota 99999999999"}) {
        SCOPED_TRACE(entry);
        const auto marks = mapper.MontarItensExtras(0, {{}, {}, entry}, 0);
        ASSERT_FALSE(marks.ok());
        EXPECT_EQ(marks.error().message,
                  "Cota de bolão inválida: " + entry + ". O volante só aceita cotas de 1 a 100.");
    }
}

TEST(ExtrairDigitos, KeepsDigitsInOrder) {
    // Digits from every word are joined in order: "12 x3" gives "123".
    EXPECT_EQ(ExtrairDigitos("Teimosinha 12 x3"), "123");
    EXPECT_EQ(ExtrairDigitos("Nenhuma"), std::string());
}

class MontarCartoes : public ::testing::Test {
protected:
    static Lines fiveLines() {
        return {"01 02 03 04 05 06", "1 2 3 4 5 6", "01 02 03 04 05 06", "6 5 4 3 2 1",
                "01 02 03 04 05 06"};
    }

    // first is the number given to the first line in the footers.
    static SlipRunOptions options(TTipoPapel paper, int first = 1) {
        SlipRunOptions o;
        o.loteria = TLoteria::lMegaSena;
        o.tipoPapel = paper;
        o.primeiraLinha = first;
        o.dezenasPorLinha = 6;
        o.extras = {"Nenhuma Supresinha", "Nenhuma Teimosinha", "Nenhuma Cota Bolão"};
        o.linhaProduto = kProduto;
        return o;
    }

    // Ids 101 to 106 in A, 201 to 206 in B and 301 to 306 in C.
    std::vector<TParametroItem> threeGroups =
        numberGroups({"Grupo Dezenas A", "Grupo Dezenas B", "Grupo Dezenas C"});
};

TEST_F(MontarCartoes, FiveLinesOnThreeGroupsMakeTwoSlips) {
    const BetMapper mapper(threeGroups);
    const auto slips = mapper.MontarCartoes(fiveLines(), options(TTipoPapel::pVolante, 3));
    ASSERT_TRUE(slips.ok()) << slips.error().message;
    ASSERT_EQ(slips.value().size(), 2);
    // Slip 1: lines 3, 4, 5 in groups A, B, C; slip 2: lines 6, 7 in A and B.
    const std::vector<int> first = ids(slips.value()[0].marcas);
    EXPECT_EQ(first, (std::vector<int>{101, 102, 103, 104, 105, 106, 201, 202, 203, 204, 205, 206,
                                       301, 302, 303, 304, 305, 306}));
    // The line "6 5 4 3 2 1" yields 106 down to 101, so marks follow token order and are not
    // sorted.
    EXPECT_EQ(ids(slips.value()[1].marcas),
              (std::vector<int>{106, 105, 104, 103, 102, 101, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(slips.value()[0].rodape, "Cartão 3,4,5<br>" + kProduto);
    EXPECT_EQ(slips.value()[1].rodape, "Cartão 6,7<br>" + kProduto);
}

TEST_F(MontarCartoes, A4SlipsGetFixedMarksAndTheLinesInTheFooter) {
    std::vector<TParametroItem> marks = threeGroups;
    marks.push_back(marca(900, 4, "Barras", "barra_1"));
    marks.push_back(marca(901, 5, "Barras", std::string()));
    const BetMapper mapper(marks);
    // On A4 the marks of the "Barras" group come after the twelve number marks, even the one with
    // an empty tag. The footer lists each line as "Jogo n - line", starting from 9.
    const auto slips = mapper.MontarCartoes(Lines{"01 02 03 04 05 06", "1 2 3 4 5 6"},
                                            options(TTipoPapel::pA4, 9));
    ASSERT_TRUE(slips.ok()) << slips.error().message;
    ASSERT_EQ(slips.value().size(), 1);
    const std::vector<int> marks12 = ids(slips.value()[0].marcas);
    ASSERT_EQ(marks12.size(), 14u);
    EXPECT_EQ(marks12[12], 900);
    EXPECT_EQ(marks12[13], 901);
    EXPECT_EQ(slips.value()[0].rodape,
              "Jogo 9 - 01 02 03 04 05 06<br>Jogo 10 - 1 2 3 4 5 6<br>" + kProduto);
}

TEST_F(MontarCartoes, ASlipWithoutMarksIsLeftOut) {
    // Group B has no number marks at all: the second slip of one line has nothing to fill.
    std::vector<TParametroItem> marks = numberGroups({"Grupo Dezenas A"});
    marks.push_back(marca(50, 1, "Grupo Dezenas B", std::string()));
    const BetMapper mapper(marks);
    const Lines lines{"1 2 3 4 5 6", "1 2 3 4 5 6", "7 8 9 10 11 12"};
    const auto slips = mapper.MontarCartoes(lines, options(TTipoPapel::pVolante));
    ASSERT_TRUE(slips.ok()) << slips.error().message;
    ASSERT_EQ(slips.value().size(), 1);
    EXPECT_EQ(slips.value()[0].rodape, "Cartão 1,2<br>" + kProduto);
}

TEST_F(MontarCartoes, RefusedWithAMessage) {
    SlipRunOptions badQuota = options(TTipoPapel::pVolante);
    badQuota.extras.cotaBolao = "Cota 101";
    SlipRunOptions month = options(TTipoPapel::pVolante);
    month.loteria = TLoteria::lDiaSorte;
    const std::string noLetters =
        "O template não possui grupos para distribuir os jogos: nenhuma marca "
        "pertence a um grupo cujo nome termine com uma letra maiúscula.";
    struct Case {
        const char* name;
        std::vector<TParametroItem> marks;
        Lines lines;
        SlipRunOptions options;
        std::string message;
    };
    // A lower-case "a" is no group letter, and Dia de Sorte with no month group gets the same
    // message. A quota of 101 is refused before any slip is built.
    const Case cases[] = {
        {"no group letter", numberGroups({"Grupo Dezenas a"}), fiveLines(),
         options(TTipoPapel::pVolante), noLetters},
        {"no month group for Dia de Sorte", threeGroups, fiveLines(), month, noLetters},
        {"a quota out of range", threeGroups, fiveLines(), badQuota,
         "Cota de bolão inválida: Cota 101. O volante só aceita cotas de 1 a 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slips = BetMapper(c.marks).MontarCartoes(c.lines, c.options);
        ASSERT_FALSE(slips.ok());
        EXPECT_EQ(slips.error().message, c.message);
    }
}

TEST_F(MontarCartoes, MonthsAndCloversUseTheirOwnGroups) {
    std::vector<TParametroItem> marks = numberGroups({"Grupo Dezenas A", "Grupo Dezenas B"});
    // The single month group A limits each slip to one game, even with two number groups. "Marco"
    // and "Março" both give month 3, so both slips get mark 1003.
    marks.push_back(marca(1003, 2, "Grupo Mês A", "mes_gra_3"));
    const BetMapper mapper(marks);
    SlipRunOptions o = options(TTipoPapel::pVolante);
    o.loteria = TLoteria::lDiaSorte;
    const auto slips = mapper.MontarCartoes({"1 2|Marco", "3 4|Março"}, o);
    ASSERT_TRUE(slips.ok()) << slips.error().message;
    // One month group: one game per slip.
    ASSERT_EQ(slips.value().size(), 2);
    EXPECT_EQ(ids(slips.value()[0].marcas), (std::vector<int>{101, 102, 1003}));
    EXPECT_EQ(ids(slips.value()[1].marcas), (std::vector<int>{103, 104, 1003}));
}

}  // namespace
}  // namespace print
