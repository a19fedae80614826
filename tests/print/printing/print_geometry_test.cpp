// Where marks land: millimetres to device pixels, the page offsets, economy
// mode and the A4 row, as tables against values worked out by hand.
#include "print/printing/print_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "test_marks.h"

namespace print {
namespace {

// Device pixels per millimetre at 600 dots per inch, about 23.622; the tables use it as the
// conversion factor.
constexpr double k600 = 600.0 / 25.4;

TEST(PrintGeometry, MillimetresBecomePixelsWithHalvesToEven) {
    struct Case {
        double mm;
        double fator;
        int pixels;
    };
    const Case cases[] = {
        {2.5, 1.0, 2},   {3.5, 1.0, 4},      {0.5, 1.0, 0},     {1.5, 1.0, 2},
        {-2.5, 1.0, -2}, {-3.5, 1.0, -4},    {2.4999, 1.0, 2},  {2.5001, 1.0, 3},
        {-2.6, 1.0, -3}, {210, k600, 4961},  {297, k600, 7016}, {5, k600, 118},
        {3, k600, 71},   {12.35, k600, 292}, {0, k600, 0},      {-10, k600, -236},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mm << " mm x " << c.fator);
        EXPECT_EQ(MilimetrosParaPixels(c.mm, c.fator), c.pixels);
    }
    // FatorMilimetros must give exactly the constant that the tables above were worked out with.
    EXPECT_DOUBLE_EQ(FatorMilimetros(600), k600);
}

// Right or bottom edge of a run of device pixels, summed without overflow.
std::int64_t edge(int start, int length) {
    // Widening start before the add keeps the sum of two values near kMaiorPixel from overflowing
    // int, so the bounds below check the real edge.
    return static_cast<std::int64_t>(start) + length;
}

// Every length conversion saturates at kMaiorPixel, so each box, footer and layout built from such
// lengths stays within a few times that bound.
TEST(PrintGeometry, NoLengthOverflowsTheConversionOrTheEnginesSums) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max();
    // 1e8 mm is just past the largest int at 600 dots per inch; 1e300 mm is
    // the hostile template's mark.
    const double extremes[] = {1e300, -1e300, largest, -largest, inf, -inf, nan, 1e8, -1e8};
    for (const double mm : extremes) {
        SCOPED_TRACE(testing::Message() << mm << " mm");
        const int pixels = MilimetrosParaPixels(mm, k600);
        // Positive values, infinity included, saturate to kMaiorPixel and negatives to its
        // negative, while NaN becomes 0.
        EXPECT_EQ(pixels, std::isnan(mm) ? 0 : (mm > 0 ? kMaiorPixel : -kMaiorPixel));

        const TMarcaImpressa marca{2, mm, mm, mm, mm};
        const DeslocamentoPagina origem = CalcularDeslocamento(4800, 6800, k600, mm, mm);
        for (const PixelRect& caixa :
             {MarcaNoVolante(marca, origem, k600), MarcaNaFolha(marca, mm, mm, k600),
              AreaPreta(MarcaNoVolante(marca, origem, k600), marca, true, k600)}) {
            // The limit allows four saturated terms to be summed into one edge.
            EXPECT_LE(std::abs(edge(caixa.x, caixa.width)), 4 * std::int64_t{kMaiorPixel});
            EXPECT_LE(std::abs(edge(caixa.y, caixa.height)), 4 * std::int64_t{kMaiorPixel});
        }
        for (const CaixaRodape& rodape :
             {RodapeNoVolante(mm, mm, mm, origem, k600), RodapeNaFolha(mm, mm, mm, mm, mm, k600)})
            EXPECT_LE(std::abs(edge(rodape.esquerda, rodape.largura)),
                      4 * std::int64_t{kMaiorPixel});
        const LayoutFolhaA4 layout = CalcularLayoutA4(mm, mm, 0, 0);
        EXPECT_LE(std::abs(layout.volantesPorFolha), kMaiorPixel);
    }
    // A slip a hair wide would stand some 1e302 times on the sheet.
    EXPECT_EQ(CalcularLayoutA4(1e-300, 82, 0, 0).volantesPorFolha, kMaiorPixel);
    // Well inside the bound the conversion is the plain rule.
    EXPECT_EQ(MilimetrosParaPixels(999, 9600 / 25.4), 377575);
}

