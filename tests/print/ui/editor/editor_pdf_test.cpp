// The editor's marks are the marks that print: a mark moved in the editor
// moves by the same millimetres on a real PDF, rendered by pdftoppm.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTabWidget>

#include "catalogue_fixture.h"
#include "editor_test_support.h"
#include "print/bets/placed_marks.h"
#include "print/printing/slip_engine.h"
#include "print/ui/editor/form_editar.h"
#include "print/ui/editor/form_projeto.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using print_test::ScriptedDialogs;

// Resolution handed to pdftoppm; pixels() converts with the same value, so the millimetre
// expectations and the rendered image share one scale.
constexpr int kRenderDpi = 100;

// The bounding box of the dark pixels of the PDF's first page.
QRect inkOf(const fs::path& pdf, const fs::path& folder) {
    // pdftoppm renders only the first page to a greyscale PNG, and -singlefile makes the file
    // exactly prefix + ".png". Every pixel darker than grey 128 is added to the box. A page with
    // no ink gives a null QRect, which the test asserts against.
    QProcess render;
    const QString prefix = QString::fromStdString((folder / "page").string());
    render.start("pdftoppm", {"-r", QString::number(kRenderDpi), "-gray", "-png", "-singlefile",
                              QString::fromStdString(pdf.string()), prefix});
    // These are EXPECT and not ASSERT checks because gtest's ASSERT macros only work in functions
    // that return void. A failed render still fails the test, and the empty image then yields a
    // null box.
    EXPECT_TRUE(render.waitForFinished(60000));
    EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(prefix + ".png");
    EXPECT_FALSE(page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Converts millimetres to pixels at kRenderDpi, rounding half up. For example, 30 mm gives 118.11,
// so 118, and 4.5 mm gives 17.72, so 18.
int pixels(double mm) {
    return static_cast<int>(mm * kRenderDpi / 25.4 + 0.5);
}

TEST(EditorToPdf, MarkMovedInTheEditorMovesOnThePdf) {
    testing_support::TemporaryFolder folder;
    testing_support::ScriptedPresenter presenter;
    ScriptedDialogs dialogs;
    const fs::path database = folder.path() / "catalogo.db";
    print_test::createSmallCatalogue(database);
    TemplateModel model(std::move(TSQLiteHelper::Create(database.string()).value()), ",");
    QTabWidget tabs;
    print_test::FakeMainForm mainForm(tabs);
    // The tab widget takes ownership of the editor through addTab, so the raw new is never deleted
    // here.
    auto* editor = new TFormProjeto(model, nullptr, presenter);
    tabs.addTab(editor, "Meu");
    editor->Modelo().FormPrincipal = &mainForm;
    editor->Modelo().LoteriaID = 1;
    editor->ListarComponentes();
    editor->SelecionarComponentes({1});  // "01": 2.5 mm high, 4.5 mm wide
    editor->ActCompIncluir->trigger();

    // Moves mark 0 through the real edit dialog and returns where it prints. The answer is queued
    // before the edit action fires, because the dialog takes the next queued answer when it opens.
    // The slip is then printed from the editor's model into the same slip.pdf, which a second call
    // overwrites.
    const auto moveTo = [&](double topo, double esquerda) {
        editor->SelecionarMarcas({0});
        dialogs.next<TFormEditar>([=](TFormEditar& dialog) {
            dialog.RzSpnEdtTopo->setValue(topo);
            dialog.RzSpnEdtEsquerdo->setValue(esquerda);
            return ScriptedDialogs::pressOk(dialog);
        });
        editor->ActParamEditar->trigger();
        TImpressaoJogos engine(0, 0);
        engine.AdicionarPagina(CarregarParametros(editor->Modelo()), "", 0, 0, 0, 7);
        const fs::path pdf = folder.path() / "slip.pdf";
        EXPECT_TRUE(engine.ExportPDF(pdf));
        return inkOf(pdf, folder.path());
    };

    // At top 20 mm and left 30 mm, the box should start at pixel 118 on the left and pixel 79 on
    // top (78.74 rounded). It should be 18 pixels wide and 10 high (2.5 mm is 9.84), each within
    // one pixel for rounding in the renderer.
    const QRect before = moveTo(20, 30);
    ASSERT_FALSE(before.isNull());
    EXPECT_NEAR(before.left(), pixels(30), 1);
    EXPECT_NEAR(before.top(), pixels(20), 1);
    EXPECT_NEAR(before.width(), pixels(4.5), 1);
    EXPECT_NEAR(before.height(), pixels(2.5), 1);

    // The move compares offsets rather than absolute positions. Left grows by 45.25 mm, which is
    // 178 px (178.15), and top grows by 130.5 mm, which is 514 px (513.78). The size must not
    // change.
    const QRect after = moveTo(150.5, 75.25);
    EXPECT_NEAR(after.left() - before.left(), pixels(45.25), 1);
    EXPECT_NEAR(after.top() - before.top(), pixels(130.5), 1);
    EXPECT_NEAR(after.width(), before.width(), 1);
    EXPECT_NEAR(after.height(), before.height(), 1);
}

}  // namespace
}  // namespace print
