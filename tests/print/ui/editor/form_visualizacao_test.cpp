// The slip preview: its size and wheel tables, the drawing compared pixel by
// pixel with what the slip engine prints, and the test print's placement.
#include "print/ui/editor/form_visualizacao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "catalogue_fixture.h"
#include "editor_test_support.h"
#include "image_page_target.h"
#include "print/bets/placed_marks.h"
#include "print/core/template_file.h"
#include "print/printing/slip_engine.h"
#include "print/ui/editor/form_projeto.h"
#include "print/ui/editor/preview_geometry.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

// Each side converts millimetres to pixels at 96 dpi, rounds, and adds 2 for the edge. For
// example, 100 mm gives 377.95, so 378 + 2 = 380, and 50 mm gives 188.98, so 189 + 2 = 191. Zero
// still gives a 2 × 2 box.
TEST(PreviewGeometry, PaintBoxIsTheSlipAt96DpiPlusTheEdge) {
    struct Case {
        double largura, altura;
        TamanhoVisualizacao esperado;
    };
    const Case cases[] = {{82, 190, {312, 720}},  // round(309.92) + 2, round(718.11) + 2
                          {100, 50, {380, 191}},
                          {0, 0, {2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largura);
        EXPECT_EQ(TamanhoDaPintura(c.largura, c.altura), c.esperado);
    }
}

// A delta of 120 is one notch, worth 30 pixels, and a positive delta scrolls up. Partial notches
// truncate and keep their remainder. 119 scrolls 29 (29.75), and one more unit completes the notch
// at 30. Three -1 steps give 0.75, so nothing, and a fourth makes 1.
TEST(PreviewGeometry, WheelScrollsThirtyPixelsANotchAndAddsUpSmallSteps) {
    struct Case {
        std::vector<int> deltas;
        int scrolled;  // change of the vertical scroll position
    };
    const Case cases[] = {{{240}, -60},
                          {{-120}, 30},
                          {{120, -120}, 0},
                          {{119}, -29},
                          {{119, 1}, -30},
                          {std::vector<int>(8, 15), -30},  // a touchpad's small steps
                          {std::vector<int>(3, -1), 0},
                          {std::vector<int>(4, -1), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.deltas));
        RolagemRoda rolagem;
        int total = 0;
        for (const int delta : c.deltas) total += rolagem.Rolar(delta);
        EXPECT_EQ(total, c.scrolled);
    }
}

// A Mega-Sena template of the small catalogue: a number mark, a column bar
// (block 4) and a mark of a component the catalogue no longer has.
class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        const auto database = folder.path() / "catalogo.db";
        print_test::createSmallCatalogue(database);
        model = std::make_unique<TemplateModel>(
            std::move(TSQLiteHelper::Create(database.string()).value()), ",");
        editor = std::make_unique<TFormProjeto>(*model, nullptr, presenter);
        editor->Modelo().LoteriaID = 1;
        editor->ListarComponentes();
        TTemplateArquivo modelo = print_test::templateHeader("Meu");
        // The slip is 190 mm high and 82 mm wide, the first PreviewGeometry case, so the paint box
        // should be 312 × 720.
        modelo.Volante = TVolanteArquivo{190, 82, 1, 1};
        modelo.Rodape = TRodapeJogo{150, 5, 70, 20};
        modelo.Parametros = std::vector<TParametroArquivo>{
            {10, "01", "dz_gra_01", "Grupo Dezenas A", 3, 10, 20, 5, 4},
            {12, "Barra 1", "bar_1", "Marcas Fixas", 7, 30, 2, 3, 6},
            {99, "Antigo", "old", "Sumido", 1, 60, 40, 2, 2}};
        const auto file = folder.path() / "t.tivrm";
        testing_support::writeFile(file, EscreverTemplate(modelo));
        ASSERT_TRUE(editor->CarregarTemplate(file.string()));
        // The preview reads its marks from this editor, after the template has been loaded.
        preview.FormProjeto = editor.get();
    }

    testing_support::TemporaryFolder folder;
    testing_support::ScriptedPresenter presenter;
    std::unique_ptr<TemplateModel> model;
    std::unique_ptr<TFormProjeto> editor;
    // Declared last, so the preview is destroyed before the editor it points to.
    TFormVisualizacao preview{nullptr, presenter};
};