// The origin is (device size - A4 size in pixels) / 2 in integer division, truncating toward zero;
// margemEsquerda then moves x and margemTopo moves y. Example: a 5100 x 6600 page gives (5100 -
// 4961) / 2 = 69 and (6600 - 7016) / 2 = -208, and a -2.5 mm margin is -59.05, so -59.
TEST(PrintGeometry, TheSlipOriginCentresAnA4AreaAndMovesByTheMargins) {
    struct Case {
        int largura;
        int altura;
        double margemTopo;
        double margemEsquerda;
        DeslocamentoPagina esperado;
    };
    const Case cases[] = {
        // 203 mm wide: (4800 - 4961) div 2 truncates toward zero.
        {4800, 7016, 0, 0, {-80, 0}},         {4961, 7016, 0, 0, {0, 0}},
        {5100, 6600, 0, 0, {69, -208}},       {4961, 7016, 10, 5, {118, 236}},
        {4961, 7016, -10, -2.5, {-59, -236}}, {4800, 6800, -10, 100, {-80 + 2362, -108 - 236}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.largura << "x" << c.altura << " margins "
                                        << c.margemTopo << ", " << c.margemEsquerda);
        EXPECT_EQ(CalcularDeslocamento(c.largura, c.altura, k600, c.margemTopo, c.margemEsquerda),
                  c.esperado);
    }
}

using print_test::mark;

TEST(PrintGeometry, EconomyModeKeepsACoreAndLeavesTheColumnBarsSolid) {
    // The expected pen widths are 1.5 mm and 2 mm at 600 dpi: 35.4 rounds to 35 and 47.2 to 47.
    EXPECT_EQ(LarguraCanetaEconomica(3, 5, k600), 35);
    EXPECT_EQ(LarguraCanetaEconomica(4, 4, k600), 47);

    const PixelRect caixa{1000, 2000, 94, 94};  // 4 x 4 mm
    const TMarcaImpressa quadrado = MarcaImpressa(mark(2, 0, 0, 4, 4));
    // With economy off, the black area is the whole box, whatever the mark.
    EXPECT_EQ(AreaPreta(caixa, quadrado, false, k600), caixa);
    // A 4 x 4 mm mark keeps a 2 x 2 mm core (47 pixels), centred.
    EXPECT_EQ(AreaPreta(caixa, quadrado, true, k600), (PixelRect{1023, 2023, 47, 47}));
    // Marks on the two fixed blocks stay solid even in economy mode.
    for (const int bloco : {kBlocoFixoA, kBlocoFixoB}) {
        EXPECT_EQ(AreaPreta(caixa, MarcaImpressa(mark(bloco, 0, 0, 4, 4)), true, k600), caixa);
    }
    // 3 x 5 mm: pen 35, core 118 - 35 wide and 71 - 35 high.
    const PixelRect retangulo{0, 0, 118, 71};
    // The core is inset by half the pen on each side, 35 / 2 = 17 pixels, and shrinks by the whole
    // pen: 118 - 35 = 83 wide and 71 - 35 = 36 high. The 4 x 4 case works the same way, 23 in and
    // 94 - 47 = 47 across.
    EXPECT_EQ(AreaPreta(retangulo, MarcaImpressa(mark(2, 0, 0, 3, 5)), true, k600),
              (PixelRect{17, 17, 83, 36}));
    // A mark too thin for a core leaves nothing black.
    const PixelRect fino{5, 5, 1, 30};
    const PixelRect vazio = AreaPreta(fino, MarcaImpressa(mark(1, 0, 0, 0.05, 2)), true, k600);
    // Only an empty result is required, with width or height at or below zero, not any particular
    // rectangle.
    EXPECT_TRUE(vazio.width <= 0 || vazio.height <= 0);
}

// On a slip each length is converted alone and the pixels are added: 0.3 mm gives 0, so the box
// sits at the offset {10, 20}, 3.5 gives 4 wide and 2.5 gives 2 high. On a sheet the millimetres
// are summed first, 0.6 gives 1. Footers follow the same rule, and 50.5 rounds to 50.
TEST(PrintGeometry, MarksConvertEachLengthOnSlipsAndTheSumsOnSheets) {
    // 0.3 + 0.3 mm at one pixel per millimetre: converted apart, 0 + 0;
    // summed, 0.6 rounds to 1.
    const TMarcaImpressa item = MarcaImpressa(mark(1, 0.3, 0.3, 2.5, 3.5));
    EXPECT_EQ(MarcaNoVolante(item, {10, 20}, 1.0), (PixelRect{10, 20, 4, 2}));
    EXPECT_EQ(MarcaNaFolha(item, 0.3, 0.3, 1.0), (PixelRect{1, 1, 4, 2}));
    EXPECT_EQ(RodapeNoVolante(0.3, 0.3, 50.5, {10, 20}, 1.0), (CaixaRodape{10, 20, 50}));
    EXPECT_EQ(RodapeNaFolha(0.3, 0.3, 50.5, 0.3, 0.3, 1.0), (CaixaRodape{1, 1, 50}));
}

