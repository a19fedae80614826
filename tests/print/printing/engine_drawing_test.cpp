// The slip and A4 engines drawn onto images at a fixed resolution: every
// mark's black pixels are compared with a plain reference of where the mark
// lands (to the pixel; economy cores to one pixel), and the footer's ink is
// looked for inside its box.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <cmath>
#include <vector>

#include "image_page_target.h"
#include "print/printing/a4_engine.h"
#include "print/printing/page_painting.h"
#include "print/printing/print_run.h"
#include "print/printing/slip_engine.h"
#include "test_marks.h"

namespace print {
namespace {

using print_test::ImagePageTarget;

// Images are drawn at 300 dots per inch, so 1 mm is about 11.81 pixels.
constexpr int kDpi = 300;
const QSize kA4Retrato(2480, 3508);  // 210 x 297 mm at 300 dpi

// The reference: millimetres times dots per inch over 25.4, to the nearest
// pixel with halves to even (the default rounding mode).
int px(long double mm) {
    // For example, 12.35 mm is 145.87 pixels and rounds to 146, while -2.0 mm is -23.62 and rounds
    // to -24.
    return static_cast<int>(std::nearbyint(mm * kDpi / 25.4L));
}

using print_test::mark;

// Six marks at varied fractional positions and sizes. One test splits them into two pages of
// three, and the A4 tests put all six on every slip.
const std::vector<TParametroItem>& slipMarks() {
    static const std::vector<TParametroItem> marks = {
        mark(1, 12.35, 9.0, 2.5, 4.5),  mark(2, 20.0, 15.5, 2.5, 4.5),
        mark(4, 5.0, 1.5, 2.5, 4.0),    mark(5, 150.0, 70.0, 4.0, 4.0),
        mark(7, 100.1, 30.3, 3.0, 5.0), mark(9, 180.7, 60.2, 4.0, 4.0),
    };
    return marks;
}

// Where a mark is black: its box, or in economy mode (outside blocks 4 and 5)
// the box shrunk on every side by a quarter of its smaller side.
QRectF referenceBlack(const TParametroItem& m, int x0, int y0, bool economica, bool somaMm,
                      double posEsq = 0, double posTopo = 0) {
    // With somaMm false, the mark goes at a pixel origin plus its rounded offset. With it true,
    // the slip position is added in millimetres before rounding, so the two ways can differ by one
    // pixel.
    const int x = somaMm ? px(posEsq + m.Esquerda) : x0 + px(m.Esquerda);
    const int y = somaMm ? px(posTopo + m.Topo) : y0 + px(m.Topo);
    const QRectF caixa(x, y, px(m.Largura), px(m.Altura));
    if (!economica || m.IdBloco == 4 || m.IdBloco == 5) return caixa;
    // The shrink stays in fractional pixels: for a 2.5 by 4.5 mm mark it is 0.625 mm, about 7.38
    // pixels on each side.
    const double recuo = std::min(m.Altura, m.Largura) / 4.0L * kDpi / 25.4L;
    return caixa.adjusted(recuo, recuo, -recuo, -recuo);
}

// Only pure black counts, so a grey edge pixel never fails the may test but would fail inside a
// must rectangle.
bool isBlack(QRgb pixel) {
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// Every pixel inside a `must` rectangle is black, and every black pixel lies
// inside a `may` rectangle. Rectangles are rounded to whole pixels and moved
// in or out by `tolerance`.
void expectBlackExactly(const QImage& page, const std::vector<QRectF>& reference, int tolerance) {
    // One flag per pixel, indexed y * width + x.
    std::vector<char> must(static_cast<std::size_t>(page.width() * page.height()), 0);
    std::vector<char> may(must.size(), 0);
    // QRectF::right() is left plus width, so each rectangle covers columns from left up to but not
    // including right. A positive grow moves every edge out, a negative one moves it in, and the
    // loops clip to the image.
    auto paint = [&](std::vector<char>& mask, const QRectF& r, int grow) {
        const int left = static_cast<int>(std::lround(r.left())) - grow;
        const int top = static_cast<int>(std::lround(r.top())) - grow;
        const int right = static_cast<int>(std::lround(r.right())) + grow;
        const int bottom = static_cast<int>(std::lround(r.bottom())) + grow;
        for (int y = std::max(top, 0); y < std::min(bottom, page.height()); ++y)
            for (int x = std::max(left, 0); x < std::min(right, page.width()); ++x)
                mask[static_cast<std::size_t>(y * page.width() + x)] = 1;
    };
    for (const QRectF& r : reference) {
        paint(must, r, -tolerance);
        paint(may, r, tolerance);
    }
    int wrong = 0;
    for (int y = 0; y < page.height(); ++y) {
        // The scan line is read as 32-bit QRgb values, so the page image must use a 32-bit pixel
        // format.
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y * page.width() + x);
            const bool black = isBlack(line[x]);
            if ((must[i] && !black) || (black && !may[i])) {
                // Only the first three wrong pixels are reported, so a shifted mark does not flood
                // the output; the total is still checked.
                if (wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << (black ? " black" : " not black");
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SlipEngine, MarksLandOnTheirPixelsOnePageAtATime) {
    for (const bool economica : {false, true}) {
        SCOPED_TRACE(economica ? "economy" : "solid");
        // The test reads 3.5 as the top margin and -2.0 as the left one, as x0 and y0 below show.
        TImpressaoJogos motor(3.5, -2.0);
        motor.SetImpressaoEconomica(economica);
        const std::vector<TParametroItem>& marks = slipMarks();
        motor.AdicionarPagina({marks.begin(), marks.begin() + 3}, "", 0, 0, 0, 7);
        motor.AdicionarPagina({marks.begin() + 3, marks.end()}, "", 0, 0, 0, 7);
        // A printable area 8 pixels narrower and 2 lower than A4.
        ImagePageTarget alvo(kDpi, kA4Retrato - QSize(8, 2));
        const auto drawn = motor.Imprimir(alvo);
        ASSERT_TRUE(drawn.ok()) << drawn.error().message;
        EXPECT_EQ(drawn.value(), 2);
        ASSERT_EQ(alvo.paginas.size(), 2u);
        // Two pages are drawn, but the document is finished only once.
        EXPECT_EQ(alvo.finalizados, 1);
        // The printable area is 8 pixels narrower and 2 shorter, and the page is centred on it, so
        // the page starts 4 pixels left of the area and 1 above it. With the margins this gives x0
        // = -4 + (-24) = -28 and y0 = -1 + 41 = 40.
        const int x0 = -4 + px(-2.0);
        const int y0 = -1 + px(3.5);
        for (std::size_t page = 0; page < 2; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            std::vector<QRectF> reference;
            for (std::size_t i = page * 3; i < page * 3 + 3; ++i)
                reference.push_back(referenceBlack(marks[i], x0, y0, economica, false));
            // Economy edges fall at fractional pixels, so they get one pixel of slack; solid boxes
            // must match exactly.
            expectBlackExactly(alvo.paginas[page], reference, economica ? 1 : 0);
            // The whole printable area was cleared to white.
            EXPECT_EQ(alvo.paginas[page].pixel(0, 0), qRgb(255, 255, 255));
            // The last pixel of the 2472 by 3506 area.
            EXPECT_EQ(alvo.paginas[page].pixel(2471, 3505), qRgb(255, 255, 255));
        }
    }
}

TEST(SlipEngine, APageThePrinterRefusesEndsTheDocumentWithTheReason) {
    TImpressaoJogos motor(0, 0);
    for (int i = 0; i < 3; ++i) motor.AdicionarPagina(slipMarks(), "", 0, 0, 0, 7);
    ImagePageTarget alvo(kDpi, kA4Retrato);
    // The target accepts two pages, so asking for the third fails.
    alvo.paginasAceitas = 2;
    const auto drawn = motor.Imprimir(alvo);
    ASSERT_FALSE(drawn.ok());
    EXPECT_EQ(drawn.error().message, "A impressora não aceitou uma nova página.");
    // Drawing stops at the refused page; the document was started once and is still finished once.
    EXPECT_EQ(alvo.paginas.size(), 2u);
    EXPECT_EQ(alvo.documentos, 1);
    EXPECT_EQ(alvo.finalizados, 1);
}

// The rows and columns that hold ink (anything darker than mid grey).
struct Ink {
    // Left and top start at INT32_MAX and right and bottom at -1, so a blank page keeps these
    // values and bands stays 0.
    int left = INT32_MAX;
    int right = -1;
    int top = INT32_MAX;
    int bottom = -1;
    int bands = 0;  // runs of rows with ink
};

Ink inkOf(const QImage& page) {
    Ink ink;
    bool previousRow = false;
    for (int y = 0; y < page.height(); ++y) {
        bool row = false;
        for (int x = 0; x < page.width(); ++x) {
            // A gray level below 128 counts as ink, so text edges lighter than that are ignored.
            if (qGray(page.pixel(x, y)) < 128) {
                row = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
        if (row) {
            ink.top = std::min(ink.top, y);
            ink.bottom = y;
            // A new band starts on an inked row that follows a blank one, so bands counts lines of
            // text.
            if (!previousRow) ++ink.bands;
        }
        previousRow = row;
    }
    return ink;
}

TEST(SlipEngine, TheFooterIsWrappedAndCentredInItsBox) {
    struct Case {
        const char* texto;
        int linhas;
    };
    // Each case gives the number of text lines expected; a trailing <br> adds no empty line.
    const Case cases[] = {
        {"Cartão 1<br>Jogo 1 - 2", 2},
        {"Cartão 1<br>Jogo 1 - 2<br>Velmora", 3},
        {"Cartão 7<br>", 1},
        // Too wide for 40 mm at 7 points: broken between words.
        {"Velmora Devezezevize - www.velmoradevezezevize.com.br uma linha longa", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        TImpressaoJogos motor(0, 0);
        // No marks, only the footer: top 170 mm, left 20 mm, width 40 mm, size 7.
        motor.AdicionarPagina({}, c.texto, 170.0, 20.0, 40.0, 7);
        ImagePageTarget alvo(kDpi, kA4Retrato);
        ASSERT_TRUE(motor.Imprimir(alvo).ok());
        const Ink ink = inkOf(alvo.paginas.at(0));
        // The box spans pixels 236 to 708 across and starts at row 2008.
        const int left = px(20.0);
        const int top = px(170.0);
        const int right = left + px(40.0);
        EXPECT_EQ(ink.bands, c.linhas);
        EXPECT_GE(ink.left, left);
        EXPECT_LT(ink.right, right);
        EXPECT_GE(ink.top, top);
        // The first line's ink starts within 15 pixels of the box top.
        EXPECT_LT(ink.top, top + 15);
        // 7 points at 300 dpi: lines about 34 pixels apart.
        EXPECT_LT(ink.bottom, top + 36 * c.linhas);
        // Centred: the ink leaves as much room on the left as on the right.
        EXPECT_NEAR(ink.left - left, right - 1 - ink.right, 3);
    }
    // The footer font must resolve to the named family; a substitute font would change line widths
    // and where the lines break.
    QFont fonte(QString::fromLatin1(kFonteRodape));
    EXPECT_EQ(QFontInfo(fonte).family(), QStringLiteral("Liberation Sans"));
}

TEST(A4Engine, SlipsStandInARowWithTheirOutlinesAndMarks) {
    const QColor cinza(128, 128, 128);
    for (const bool economica : {false, true}) {
        SCOPED_TRACE(economica ? "economy" : "solid");
        // Slips of 82 by 190 mm on A4, drawn with grey outlines.
        ConfiguracaoImpressao configuracao;
        configuracao.tipoPapel = TTipoPapel::pA4;
        configuracao.larguraVolante = 82;
        configuracao.alturaVolante = 190;
        configuracao.impressaoEconomica = economica;
        configuracao.corBorda = cinza;
        auto montagem = MontagemImpressao::Iniciar(configuracao);
        ASSERT_TRUE(montagem.ok()) << montagem.error().message;
        // Seven slips at three per sheet give sheets of 3, 3 and 1.
        for (int i = 0; i < 7; ++i) montagem.value().AdicionarCartao({slipMarks(), ""});
        const std::unique_ptr<PrintEngine> motor = montagem.value().Concluir();
        const auto& a4 = dynamic_cast<const TImpressaoJogosA4&>(*motor);
        ASSERT_EQ(a4.Paginas().size(), 3u);
        EXPECT_EQ(a4.Paginas()[0].size(), 3u);
        EXPECT_EQ(a4.Paginas()[1].size(), 3u);
        EXPECT_EQ(a4.Paginas()[2].size(), 1u);
        // Slips start 25 mm from the left edge and follow each other 82 mm apart, one slip width,
        // all 10 mm from the top.
        const double lefts[] = {25, 107, 189};
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(a4.Paginas()[1][static_cast<std::size_t>(i)].PosicaoEsquerda,
                             lefts[i]);
            EXPECT_DOUBLE_EQ(a4.Paginas()[1][static_cast<std::size_t>(i)].PosicaoTopo, 10);
        }

        ImagePageTarget alvo(kDpi, kA4Retrato);
        const auto drawn = motor->Imprimir(alvo);
        ASSERT_TRUE(drawn.ok()) << drawn.error().message;
        EXPECT_EQ(drawn.value(), 3);
        ASSERT_EQ(alvo.paginas.size(), 3u);
        const QImage& page = alvo.paginas[0];
        // The sheet image is landscape, 3508 by 2480 pixels.
        ASSERT_EQ(page.size(), kA4Retrato.transposed());

        std::vector<QRectF> reference;
        for (const double left : lefts)
            for (const TParametroItem& m : slipMarks())
                reference.push_back(referenceBlack(m, 0, 0, economica, true, left, 10));
        expectBlackExactly(page, reference, economica ? 1 : 0);

        // The outlines: one-pixel edges of each 82 x 190 mm slip, nothing else grey.
        for (const double left : lefts) {
            const int x = px(left);
            const int y = px(10);
            const int right = x + px(82) - 1;
            const int bottom = y + px(190) - 1;
            // Sampled every 97 rows, skipping the corners: the outline is one pixel wide, with
            // background just inside it.
            for (int row = y + 1; row < bottom; row += 97) {
                EXPECT_EQ(QColor(page.pixel(x, row)), cinza) << left << " row " << row;
                EXPECT_EQ(QColor(page.pixel(right, row)), cinza) << left << " row " << row;
                EXPECT_EQ(QColor(page.pixel(x + 1, row)), print_test::kFundoPagina);
                EXPECT_EQ(QColor(page.pixel(right - 1, row)), print_test::kFundoPagina);
            }
            EXPECT_EQ(QColor(page.pixel(x + 50, y)), cinza);
            EXPECT_EQ(QColor(page.pixel(x + 50, bottom)), cinza);
            EXPECT_EQ(QColor(page.pixel(x + 50, bottom + 1)), print_test::kFundoPagina);
        }
        // The slips touch: the first one's right edge is the pixel before the second.
        EXPECT_EQ(px(25) + px(82), px(107));
        // 25 mm is 295 pixels, 82 mm is 969 and 107 mm is 1264, so adding the rounded widths lands
        // exactly on the next slip; the pixel before the first slip stays background.
        EXPECT_EQ(QColor(page.pixel(px(25) - 1, 500)), print_test::kFundoPagina);
    }
}

TEST(A4Engine, ClosingAnEmptySheetAddsNoSheet) {
    TImpressaoJogosA4 motor(60, 82.5, 64, 28, 0);
    motor.AdicionarPagina();
    // Closing a sheet that holds no slips adds no sheet.
    EXPECT_EQ(motor.TotalPaginas(), 0);
    motor.AdicionarVolante(slipMarks(), "", 0, 0, 0, 7);
    motor.AdicionarVolante(slipMarks(), "", 0, 0, 0, 7);
    motor.AdicionarPagina();
    // Two closings in a row add a single sheet, because the second finds it empty.
    motor.AdicionarPagina();
    motor.AdicionarVolante(slipMarks(), "", 0, 0, 0, 7);
    motor.AdicionarPagina();
    ASSERT_EQ(motor.TotalPaginas(), 2);
    // 88 is 60 mm past the 28 mm at which a fresh sheet starts.
    EXPECT_DOUBLE_EQ(motor.Paginas()[0][1].PosicaoEsquerda, 88);
    // A closed sheet starts the next one at the left margin again.
    EXPECT_DOUBLE_EQ(motor.Paginas()[1][0].PosicaoEsquerda, 28);
    // Slips added after the last closing are not printed.
    motor.AdicionarVolante(slipMarks(), "", 0, 0, 0, 7);
    EXPECT_EQ(motor.TotalPaginas(), 2);
}

TEST(PrintRun, ASlipSizeThePaperCannotHoldIsRefusedBeforeAnyEngine) {
    // For both paper types, a zero width, a negative height and 298 mm on either side are refused
    // when the run starts; 298 is more than the 297 mm long side of A4.
    for (const TTipoPapel papel : {TTipoPapel::pA4, TTipoPapel::pVolante}) {
        for (const auto& [largura, altura] :
             std::vector<std::pair<double, double>>{{0, 190}, {82, -1}, {298, 100}, {82, 298}}) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(papel) << ": " << largura << " x " << altura);
            ConfiguracaoImpressao configuracao;
            configuracao.tipoPapel = papel;
            configuracao.larguraVolante = largura;
            configuracao.alturaVolante = altura;
            const auto montagem = MontagemImpressao::Iniciar(configuracao);
            ASSERT_FALSE(montagem.ok());
            EXPECT_NE(montagem.error().message.find("O volante do template tem"),
                      std::string::npos);
        }
    }
}

TEST(PrintRun, SlipPaperGetsOnePagePerSlipWithTheMarginsAsGiven) {
    // The paper type is left at its default. The cast below needs that default to give the slip
    // engine, and would throw std::bad_cast otherwise.
    ConfiguracaoImpressao configuracao;
    configuracao.larguraVolante = 82;
    configuracao.alturaVolante = 187;
    // A negative top margin reaches the engine as given, not clamped.
    configuracao.margemTopo = -10;
    configuracao.rodape = {170, 5, 72, 12};
    auto montagem = MontagemImpressao::Iniciar(configuracao);
    ASSERT_TRUE(montagem.ok()) << montagem.error().message;
    for (int i = 0; i < 5; ++i) montagem.value().AdicionarCartao({slipMarks(), "Cartão 1"});
    const std::unique_ptr<PrintEngine> motor = montagem.value().Concluir();
    const auto& volantes = dynamic_cast<const TImpressaoJogos&>(*motor);
    ASSERT_EQ(volantes.TotalPaginas(), 5);
    EXPECT_DOUBLE_EQ(volantes.MargemTopo(), -10);
    EXPECT_DOUBLE_EQ(volantes.MargemEsquerda(), 0);
    // Each slip page holds the marks as MarcasImpressas gives them, plus the footer text, the
    // width from rodape and size 7.
    EXPECT_EQ(volantes.Paginas()[4].Parametros, MarcasImpressas(slipMarks()));
    EXPECT_EQ(volantes.Paginas()[4].Texto, "Cartão 1");
    EXPECT_EQ(volantes.Paginas()[4].TextoLargura, 72);
    EXPECT_EQ(volantes.Paginas()[4].TextoFontSize, 7);
}

}  // namespace
}  // namespace print