// Only pure black counts; grey anti-aliased pixels do not.
bool isBlack(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(Qt::black);
}

TEST_F(PreviewTest, ShowingReadsTheMarksAndSizesThePaintBox) {
    preview.show();
    EXPECT_EQ(preview.PbVisualizacao->size(), QSize(312, 720));
    ASSERT_EQ(preview.Parametros().size(), 3U);
    EXPECT_EQ(preview.Parametros()[1].IdBloco, 4);
    EXPECT_EQ(preview.Parametros()[2].IdBloco, 0) << "unknown component";
}

// Mark 10 is 4 × 5 mm, which is 15.1 × 18.9 px at 96 dpi, so 15 × 19. The bar is 6 × 3 mm, giving
// 23 × 11. The unknown mark is 2 × 2 mm, giving 8 × 8. The footer area is left out of the
// pixel-by-pixel comparison.
TEST_F(PreviewTest, MarksLandWhereTheSlipEngineAtThePreviewScalePutsThem) {
    preview.show();
    // The preview as the screen shows it.
    QImage shown(preview.PbVisualizacao->size(), QImage::Format_RGB32);
    preview.PbVisualizacao->render(&shown);
    // The slip engine on a page that is exactly A4 at 96 dpi: the slip's
    // origin is then the page's corner.
    print_test::ImagePageTarget page(96, QSize(794, 1123));
    TImpressaoJogos engine(0, 0);
    engine.AdicionarPagina(CarregarParametros(editor->Modelo()), "", 0, 0, 0, 7);
    ASSERT_TRUE(engine.Imprimir(page));
    const QImage& printed = page.paginas.at(0);
    int blackPixels = 0;
    // Inside the slip, away from the dotted outlines the preview adds.
    for (int y = 2; y < 700; ++y)
        for (int x = 2; x < 300; ++x) {
            const bool inFooter = x >= 18 && x <= 285 && y >= 566 && y <= 643;
            if (inFooter) continue;
            ASSERT_EQ(isBlack(shown, x, y), isBlack(printed, x, y)) << x << "," << y;
            blackPixels += isBlack(shown, x, y) ? 1 : 0;
        }
    // 15 x 19 + 23 x 11 + 8 x 8 pixels.
    EXPECT_EQ(blackPixels, 15 * 19 + 23 * 11 + 8 * 8);
    // The slip's dotted red edge runs along row 1, from x 1 to 310.
    int red = 0;
    for (int x = 0; x < shown.width(); ++x) red += shown.pixelColor(x, 1) == Qt::red ? 1 : 0;
    // The edge is dotted, so some but not all of the pixels from 1 to 310 are red. Column 311 lies
    // in the 2-pixel margin beyond the edge.
    EXPECT_GT(red, 100);
    EXPECT_LT(red, 310);
    EXPECT_NE(shown.pixelColor(311, 1), QColor(Qt::red));
}

// A 400 mm slip makes the content taller than the viewport, so there is room to scroll. The 240
// delta, two notches up, moves 200 to 140. Eight -15 steps add up to one notch down, moving back
// 30 to 170. Once hidden, the preview no longer handles the wheel.
TEST_F(PreviewTest, WheelOverThePreviewScrollsByItsOwnRule) {
    editor->Modelo().ValoresTemplate.Altura = 400;
    preview.show();
    QScrollBar* bar = preview.ScrBoxVisualizacao->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(200);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview.ScrBoxVisualizacao->viewport(), &wheel);
    EXPECT_EQ(bar->value(), 140);
    for (int step = 0; step < 8; ++step) EXPECT_TRUE(preview.FormMouseWheel(-15));
    EXPECT_EQ(bar->value(), 170);
    preview.hide();
    EXPECT_FALSE(preview.FormMouseWheel(-120));
}

// Whether the test print's page holds black exactly at the mark's first
// device pixel and not just before it.
void expectMarkStartsAt(const QImage& page, int x, int y) {
    EXPECT_TRUE(isBlack(page, x, y)) << x << "," << y;
    EXPECT_FALSE(isBlack(page, x - 1, y)) << x - 1 << "," << y;
    EXPECT_FALSE(isBlack(page, x, y - 1)) << x << "," << y - 1;
}