// Each complete <br> becomes CRLF, and one CRLF is appended unless the text already ends with one;
// an empty text stays empty. In <br<br>> only the inner complete tag is replaced.
TEST(PrintGeometry, TheFooterTextBreaksAtEveryBrAndEndsInOneLineBreak) {
    const std::pair<std::string, std::string> cases[] = {
        {"Cartão 1<br>Jogo 1 - 2", "Cartão 1\r\nJogo 1 - 2\r\n"},
        {"a<br>b<br>c", "a\r\nb\r\nc\r\n"},
        {"já termina\r\n", "já termina\r\n"},
        {"<br>", "\r\n"},
        {"", ""},
        {"sem quebra", "sem quebra\r\n"},
        {"<br<br>>", "<br\r\n>\r\n"},
    };
    for (const auto& [texto, convertido] : cases) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(ConverterTextoRodape(texto), convertido);
    }
}

// Expected values are slips per sheet, then top and left in mm on a 297 x 210 sheet, with sizes
// rounded halves to even and then halved in integer division. For 82 x 190: 297 / 82 = 3.6 gives 3
// slips, (210 - 190) / 2 = 10 and (297 - 246) / 2 = 25. A slip wider than the sheet gives 0 slips
// and a left of 297 / 2 = 148.
TEST(PrintGeometry, AnA4SheetCentresItsRowOfSlips) {
    struct Case {
        double largura;
        double altura;
        double margemTopo;
        double margemEsquerda;
        LayoutFolhaA4 esperado;
    };
    const Case cases[] = {
        {82, 190, 0, 0, {3, 10, 25}},
        {60, 82.5, 0, 0, {4, 64, 28}},
        {99, 100, 0, 0, {3, 55, 0}},
        // A slip higher than the sheet: (210 - 211) div 2 is 0, not -1.
        {82, 211, 0, 0, {3, 0, 25}},
        {300, 100, 0, 0, {0, 55, 148}},
        // Halves to even: 82.5 rounds to 82, 3 x 82.5 = 247.5 to 248.
        {82.5, 82.5, 0, 0, {3, 64, 24}},
        // Fields that are not 0 are used as they are, negative ones too.
        {82, 190, -10, 5.5, {3, -10, 5.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.largura << " x " << c.altura);
        EXPECT_EQ(CalcularLayoutA4(c.largura, c.altura, c.margemTopo, c.margemEsquerda),
                  c.esperado);
    }
}

// A4 takes slips up to 297 mm wide and 210 mm high, and the slip paper up to 210 by 297. Sizes at
// or below zero, and NaN, get the greater-than-zero refusal.
TEST(PrintGeometry, ASlipThePaperCannotHoldIsRefusedWithTheReason) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TTipoPapel papel;
        double largura;
        double altura;
        const char* motivo;  // a part of the refusal; null: accepted
    };
    const Case cases[] = {
        {TTipoPapel::pA4, 82, 190, nullptr},
        {TTipoPapel::pA4, 297, 210, nullptr},
        {TTipoPapel::pA4, 0, 190, "maiores que zero"},
        {TTipoPapel::pA4, -82, 190, "maiores que zero"},
        {TTipoPapel::pA4, 82, 0, "maiores que zero"},
        {TTipoPapel::pA4, nan, 190, "maiores que zero"},
        {TTipoPapel::pA4, 297.01, 100, "de largura e não cabe"},
        {TTipoPapel::pA4, 82, 210.5, "de altura e não cabe"},
        {TTipoPapel::pVolante, 210, 297, nullptr},
        {TTipoPapel::pVolante, 0, 187, "maiores que zero"},
        {TTipoPapel::pVolante, 211, 100, "de largura e não cabe"},
        {TTipoPapel::pVolante, 82, 298, "de altura e não cabe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.papel) << ": " << c.largura << " x " << c.altura);
        const platform::Status status = VerificarTamanhoVolante(c.papel, c.largura, c.altura);
        // The ASSERT stops a case with the wrong outcome before error() is read from an accepted
        // status.
        ASSERT_EQ(status.ok(), c.motivo == nullptr);
        if (c.motivo != nullptr) {
            EXPECT_NE(status.error().message.find(c.motivo), std::string::npos)
                << status.error().message;
        }
    }
    // The full messages write decimals with a comma, as in 210,5, and give both the slip's size
    // and the sheet's.
    EXPECT_EQ(VerificarTamanhoVolante(TTipoPapel::pA4, 82, 210.5).error().message,
              "O volante do template tem 210,5 mm de altura e não cabe na folha, que tem 210 mm "
              "de altura.");
    EXPECT_EQ(VerificarTamanhoVolante(TTipoPapel::pVolante, 0, 187).error().message,
              "O volante do template tem largura 0 mm e altura 187 mm. A largura e a altura do "
              "volante devem ser maiores que zero.");
}

}  // namespace
}  // namespace print
