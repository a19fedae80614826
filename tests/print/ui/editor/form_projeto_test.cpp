// The template editor's commands on a small template, read back from the
// marks list the user sees, with the modified flag and the tab's mark.
#include "print/ui/editor/form_projeto.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include "catalogue_fixture.h"
#include "editor_test_support.h"
#include "print/core/template_file.h"
#include "print/ui/editor/form_editar.h"
#include "print/ui/editor/form_incrementar.h"
#include "print/ui/editor/form_lote.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

using print_test::ScriptedDialogs;
using shared::DialogButton;

// Columns of the marks list as the user reads them.
enum Column { kId = 1, kLabel = 2, kTop = 3, kLeft = 4, kHeight = 5, kWidth = 6 };

// Each test gets its own catalogue file in a temporary folder, a model over it and an editor
// living in tab 0. The tab's caption is the exact base that expectModified expects to see with "
// *" appended.
class EditorTest : public testing::Test {
protected:
    void SetUp() override {
        const auto database = folder.path() / "catalogo.db";
        // With the two inserted rows, catalogue positions 0 to 4 are IDs 12, 10, 11, 13 and 14.
        // The tests below pass positions to include() and read IDs back.
        print_test::createSmallCatalogue(database);
        // Two more numbers, so Mega-Sena lists five components:
        // 12 "Barra 1", 10 "01", 11 "02", 13 "03", 14 "04".
        print_test::runSql(database, R"sql(
INSERT INTO itens VALUES (13, 'dz_gra_03', '03', 2.5, 4.5, 1), (14, 'dz_gra_04', '04', 2.5, 4.5, 1);
INSERT INTO parametros VALUES (103, 1, 4), (104, 1, 5);
INSERT INTO parametros_itens VALUES (103, 13, 1), (104, 14, 1);
)sql");
        model = std::make_unique<TemplateModel>(
            std::move(TSQLiteHelper::Create(database.string()).value()), ",");
        editor = new TFormProjeto(*model, nullptr, presenter);
        tabs.addTab(editor, "Meu - 1 - [Mega-Sena]");
        // MarcarAbaModificada calls from the model reach mainForm, which logs them in marcas and
        // rewrites the caption of the current tab.
        modelo().FormPrincipal = &mainForm;
        modelo().LoteriaID = 1;
        // Runs after LoteriaID is set to 1, the lottery the test's catalogue rows belong to.
        editor->ListarComponentes();
    }

    TemplateModel& modelo() { return editor->Modelo(); }

    // Reads one column of every top-level row in display order, as text. Numbers appear with the
    // model's "," decimal separator.
    std::vector<std::string> column(Column c) const {
        std::vector<std::string> values;
        for (int i = 0; i < editor->RzLvParametros->topLevelItemCount(); ++i)
            values.push_back(editor->RzLvParametros->topLevelItem(i)->text(c).toStdString());
        return values;
    }

    // Places the components of these catalogue positions, in catalogue order.
    void include(const std::vector<int>& components) {
        editor->SelecionarComponentes(components);
        editor->ActCompIncluir->trigger();
    }

    // Forgets the changes so far, so a test sees what one command changes.
    void markSaved() {
        // Clears both the model's flag and the call log. The tab caption is left as it is.
        modelo().SetModificado(false);
        mainForm.marcas.clear();
    }

    // A change must show in three places: the editor's flag, at least one logged mark, and the
    // star on tab 0's caption.
    void expectModified() {
        EXPECT_TRUE(editor->Modificado());
        EXPECT_FALSE(mainForm.marcas.empty());
        EXPECT_EQ(tabs.tabText(0), "Meu - 1 - [Mega-Sena] *");
    }
    void expectUnchangedFlag() {
        EXPECT_FALSE(editor->Modificado());
        EXPECT_TRUE(mainForm.marcas.empty());
    }

    testing_support::TemporaryFolder folder;
    testing_support::ScriptedPresenter presenter;
    ScriptedDialogs dialogs;
    // Declaration order matters for teardown. tabs is declared after model, so it is destroyed
    // first and deletes the editor it owns before the TemplateModel the editor uses. mainForm
    // holds a reference to tabs and is destroyed before it.
    std::unique_ptr<TemplateModel> model;
    QTabWidget tabs;
    print_test::FakeMainForm mainForm{tabs};
    TFormProjeto* editor = nullptr;
};

