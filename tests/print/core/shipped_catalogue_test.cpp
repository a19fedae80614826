// The catalogue and sample templates that ship with the print manager: every
// tag a valid bet can produce exists, the extras of the bet rules match the
// marks, and every sample template places every mark inside its slip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "print/core/catalogue_queries.h"
#include "print/core/template_file.h"
#include "print/core/vrm_functions.h"

namespace print {
namespace {

// Accent-free upper case for the letters the bet mapping normalises.
std::string withoutAccents(std::string text) {
    // Pairs each accented letter, as UTF-8 bytes, with a plain lower-case letter; the upper-casing
    // pass below then turns it to upper case, so "São" becomes "Sao" and then "SAO".
    static const std::pair<const char*, const char*> kLetters[] = {
        {"ç", "c"}, {"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}, {"â", "a"},
        {"ã", "a"}, {"õ", "o"}, {"ê", "e"}, {"ô", "o"}, {"ü", "u"}, {"ñ", "n"}, {"Ç", "c"},
        {"Á", "a"}, {"É", "e"}, {"Í", "i"}, {"Ó", "o"}, {"Ú", "u"}, {"Â", "a"}, {"Ã", "a"},
        {"Õ", "o"}, {"Ê", "e"}, {"Ô", "o"}, {"Ü", "u"}, {"Ñ", "n"}};
    // Each search restarts from the front of the text after a replacement. The plain letter is
    // shorter than the accented bytes and has no accent itself, so the inner loop ends once no
    // copy of that accented letter is left.
    for (const auto& [accented, plain] : kLetters)
        for (auto at = text.find(accented); at != std::string::npos; at = text.find(accented))
            text.replace(at, std::string(accented).size(), plain);
    // The cast to unsigned char keeps the bytes of multi-byte UTF-8 letters from reaching
    // std::toupper as negative values, which the C library does not accept.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Upper-cases only the ASCII letters a to z and leaves every other byte as it is, so "Lotofácil"
// becomes "LOTOFáCIL" with its two-byte "á" untouched; tag lookups go through this so they ignore
// the case of ASCII letters.
std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Keeps the decimal digits in their order and drops everything else, so "Teimosinha 12" gives "12"
// and text without digits gives an empty string.
std::string digitsOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// Pads a single digit with a zero so number tags line up: 5 gives "05" and 10 gives "10".
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Expected rules of one lottery, compared one by one with the catalogue's TLoteriaInfo: inicio and
// fim bound the numbers that get a number tag, and dezena to max bounds the game-count tags
// "jg_N".
struct Lottery {
    TLoteria loteria;
    std::string name;
    int inicio, fim, dezena, max;
};

// One test parameter per lottery; the nine entries also match the nine sample templates counted at
// the end of this file.
const Lottery kLotteries[] = {
    {TLoteria::lMegaSena, "Mega-Sena", 1, 60, 6, 20},
    {TLoteria::lDuplaSena, "Dupla Sena", 1, 50, 6, 15},
    {TLoteria::lLotofacil, "Lotofácil", 1, 25, 15, 20},
    {TLoteria::lLotomania, "Lotomania", 0, 99, 50, 50},
    {TLoteria::lQuina, "Quina", 1, 80, 5, 15},
    {TLoteria::lTimeMania, "Timemania", 1, 80, 10, 10},
    {TLoteria::lDiaSorte, "Dia de Sorte", 1, 31, 7, 15},
    {TLoteria::lSuperSete, "Super Sete", 0, 9, 1, 3},
    {TLoteria::lMilionaria, "+Milionária", 1, 50, 6, 12},
};

// GoogleTest calls this overload to print a parameter in failure messages, so a failure names the
// lottery instead of dumping the struct's bytes.
void PrintTo(const Lottery& lottery, std::ostream* out) {
    *out << lottery.name;
}

// Upper-case month names that the Dia de Sorte extras must equal; "MARÇO" keeps its two-byte "Ç",
// which is why the extras test turns "ç" into "Ç" itself.
const std::vector<std::string> kMonthKeys = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                             "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                             "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};

class ShippedCatalogue : public ::testing::TestWithParam<Lottery> {
protected:
    // Opens the shipped catalogue once for every lottery of the suite. If the assertion fails,
    // helper stays null and SetUp then stops each test.
    static void SetUpTestSuite() {
        auto opened = TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        // Takes the helper out of its owning pointer; TearDownTestSuite deletes it and sets the
        // pointer back to null.
        helper = std::move(opened).value().release();
    }
    static void TearDownTestSuite() {
        delete helper;
        helper = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(helper, nullptr);
        // Every query below uses the catalogue id of the current lottery, so it is set before the
        // lottery info and components are loaded.
        id = IdCatalogo(GetParam().loteria);
        ASSERT_TRUE(CarregarInfoLoteria(helper, id, info).ok());
        const TResultadoConsulta rows = helper->ExecuteSelect(ConsultaComponentes(id));
        // The result keys each cell by column and row, so rows are read from 0 until the "id" cell
        // of a row is missing; a gap in the row numbers would end the list early.
        for (int row = 0; rows.count(ChaveCelula("id", row)) != 0; ++row) {
            TComponenteItem c;
            // Missing numbers read as -1 for the id and as 0 for the image index and block, so a
            // component without an id matches no placed mark.
            c.Id = LerInteiro(rows, ChaveCelula("id", row), -1);
            c.Tag = LerTexto(rows, ChaveCelula("tag", row));
            c.Descricao = LerTexto(rows, ChaveCelula("descricao", row));
            c.Altura = LerDecimal(rows, ChaveCelula("altura_mm", row));
            c.Largura = LerDecimal(rows, ChaveCelula("largura_mm", row));
            c.Grupo = LerTexto(rows, ChaveCelula("grupo", row));
            c.ImagemIndex = LerInteiro(rows, ChaveCelula("imagem_index", row), 0);
            c.IdBloco = LerInteiro(rows, ChaveCelula("id_bloco", row), 0);
            components.push_back(c);
            // Tags are keyed by their ASCII upper case, so two tags that differ only in the case
            // of ASCII letters share one entry; TagsAreUniqueAndSizesPositive detects this by
            // comparing sizes.
            tags[upperAscii(c.Tag)] = c;
        }
    }

    // The group letters of the marks, as the bet mapping gathers them.
    std::vector<std::string> letters(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> found;
        for (const TComponenteItem& c : components) {
            // Only groups whose last character is a letter from A to Z name a line. That letter is
            // the one gathered.
            if (c.Grupo.empty() || c.Grupo.back() < 'A' || c.Grupo.back() > 'Z') continue;
            for (const std::string& prefix : prefixes) {
                const std::string letter(1, c.Grupo.back());
                // rfind with position 0 is a starts-with test. found keeps each letter once, in
                // the order it first appears, so groups ending in A, B and A give {"A", "B"}.
                if (c.Grupo.rfind(prefix, 0) == 0 &&
                    std::find(found.begin(), found.end(), letter) == found.end())
                    found.push_back(letter);
            }
        }
        return found;
    }
    std::vector<std::string> lineLetters() const {
        // Dia de Sorte takes its lines from the month groups and +Milionária from the clover
        // groups. Every other lottery uses the number groups, or the Super Sete column groups.
        switch (GetParam().loteria) {
            case TLoteria::lDiaSorte:
                return letters({"Grupo Mês"});
            case TLoteria::lMilionaria:
                return letters({"Grupo Trevos"});
            default:
                return letters({"Grupo Dezenas", "Dezenas Super Sete"});
        }
    }
    bool hasBlock(int block) const {
        return std::any_of(components.begin(), components.end(),
                           [block](const auto& c) { return c.IdBloco == block; });
    }
    // Passes only when exactly one component has the tag, with ASCII case ignored.
    void expectTag(const std::string& tag) const {
        EXPECT_EQ(tags.count(upperAscii(tag)), 1U) << "missing tag " << tag;
    }

    static TSQLiteHelper* helper;
    int id = 0;
    TLoteriaInfo info;
    std::vector<TComponenteItem> components;
    std::map<std::string, TComponenteItem> tags;
};

TSQLiteHelper* ShippedCatalogue::helper = nullptr;

TEST_P(ShippedCatalogue, RulesAreTheCurrentPublicOnes) {
    const Lottery& l = GetParam();
    EXPECT_EQ(info.Loteria, l.name);
    EXPECT_EQ(info.Inicio, l.inicio);
    EXPECT_EQ(info.Fim, l.fim);
    EXPECT_EQ(info.Dezena, l.dezena);
    EXPECT_EQ(info.Max, l.max);
    const TResultadoConsulta names = helper->ExecuteSelect(kConsultaLoterias);
    // Assumes the lottery list returns lotteries in catalogue-id order starting at 1, so row id -
    // 1 belongs to this lottery.
    EXPECT_EQ(LerTexto(names, ChaveCelula("descricao", id - 1)), l.name);
    // Only these three lotteries carry extras. For exactly those, the formatting holds a '|' and
    // the extra items are not empty.
    const bool extras = l.loteria == TLoteria::lTimeMania || l.loteria == TLoteria::lDiaSorte ||
                        l.loteria == TLoteria::lMilionaria;
    EXPECT_EQ(info.Formatacao.find('|') != std::string::npos, extras);
    EXPECT_EQ(!info.DataItem.empty(), extras);
    // Both "min=" and "max=" must be present, and only +Milionária has them.
    const bool several = info.Formatacao.find("min=") != std::string::npos &&
                         info.Formatacao.find("max=") != std::string::npos;
    EXPECT_EQ(several, l.loteria == TLoteria::lMilionaria);
}

TEST_P(ShippedCatalogue, EveryTagOfAValidBetExists) {
    const std::vector<std::string> lineGroups = lineLetters();
    ASSERT_FALSE(lineGroups.empty());
    for (const std::string& letter : lineGroups) {
        // Tags use the lower-case letter. Super Sete tags take the plain value, so column A, value
        // 3 gives "cda_3"; the others take two digits, so group A, number 5 gives "dz_gra_05".
        const std::string g = std::string(1, static_cast<char>(std::tolower(letter[0])));
        for (int v = info.Inicio; v <= info.Fim; ++v)
            expectTag(GetParam().loteria == TLoteria::lSuperSete
                          ? "cd" + g + "_" + std::to_string(v)
                          : "dz_gr" + g + "_" + twoDigits(v));
        // Months 1 to 12 give tags such as "mes_gra_1" and "mes_gra_12", with no zero padding.
        if (GetParam().loteria == TLoteria::lDiaSorte)
            for (int month = 1; month <= 12; ++month)
                expectTag("mes_gr" + g + "_" + std::to_string(month));
        // One clover tag per extra item, so item "1" in group A gives "ntrva_1".
        if (GetParam().loteria == TLoteria::lMilionaria)
            for (const std::string& clover : info.DataItem) expectTag("ntrv" + g + "_" + clover);
    }
    // Game-count tags are only required when the slip has the block for the number of games; for
    // Mega-Sena, 6 to 20 gives the 15 tags "jg_6" to "jg_20".
    if (hasBlock(kBlocoNumeroJogos))
        for (int count = info.Dezena; count <= info.Max; ++count)
            expectTag("jg_" + std::to_string(count));
    ASSERT_TRUE(hasBlock(kBlocoCotaBolao));
    // Units run 0 to 9 but tens start at 1, since a zero tens digit needs no mark.
    for (int digit = 0; digit <= 9; ++digit) expectTag("bu_" + std::to_string(digit));
    for (int digit = 1; digit <= 9; ++digit) expectTag("bd_" + std::to_string(digit));
    expectTag("dz_100");
    if (GetParam().loteria == TLoteria::lMilionaria)
        expectTag("ntrv_" + std::to_string(lineGroups.size()));
}

TEST_P(ShippedCatalogue, LinesPerSlipFollowTheGroups) {
    const std::vector<std::string> lineGroups = lineLetters();
    // Super Sete has no number groups to check against, so its seven columns are compared
    // directly.
    if (GetParam().loteria == TLoteria::lSuperSete) {
        EXPECT_EQ(lineGroups, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
        return;
    }
    // Dia de Sorte and +Milionária mark their numbers in the groups of the month and clover
    // letters, so every such letter also has a number group.
    const std::vector<std::string> numberGroups = letters({"Grupo Dezenas"});
    for (const std::string& letter : lineGroups) {
        EXPECT_NE(std::find(numberGroups.begin(), numberGroups.end(), letter), numberGroups.end());
    }
}

TEST_P(ShippedCatalogue, ExtrasMatchTheMarks) {
    switch (GetParam().loteria) {
        case TLoteria::lDiaSorte: {
            std::vector<std::string> upper;
            for (const std::string& month : info.DataItem) {
                std::string u = upperAscii(month);
                // "ç" is two bytes in UTF-8 and upperAscii leaves it alone. Each copy is swapped
                // for the two-byte "Ç", so "Março" becomes "MARÇO" and can equal the key.
                for (auto at = u.find("ç"); at != std::string::npos; at = u.find("ç"))
                    u.replace(at, 2, "Ç");
                upper.push_back(u);
            }
            EXPECT_EQ(upper, kMonthKeys);
            break;
        }
        case TLoteria::lMilionaria:
            EXPECT_EQ(info.DataItem, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
            EXPECT_NE(info.Formatacao.find("min=2"), std::string::npos);
            EXPECT_NE(info.Formatacao.find("max=6"), std::string::npos);
            break;
        case TLoteria::lTimeMania: {
            EXPECT_EQ(info.DataItem.size(), 80U);
            const TResultadoConsulta clubs = helper->ExecuteSelect(kConsultaTimes);
            std::map<std::string, std::string> clubTags;  // normalised name -> tag
            // Maps each club name, without accents and in upper case, to its tag. A second club
            // with the same normalised name would overwrite the first.
            for (int row = 0; clubs.count(ChaveCelula("time", row)) != 0; ++row)
                clubTags[withoutAccents(upperAscii(LerTexto(clubs, ChaveCelula("time", row))))] =
                    LerTexto(clubs, ChaveCelula("tag", row));
            for (const std::string& club : info.DataItem) {
                SCOPED_TRACE(club);
                const auto found = clubTags.find(withoutAccents(club));
                ASSERT_NE(found, clubTags.end());
                expectTag(found->second);
                // tags.at is reached only after expectTag; if the tag were missing, at would throw
                // and the test would fail there.
                EXPECT_EQ(tags.at(upperAscii(found->second)).IdBloco, kBlocoTimesMania);
            }
            break;
        }
        default:
            EXPECT_TRUE(info.DataItem.empty());
    }
}

TEST_P(ShippedCatalogue, SurpresinhaAndTeimosinhaNamesHoldTheDigitsOfTheirTags) {
    int seen = 0;
    for (const TComponenteItem& c : components) {
        if (c.IdBloco != kBlocoSurpresinha && c.IdBloco != kBlocoTeimosinha) continue;
        const std::string prefix = c.IdBloco == kBlocoSurpresinha ? "sup_" : "tm_";
        ASSERT_EQ(c.Tag.rfind(prefix, 0), 0U) << c.Tag;
        // The digits of the name must equal the tag's suffix, so tag "tm_4" needs a name whose
        // only digit is 4, such as "Teimosinha 4".
        EXPECT_EQ(digitsOf(c.Descricao), c.Tag.substr(prefix.size())) << c.Descricao;
        EXPECT_FALSE(digitsOf(c.Descricao).empty());
        ++seen;
    }
    // Guards against a catalogue that has neither block, where the loop above would check nothing.
    EXPECT_GT(seen, 0);
}

TEST_P(ShippedCatalogue, TagsAreUniqueAndSizesPositive) {
    // Equal sizes prove that no two tags are the same after ASCII upper-casing, since the map
    // keeps one entry per key.
    EXPECT_EQ(tags.size(), components.size()) << "two components share a tag";
    for (const TComponenteItem& c : components) {
        EXPECT_GT(c.Altura, 0) << c.Tag;
        EXPECT_GT(c.Largura, 0) << c.Tag;
        EXPECT_FALSE(c.Grupo.empty()) << c.Tag;
    }
    EXPECT_TRUE(hasBlock(kBlocoFixoA));
    EXPECT_TRUE(hasBlock(kBlocoFixoB));
}

TEST_P(ShippedCatalogue, InitialGroupsNameBlocksOfTheSlip) {
    ASSERT_FALSE(info.ParametrosIniciais.empty());
    for (const auto& group : info.ParametrosIniciais) {
        EXPECT_FALSE(group.empty());
        // std::stoi throws on a non-numeric block name, and GoogleTest reports that throw as a
        // failure of this test.
        for (const std::string& block : group) EXPECT_TRUE(hasBlock(std::stoi(block))) << block;
    }
}

TEST_P(ShippedCatalogue, SampleTemplatePlacesEveryMarkInsideTheSlip) {
    // The sample for each lottery is named after its lottery key, inside the shipped templates
    // folder.
    const std::string path =
        std::string(VRM_SHIPPED_TEMPLATES) + "/" + ObterChaveLoteria(GetParam().loteria) + ".tivrm";
    auto read = LerArquivoTemplate(path);
    ASSERT_TRUE(read.ok()) << read.error().message;
    const TTemplateArquivo& sample = read.value();
    EXPECT_EQ(sample.LoteriaId, id);
    EXPECT_EQ(sample.LoteriaDescricao, GetParam().name);
    // All three parts are dereferenced below, so a missing one stops the test here.
    ASSERT_TRUE(sample.Volante && sample.Rodape && sample.Parametros);
    const TVolanteArquivo slip = *sample.Volante;
    EXPECT_LE(slip.Altura, 210) << "an A4 sheet holds the slip";
    EXPECT_GE(slip.CotaFinal, slip.CotaInicial);

    std::set<int> placed;
    for (const TParametroArquivo& mark : *sample.Parametros) {
        SCOPED_TRACE(mark.Tag);
        // Together with the size check after the loop, this proves that each component is placed
        // exactly once.
        EXPECT_TRUE(placed.insert(mark.Id).second) << "placed twice";
        const auto component = std::find_if(components.begin(), components.end(),
                                            [&](const auto& c) { return c.Id == mark.Id; });
        ASSERT_NE(component, components.end());
        EXPECT_EQ(mark.Tag, component->Tag);
        EXPECT_EQ(mark.Grupo, component->Grupo);
        EXPECT_GE(mark.Topo, 0);
        EXPECT_GE(mark.Esquerda, 0);
        // With top and left at least 0, these bounds keep the whole mark inside the slip's height
        // and width.
        EXPECT_LE(mark.Topo + mark.Altura, slip.Altura);
        EXPECT_LE(mark.Esquerda + mark.Largura, slip.Largura);
    }
    EXPECT_EQ(placed.size(), components.size()) << "every component is placed";

    const TRodapeJogo footer = *sample.Rodape;
    EXPECT_LE(footer.Topo + footer.Altura, slip.Altura);
    EXPECT_LE(footer.Esquerda + footer.Largura, slip.Largura);
    const auto overlaps = [](TMedida top1, TMedida left1, TMedida h1, TMedida w1, TMedida top2,
                             TMedida left2, TMedida h2, TMedida w2) {
        // The comparisons are strict, so rectangles that only touch do not overlap. With tops 0
        // and 5 and height 5 for the first, 5 < 0 + 5 is false, so they do not overlap.
        return top1 < top2 + h2 && top2 < top1 + h1 && left1 < left2 + w2 && left2 < left1 + w1;
    };
    const auto& marks = *sample.Parametros;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const auto& a = marks[i];
        EXPECT_FALSE(overlaps(a.Topo, a.Esquerda, a.Altura, a.Largura, footer.Topo, footer.Esquerda,
                              footer.Altura, footer.Largura))
            << a.Tag << " lies in the footer";
        // Starting at i + 1 checks each unordered pair of marks once and never a mark against
        // itself.
        for (std::size_t j = i + 1; j < marks.size(); ++j) {
            const auto& b = marks[j];
            EXPECT_FALSE(overlaps(a.Topo, a.Esquerda, a.Altura, a.Largura, b.Topo, b.Esquerda,
                                  b.Altura, b.Largura))
                << a.Tag << " overlaps " << b.Tag;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lotteries, ShippedCatalogue, ::testing::ValuesIn(kLotteries),
                         [](const auto& info) { return ObterChaveLoteria(info.param.loteria); });

TEST(ShippedCatalogueBlocks, SpecialBlocksExist) {
    // Opens its own helper because this test is outside the parameterised suite and its static
    // helper.
    auto opened = TSQLiteHelper::Create(VRM_SHIPPED_CATALOGUE);
    ASSERT_TRUE(opened.ok());
    const TResultadoConsulta blocks =
        opened.value()->ExecuteSelect("SELECT id FROM blocos WHERE id IN (4,5,6,7,8,9,11)");
    int count = 0;
    while (blocks.count(ChaveCelula("id", count)) != 0) ++count;
    EXPECT_EQ(count, 7);
    // Nine templates, one for each lottery in kLotteries.
    EXPECT_EQ(ListarTemplates(VRM_SHIPPED_TEMPLATES).size(), 9U);
}

}  // namespace
}  // namespace print
