// The main window's rules that need no widget: tab captions with their
// modified mark and file part, the slip-size pane, and the report of the
// block groups a template lacks before it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/app/missing_blocks.h"
#include "print/app/window_captions.h"

namespace print {
namespace {

// An empty arquivo stands for a template that has no file yet, so the caption carries no file
// part.
struct CaptionCase {
    bool modificado;
    const char* arquivo;
    const char* esperado;
};

// The caption is name, version and bracketed lottery joined by " - ". A non-empty file adds " |
// file", and a modified template then adds " *" at the very end.
TEST(TituloAba, HasTheFourFormsOfFilePartAndMark) {
    const CaptionCase casos[] = {
        {false, "", "Mega 60 - 1.0 - [Mega-Sena]"},
        {false, "mega.tivrm", "Mega 60 - 1.0 - [Mega-Sena] | mega.tivrm"},
        {true, "", "Mega 60 - 1.0 - [Mega-Sena] *"},
        {true, "mega.tivrm", "Mega 60 - 1.0 - [Mega-Sena] | mega.tivrm *"},
    };
    for (const CaptionCase& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        EXPECT_EQ(TituloAba("Mega 60", "1.0", "Mega-Sena", caso.modificado, caso.arquivo),
                  caso.esperado);
    }
}

struct MarkCase {
    const char* titulo;
    bool salvo;
    const char* arquivo;
    const char* esperado;
};

// When salvo is false a single " *" is kept or added, and when it is true the mark is dropped. A
// non-empty arquivo replaces everything from the first " | " on, or follows the title when there
// is none. An empty arquivo keeps any file part already there.
TEST(MarcarTitulo, PutsTheMarkOnceTakesItOffAndReplacesTheFilePart) {
    const MarkCase casos[] = {
        {"N - V - [L]", false, "", "N - V - [L] *"},
        {"N - V - [L] *", false, "", "N - V - [L] *"},
        {"N - V - [L] *", true, "", "N - V - [L]"},
        {"N - V - [L]", true, "", "N - V - [L]"},
        {"N - V - [L] | a.tivrm", false, "", "N - V - [L] | a.tivrm *"},
        {"N - V - [L] *", true, "b.tivrm", "N - V - [L] | b.tivrm"},
        {"N - V - [L] | a.tivrm *", true, "b.tivrm", "N - V - [L] | b.tivrm"},
        {"N - V - [L] | a.tivrm *", false, "b.tivrm", "N - V - [L] | b.tivrm"},
        // A name that itself holds the separator is cut there.
        {"A | B - V - [L] *", true, "c.tivrm", "A | c.tivrm"},
        {"", false, "", " *"},
    };
    for (const MarkCase& caso : casos) {
        SCOPED_TRACE(std::string(caso.titulo) + (caso.salvo ? " salvo " : " alterado ") +
                     caso.arquivo);
        EXPECT_EQ(MarcarTitulo(caso.titulo, caso.salvo, caso.arquivo), caso.esperado);
    }
}

// Height comes first and width second, each rounded to two decimals (82.456 shows as 82,46), with
// the given text used as the decimal separator.
TEST(TextoVolante, ShowsHeightThenWidthWithTwoDecimalsAndTheUsersSeparator) {
    EXPECT_EQ(TextoVolante(187, 82, "."), "Volante 187.00 mm (Altura) x 82.00 mm (Largura)");
    EXPECT_EQ(TextoVolante(82.456L, 0.3L, ","), "Volante 82,46 mm (Altura) x 0,30 mm (Largura)");
    EXPECT_EQ(TextoVolante(0, 0, ","), "Volante 0,00 mm (Altura) x 0,00 mm (Largura)");
}

TComponenteItem componente(int id, int bloco, const char* grupo) {
    TComponenteItem item;
    item.Id = id;
    item.IdBloco = bloco;
    item.Grupo = grupo;
    return item;
}

// Components of blocks 1, 2, 4, 5 and 6 (block 6 without a group name; two
// components of block 5 share theirs).
const std::vector<TComponenteItem> componentes = {
    componente(10, 1, "Grupo Dezenas A"),
    componente(11, 1, "Grupo Dezenas A"),
    componente(20, 2, "Grupo Dezenas B"),
    componente(40, 4, "Marcas de Sincronismo"),
    componente(50, 5, "Marcas de Controle"),
    componente(51, 5, "Marcas de Controle"),
    componente(60, 6, ""),
};

// Only Id is set on each row; the report matches rows to components by that text alone.
std::vector<TLinhaParametro> linhas(std::initializer_list<const char*> ids) {
    std::vector<TLinhaParametro> resultado;
    for (const char* id : ids) {
        TLinhaParametro linha;
        linha.Id = id;
        resultado.push_back(linha);
    }
    return resultado;
}

struct ReportCase {
    const char* nome;
    std::vector<std::vector<std::string>> grupos;
    std::vector<TLinhaParametro> linhas;
    std::vector<std::string> esperado;
};

// Each inner list holds block numbers, and a group counts as met when any one of its blocks has a
// row naming one of its components. The headings count only the missing groups: with {1}, {4,5},
// {2} and rows 10 and 20, only {4,5} is missing, so its heading is "Bloco 1:". Separate reports
// are divided by an empty line. A block's shared group names appear once, and a group with no
// named components gets the placeholder line. Entries such as "4a", and rows "99", "abc" or "",
// count for nothing.
TEST(RelatorioBlocosFaltantes, NamesEachMissingGroupWithItsComponentGroups) {
    const ReportCase casos[] = {
        {"no required groups", {}, linhas({}), {}},
        {"every group met", {{"1", "2"}, {"4", "5"}}, linhas({"10", "40"}), {}},
        {"a group met by its second block", {{"4", "5"}}, linhas({"51"}), {}},
        {"only the second of three missing, numbered 1",
         {{"1"}, {"4", "5"}, {"2"}},
         linhas({"10", "20"}),
         {"Bloco 1:", "  - Marcas de Sincronismo", "  - Marcas de Controle"}},
        {"names listed once per group and again in the next",
         {{"4", "5"}, {"5"}},
         linhas({"10"}),
         {"Bloco 1:", "  - Marcas de Sincronismo", "  - Marcas de Controle", "",
          "Bloco 2:", "  - Marcas de Controle"}},
        {"a group of texts that are no numbers",
         {{"x", "4a"}},
         linhas({"40"}),
         {"Bloco 1:", "  - Bloco sem componentes identificados"}},
        {"a block whose components have no group name",
         {{"6"}},
         linhas({}),
         {"Bloco 1:", "  - Bloco sem componentes identificados"}},
        {"rows of another block, of no component or no number do not count",
         {{"4"}},
         linhas({"50", "99", "abc", ""}),
         {"Bloco 1:", "  - Marcas de Sincronismo"}},
        {"non-numbers in a group are passed over", {{"x", "2"}}, linhas({"20"}), {}},
    };
    for (const ReportCase& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(RelatorioBlocosFaltantes(caso.grupos, caso.linhas, componentes), caso.esperado);
    }
}

}  // namespace
}  // namespace print