using Ids = std::vector<std::string>;

// The catalogue shows two blocks. "Marcas Fixas" holds Barra 1, and "Grupo Dezenas A" holds the
// four numbers, with "04" last. That makes five components and no marks yet.
TEST_F(EditorTest, ComponentsAreGroupedByBlockInCatalogueOrder) {
    ASSERT_EQ(editor->RzLvComponentes->topLevelItemCount(), 2);
    EXPECT_EQ(editor->RzLvComponentes->topLevelItem(0)->text(0), "Marcas Fixas");
    QTreeWidgetItem* numbers = editor->RzLvComponentes->topLevelItem(1);
    EXPECT_EQ(numbers->text(0), "Grupo Dezenas A");
    ASSERT_EQ(numbers->childCount(), 4);
    EXPECT_EQ(numbers->child(3)->text(0), "04");
    EXPECT_EQ(editor->LblTotalComponentes->text(), "Total de Componentes: 5");
    EXPECT_EQ(editor->LblTotalParametros->text(), "Total de Parâmetros: 0");
}

TEST_F(EditorTest, IncludeAddsUnplacedComponentsInCatalogueOrder) {
    markSaved();
    // Positions 3, 0 and 1 are selected out of order but placed in catalogue order: IDs 12, 10 and
    // 13. Barra 1's width prints as "5,25" and its whole height as "2", without trailing decimals.
    include({3, 0, 1});
    EXPECT_EQ(column(kId), (Ids{"12", "10", "13"}));
    EXPECT_EQ(column(kLabel)[0], "Barra 1 - [Marcas Fixas]");
    EXPECT_EQ(column(kTop), (Ids{"0", "0", "0"}));
    EXPECT_EQ(column(kHeight)[0], "2");
    EXPECT_EQ(column(kWidth)[0], "5,25");
    EXPECT_EQ(editor->LblTotalParametros->text(), "Total de Parâmetros: 3");
    expectModified();

    markSaved();
    // Position 1 (ID 10) is already placed and is skipped without any message. Only ID 11 is
    // appended, after the existing rows.
    include({1, 2});
    EXPECT_EQ(column(kId), (Ids{"12", "10", "13", "11"})) << "a placed component is skipped";
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(EditorTest, InsertPutsNewRowsBelowTheOneSelectedMark) {
    // Marks are IDs 12 and 14. Components 10, 11 and 13 go right below row 0, so they land between
    // 12 and 14.
    include({0, 4});
    editor->SelecionarMarcas({0});
    editor->SelecionarComponentes({1, 2, 3});
    ASSERT_TRUE(editor->ActCompInserirItem->isEnabled());
    editor->ActCompInserirItem->trigger();
    EXPECT_EQ(column(kId), (Ids{"12", "10", "11", "13", "14"}));

    editor->SelecionarMarcas({0, 1});
    editor->SelecionarComponentes({0});
    markSaved();
    editor->ActCompInserirItem->trigger();
    EXPECT_EQ(column(kId).size(), 5U) << "two selected marks: nothing inserted";
    expectUnchangedFlag();
}

// Topo is written straight into the model with three decimals. Pressing OK without changes writes
// the dialog's value back rounded to two, so 12.347 becomes "12,35", while "3,5" stays as it is. A
// rejected dialog leaves the row alone even though its spin box was changed.
TEST_F(EditorTest, EditWritesTheDialogsTwoDecimalValues) {
    include({1});
    modelo().Parametros()[0].Topo = "12,347";
    modelo().Parametros()[0].Esquerda = "3,5";
    editor->SelecionarMarcas({0});
    markSaved();
    dialogs.next<TFormEditar>([](TFormEditar& dialog) {
        EXPECT_EQ(dialog.LblComponente->text(), "01 - [Grupo Dezenas A]");
        return ScriptedDialogs::pressOk(dialog);
    });
    editor->ActParamEditar->trigger();
    EXPECT_EQ(column(kTop), (Ids{"12,35"}));
    EXPECT_EQ(column(kLeft), (Ids{"3,5"}));
    EXPECT_EQ(column(kHeight), (Ids{"2,5"}));
    expectModified();

    markSaved();
    dialogs.next<TFormEditar>([](TFormEditar& dialog) {
        dialog.RzSpnEdtTopo->setValue(50);
        return static_cast<int>(QDialog::Rejected);
    });
    editor->ActParamEditar->trigger();
    EXPECT_EQ(column(kTop), (Ids{"12,35"}));
    expectUnchangedFlag();
}

// Rows 0 and 2 (IDs 12 and 11) are selected each time. The list is rebuilt only when empty, which
// happens only after the Yes case. The second queued answer is for the success message, which only
// Yes produces. After Yes, the requests are the confirmation and "2 itens deletados", and only ID
// 10 remains.
TEST_F(EditorTest, DeleteRemovesMarksOnlyOnYes) {
    struct Case {
        DialogButton answer;
        std::size_t rowsLeft;
    };
    // Escape and the close box answer Cancel, which must keep the marks.
    for (const Case c :
         {Case{DialogButton::No, 3}, Case{DialogButton::Cancel, 3}, Case{DialogButton::Yes, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        if (column(kId).empty()) include({0, 1, 2});
        editor->SelecionarMarcas({0, 2});
        presenter.clear();
        presenter.answerNext(c.answer);
        presenter.answerNext(DialogButton::Ok);
        editor->ActParamDeletar->trigger();
        EXPECT_EQ(column(kId).size(), c.rowsLeft);
        ASSERT_FALSE(presenter.requests().empty());
        EXPECT_EQ(presenter.requests()[0].message,
                  "Tem certeza que deseja deletar os itens selecionados?");
        EXPECT_EQ(presenter.requests()[0].buttons,
                  (std::vector<DialogButton>{DialogButton::Yes, DialogButton::No}));
    }
    EXPECT_EQ(column(kId), (Ids{"10"}));
    ASSERT_EQ(presenter.requests().size(), 2U);
    EXPECT_EQ(presenter.requests()[1].caption, "Sucesso");
    EXPECT_EQ(presenter.requests()[1].message, "2 itens deletados com sucesso.");
    EXPECT_EQ(editor->LblTotalParametros->text(), "Total de Parâmetros: 1");
}

// Rows 0 and 2 of IDs 10, 11 and 13 get left 7.25. The unselected middle row keeps 0. A value of 0
// is then applied like any other value.
TEST_F(EditorTest, BatchValueWritesZeroButCancelChangesNothing) {
    include({1, 2, 3});
    editor->SelecionarMarcas({0, 2});
    markSaved();
    dialogs.next<TFormLote>([](TFormLote& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Informe o valor de esquerda (mm)");
        EXPECT_EQ(dialog.LblInfo->text(), "Esquerda (mm)");
        dialog.RzSpnEdtValor->setValue(7.25);
        return ScriptedDialogs::pressOk(dialog);
    });
    editor->ActParamLoteEsquerda->trigger();
    EXPECT_EQ(column(kLeft), (Ids{"7,25", "0", "7,25"}));
    expectModified();

    markSaved();
    dialogs.next<TFormLote>([](TFormLote& dialog) {
        dialog.RzSpnEdtValor->setValue(0);
        return ScriptedDialogs::pressOk(dialog);
    });
    editor->ActParamLoteEsquerda->trigger();
    EXPECT_EQ(column(kLeft), (Ids{"0", "0", "0"})) << "0 is a value, not a cancel";
    expectModified();

    editor->SelecionarMarcas({0, 1, 2});
    markSaved();
    dialogs.next<TFormLote>([](TFormLote& dialog) {
        dialog.RzSpnEdtValor->setValue(9);
        return static_cast<int>(QDialog::Rejected);
    });
    // The height dialog is rejected here, so every row keeps the catalogue height 2.5 and the flag
    // stays clear.
    editor->ActParamLoteAltura->trigger();
    EXPECT_EQ(column(kHeight), (Ids{"2,5", "2,5", "2,5"}));
    expectUnchangedFlag();
}

// Item 0 of the dialog changes the Topo column. The selected rows 1 to 3 get 10, 10 + 2.5 and 10 +
// 2 × 2.5, which is 15. Row 0 keeps 0.
TEST_F(EditorTest, IncrementTenByTwoAndAHalfFromTheTopRow) {
    include({0, 1, 2, 3});
    editor->SelecionarMarcas({1, 2, 3});
    markSaved();
    dialogs.next<TFormIncrementar>([](TFormIncrementar& dialog) {
        dialog.SetItemIndex(0);
        dialog.RzSpnEdtIniciar->setValue(10);
        dialog.RzSpnEdtInc->setValue(2.5);
        return ScriptedDialogs::pressOk(dialog);
    });
    editor->ActParamIncValor->trigger();
    EXPECT_EQ(column(kTop), (Ids{"0", "10", "12,5", "15"}));
    expectModified();
}

// The last of three selected marks would reach 900 + 2 × 60 = 1020 mm, above 999. The whole
// command is refused, so no row changes, not even the first two. The Ok answer is queued for the
// message that explains why.
TEST_F(EditorTest, IncrementThatWouldPassTheRangeOnTheLastMarkIsRefused) {
    include({0, 1, 2, 3});
    editor->SelecionarMarcas({1, 2, 3});
    markSaved();
    presenter.answerNext(shared::DialogButton::Ok);
    dialogs.next<TFormIncrementar>([](TFormIncrementar& dialog) {
        dialog.SetItemIndex(0);
        dialog.RzSpnEdtIniciar->setValue(900);
        dialog.RzSpnEdtInc->setValue(60);
        return ScriptedDialogs::pressOk(dialog);
    });
    editor->ActParamIncValor->trigger();
    EXPECT_EQ(column(kTop), (Ids{"0", "0", "0", "0"}));
    expectUnchangedFlag();
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].message,
              "Com 3 itens selecionados, Topo chegaria a 1020 mm no último deles. Cada medida "
              "deve ficar entre 0 e 999 mm.");
}

TEST_F(EditorTest, BatchCommandsNeedTwoSelectedMarks) {
    include({0, 1, 2});
    editor->SelecionarMarcas({1});
    // The menu is never opened here, so aboutToShow is emitted directly; the enabled state of
    // MnAplicarLote is only checked after it.
    emit editor->PMParametros->aboutToShow();
    EXPECT_FALSE(editor->MnAplicarLote->isEnabled());
    editor->SelecionarMarcas({0, 1});
    emit editor->PMParametros->aboutToShow();
    EXPECT_TRUE(editor->MnAplicarLote->isEnabled());
}

// Rows 1 and 2 (IDs 10 and 11) move up together past 12, and the selection follows them to rows 0
// and 1. With 0, 3 and 4 selected, moving down shifts only row 0 (ID 10) below 11. Rows 3 and 4
// already touch the bottom and stay, giving 11, 10, 12, 13, 14.
TEST_F(EditorTest, MoveUpAndDownCarryBlocksOfSelectedRows) {
    include({0, 1, 2, 3, 4});
    const Ids start = column(kId);  // 12 10 11 13 14
    editor->SelecionarMarcas({1, 2});
    markSaved();
    editor->ActParamMoverCima->trigger();
    EXPECT_EQ(column(kId), (Ids{start[1], start[2], start[0], start[3], start[4]}));
    EXPECT_EQ(editor->MarcasSelecionadas(), (std::vector<int>{0, 1}));
    expectModified();
    EXPECT_FALSE(editor->ActParamMoverCima->isEnabled()) << "the block touches the top";
    EXPECT_TRUE(editor->ActParamMoverBaixo->isEnabled());

    editor->SelecionarMarcas({0, 3, 4});
    editor->ActParamMoverBaixo->trigger();
    EXPECT_EQ(column(kId), (Ids{start[2], start[1], start[0], start[3], start[4]}));
    EXPECT_EQ(editor->MarcasSelecionadas(), (std::vector<int>{1, 3, 4}));
}

// A template whose rows are out of catalogue order, with a row of a
// component the catalogue no longer has and a second row of one component.
void writeUnorderedTemplate(const std::filesystem::path& file) {
    // In each row, the value after the block number is the top shown in the list. For example, ID
    // 11's 1.125 reads back as "1,125".
    TTemplateArquivo modelo = print_test::templateHeader("Meu");
    modelo.Parametros = std::vector<TParametroArquivo>{
        {11, "02", "dz_gra_02", "Grupo Dezenas A", 3, 1.125L, 2, 2.5L, 4.5L},
        {99, "Antigo", "old", "Sumido", 1, 5, 6, 7, 8},
        {10, "01", "dz_gra_01", "Grupo Dezenas A", 3, 0.1L, 0.2L, 2.5L, 4.5L},
        {11, "02", "dz_gra_02", "Grupo Dezenas A", 3, 9, 9, 9, 9},
        {12, "Barra 1", "bar_1", "Marcas Fixas", 7, 50.75L, 1, 2, 5.25L}};
    testing_support::writeFile(file, EscreverTemplate(modelo));
}

// Rows known to the catalogue come first in catalogue order: 12, 10, then the first 11. The
// unknown ID 99 and the second 11 follow in file order, each carrying its own top value.
TEST_F(EditorTest, ReorderKeepsUnknownAndRepeatedRowsAtTheEnd) {
    writeUnorderedTemplate(folder.path() / "t.tivrm");
    ASSERT_TRUE(editor->CarregarTemplate((folder.path() / "t.tivrm").string()));
    markSaved();
    editor->ActParamReordenar->trigger();
    EXPECT_EQ(column(kId), (Ids{"12", "10", "11", "99", "11"}));
    EXPECT_EQ(column(kTop), (Ids{"50,75", "0,1", "1,125", "5", "9"}));
    EXPECT_EQ(column(kLabel)[3], "Antigo - [Sumido]");
    EXPECT_EQ(editor->LblTotalParametros->text(), "Total de Parâmetros: 5");
    expectModified();
}

// Without reordering, row 0 is ID 11 and row 1 is the unknown ID 99. The stale label on row 0 is
// replaced by the catalogue's name, and row 1 gets the not-found text.
TEST_F(EditorTest, RenameTakesTheCataloguesNamesOrSaysTheComponentIsGone) {
    writeUnorderedTemplate(folder.path() / "t.tivrm");
    ASSERT_TRUE(editor->CarregarTemplate((folder.path() / "t.tivrm").string()));
    modelo().Parametros()[0].Rotulo = "nome velho";
    editor->SelecionarMarcas({0, 1});
    markSaved();
    editor->ActParamAtualizarNomes->trigger();
    EXPECT_EQ(column(kLabel)[0], "02 - [Grupo Dezenas A]");
    EXPECT_EQ(column(kLabel)[1], "Componente não encontrado");
    expectModified();
}

// The footer's top spin box writes straight into the model as a long double and sets the modified
// flag.
TEST_F(EditorTest, FooterChangeMarksTheTemplateModified) {
    markSaved();
    editor->RzSpnEdtRpTopo->setValue(120.5);
    EXPECT_EQ(modelo().Rodape().Topo, 120.5L);
    expectModified();
}

// Include needs selected components. Insert also needs a selected mark. Edit needs exactly one
// mark. Move up is off when all five rows are selected, because the block touches the top.
// Clearing the mark selection disables delete.
TEST_F(EditorTest, EnableRulesFollowTheSelection) {
    EXPECT_FALSE(editor->ActCompIncluir->isEnabled());
    EXPECT_TRUE(editor->ActCompSelecionarTudo->isEnabled());
    editor->ActCompSelecionarTudo->trigger();
    EXPECT_TRUE(editor->ActCompIncluir->isEnabled());
    EXPECT_FALSE(editor->ActCompInserirItem->isEnabled()) << "no mark selected";
    editor->ActCompIncluir->trigger();
    EXPECT_EQ(column(kId).size(), 5U);
    EXPECT_FALSE(editor->ActParamEditar->isEnabled());
    editor->ActParamSelecionarTudo->trigger();
    EXPECT_TRUE(editor->ActParamDeletar->isEnabled());
    EXPECT_FALSE(editor->ActParamEditar->isEnabled()) << "edit takes exactly one mark";
    EXPECT_FALSE(editor->ActParamMoverCima->isEnabled());
    editor->ActParamDesmarcarTodos->trigger();
    EXPECT_FALSE(editor->ActParamDeletar->isEnabled());
}

}  // namespace
}  // namespace print