// At 600 dpi, A4 is 4961 × 7016 px and 15 mm is 354 px. Mark 10 at 20 mm and 10 mm lands at 472
// and 236 px past the area's origin. Without the shift, edgeLeft is -80, off the page, so no red
// is found there.
TEST_F(PreviewTest, TestPrintCentresAnA4AreaAndShiftsFifteenMillimetresForTheEdge) {
    preview.show();
    // 600 dpi, a printable area narrower than A4: the area's origin lies at
    // ((4800 - 4961) div 2, (6800 - 7016) div 2) = (-80, -108).
    struct Case {
        bool delimitador;
        int shift;
    };
    for (const Case c : {Case{false, 0}, Case{true, 354}}) {
        SCOPED_TRACE(c.shift);
        preview.ChkDelimitador->setChecked(c.delimitador);
        print_test::ImagePageTarget page(600, QSize(4800, 6800));
        ASSERT_TRUE(preview.ImprimirTeste(page));
        ASSERT_EQ(page.paginas.size(), 1U);
        const QImage& image = page.paginas[0];
        // Mark 10: left 20 mm = 472 px, top 10 mm = 236 px.
        expectMarkStartsAt(image, -80 + c.shift + 472, -108 + c.shift + 236);
        const int edgeLeft = -80 + c.shift;  // the slip's edge, printed only on request
        const int edgeTop = -108 + c.shift + 1000;
        bool redOnEdge = false;
        for (int y = edgeTop; y < edgeTop + 20; ++y)
            redOnEdge = redOnEdge || (edgeLeft >= 0 && image.pixelColor(edgeLeft, y) == Qt::red);
        EXPECT_EQ(redOnEdge, c.delimitador);
    }
}

// The page is exactly A4, so the origin is the corner. The bar at 2 mm and 30 mm would start at
// 47, 709. The unknown mark at 40 mm and 60 mm starts at 945, 1417.
TEST_F(PreviewTest, LeavingOutTheColumnBarsKeepsMarksOfUnknownComponents) {
    preview.show();
    preview.ChkNaoImprimir->setChecked(true);
    print_test::ImagePageTarget page(600, QSize(4961, 7016));
    ASSERT_TRUE(preview.ImprimirTeste(page));
    const QImage& image = page.paginas[0];
    EXPECT_TRUE(isBlack(image, 472, 236)) << "number mark";
    EXPECT_FALSE(isBlack(image, 47, 709)) << "column bar (block 4) left out";
    EXPECT_TRUE(isBlack(image, 945, 1417)) << "unknown component, block 0, printed";
}

// With no editor attached, the paint box has its default 350 × 250 size. The page stays white at
// both corners and at the 15 mm point (354 px), even with the edge delimiter requested.
TEST(PreviewWithoutTemplate, ShowsWhiteAndPrintsOnlyTheWhiteArea) {
    testing_support::ScriptedPresenter presenter;
    TFormVisualizacao preview(nullptr, presenter);
    preview.ChkDelimitador->setChecked(true);
    preview.show();
    EXPECT_EQ(preview.PbVisualizacao->size(), QSize(350, 250));
    print_test::ImagePageTarget page(600, QSize(4961, 7016));
    ASSERT_TRUE(preview.ImprimirTeste(page));
    const QImage& image = page.paginas[0];
    for (const QPoint point : {QPoint(0, 0), QPoint(354, 354), QPoint(4960, 7015)})
        EXPECT_EQ(image.pixelColor(point), QColor(Qt::white));
}

// A target whose beginDocument returns no painter makes ImprimirTeste return false and show
// exactly one message.
TEST(PreviewWithoutTemplate, RefusedDeviceIsReported) {
    struct RefusingTarget final : PageTarget {
        QPainter* beginDocument(OrientacaoPagina) override { return nullptr; }
        bool newPage() override { return false; }
        bool endDocument() override { return false; }
        int resolution() const override { return 600; }
        QSize printableSize() const override { return {}; }
    } refusing;
    testing_support::ScriptedPresenter presenter;
    presenter.answerNext(shared::DialogButton::Ok);
    TFormVisualizacao preview(nullptr, presenter);
    EXPECT_FALSE(preview.ImprimirTeste(refusing));
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].message, "A impressora não pôde iniciar o documento.");
}

}  // namespace
}  // namespace print
