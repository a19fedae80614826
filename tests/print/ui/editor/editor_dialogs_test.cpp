// The small dialogs of the template editor: the header dialog's checks in
// order with the focus on the failing field, its quota range, the increment
// dialog's checks, and the template list's groups and selection.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <filesystem>

#include "catalogue_fixture.h"
#include "editor_test_support.h"
#include "print/core/template_file.h"
#include "print/ui/editor/form_carregar.h"
#include "print/ui/editor/form_editar.h"
#include "print/ui/editor/form_incrementar.h"
#include "print/ui/editor/form_wizard_novo_projeto.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace print {
namespace {

using print_test::ScriptedDialogs;
using testing_support::ScriptedPresenter;

// Builds the small catalogue inside the folder and opens it. The database file lives there, so the
// caller must keep the folder alive while the helper is in use.
std::unique_ptr<TSQLiteHelper> smallCatalogue(const testing_support::TemporaryFolder& folder) {
    const auto database = folder.path() / "catalogo.db";
    print_test::createSmallCatalogue(database);
    return std::move(TSQLiteHelper::Create(database.string()).value());
}

struct WizardFields {
    const char* nome;
    const char* versao;
    // This is a position in the lottery list, not a lottery id.
    int loteria;  // list position, -1 for none
    double altura;
    double largura;
    int cotaInicial;
    int cotaFinal;
};

struct WizardCase {
    const char* name;
    WizardFields fields;
    // A null title means OK must accept with no warning.
    const char* title;  // of the warning; nullptr when OK closes the dialog
    const char* text;
    const char* focus;
};

class WizardChecks : public testing::TestWithParam<WizardCase> {};

// A failing check shows one warning, rejects the dialog and moves focus to the field that failed.
// The fields are not trimmed or changed by the check.
TEST_P(WizardChecks, FirstFailingCheckWarnsAndFocusesItsField) {
    const WizardCase& c = GetParam();
    testing_support::TemporaryFolder folder;
    ScriptedPresenter presenter;
    TFormWizardNovoProjeto wizard(smallCatalogue(folder), nullptr, presenter);
    wizard.RzEditNomeTemplate->setText(c.fields.nome);
    wizard.RzEditVersaoTemplate->setText(c.fields.versao);
    wizard.RzImgCbxLoteria->setCurrentIndex(c.fields.loteria);
    wizard.RzSpnEdtVolanteAltura->setValue(c.fields.altura);
    wizard.RzSpnEdtVolanteLargura->setValue(c.fields.largura);
    wizard.RzSpnEdtCotaInicial->setValue(c.fields.cotaInicial);
    wizard.RzSpnEdtCotaFim->setValue(c.fields.cotaFinal);
    // The Ok answers the warning. In the valid case it is left unused.
    presenter.answerNext(shared::DialogButton::Ok);
    const int result = ScriptedDialogs::pressOk(wizard);
    if (c.title == nullptr) {
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_TRUE(presenter.requests().empty());
        return;
    }
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(presenter.requests().size(), 1U);
    const shared::DialogRequest& warning = presenter.requests()[0];
    EXPECT_EQ(warning.caption, "Validação");
    EXPECT_EQ(warning.icon, shared::DialogIcon::Warning);
    EXPECT_EQ(warning.title, QString::fromUtf8(c.title));
    EXPECT_EQ(warning.message, QString::fromUtf8(c.text));
    ASSERT_NE(wizard.focusWidget(), nullptr);
    EXPECT_EQ(wizard.focusWidget()->objectName(), c.focus);
    EXPECT_EQ(wizard.RzEditNomeTemplate->text(), c.fields.nome) << "fields stay as typed";
}

// Spaces around the name are not an error, and equal quotas (5 and 5) are allowed.
constexpr WizardFields kValid{"  Meu  ", "1.0", 0, 190, 82, 5, 5};

// Each case fixes the failure of the one before and keeps the later fields invalid, so together
// they prove the order: name, version, lottery, height, width, quotas. A height of 0.4 already
// passes. Reversed quotas put focus on the final quota field.
INSTANTIATE_TEST_SUITE_P(
    InOrder, WizardChecks,
    testing::Values(WizardCase{"BlankName",
                               {"   ", "", -1, 0, 0, 6, 5},
                               "Template",
                               "O nome do template não pode ficar em branco.",
                               "RzEditNomeTemplate"},
                    WizardCase{"BlankVersion",
                               {"Meu", " ", -1, 0, 0, 6, 5},
                               "Versão",
                               "A versão do template não pode ficar em branco.",
                               "RzEditVersaoTemplate"},
                    WizardCase{"NoLottery",
                               {"Meu", "1", -1, 0, 0, 6, 5},
                               "Loteria",
                               "Por favor, selecione uma loteria.",
                               "RzImgCbxLoteria"},
                    WizardCase{"ZeroHeight",
                               {"Meu", "1", 0, 0, 0, 6, 5},
                               "Altura do Volante",
                               "A altura do volante deve ser maior que zero.",
                               "RzSpnEdtVolanteAltura"},
                    WizardCase{"ZeroWidth",
                               {"Meu", "1", 0, 0.4, 0, 6, 5},
                               "Largura do Volante",
                               "A largura do volante deve ser maior que zero.",
                               "RzSpnEdtVolanteLargura"},
                    WizardCase{"QuotasReversed",
                               {"Meu", "1", 0, 0.4, 82, 6, 5},
                               "Cotas",
                               "A cota inicial não pode ser maior que a cota final.",
                               "RzSpnEdtCotaFim"},
                    WizardCase{"Valid", kValid, nullptr, nullptr, nullptr}),
    [](const testing::TestParamInfo<WizardCase>& info) { return info.param.name; });

// The small catalogue has three lotteries, and Timemania has id 6.
TEST(Wizard, AcceptedHeaderIsTrimmedAndCarriesTheChosenLottery) {
    testing_support::TemporaryFolder folder;
    ScriptedPresenter presenter;
    TFormWizardNovoProjeto wizard(smallCatalogue(folder), nullptr, presenter);
    ASSERT_EQ(wizard.RzImgCbxLoteria->count(), 3);
    EXPECT_EQ(wizard.RzImgCbxLoteria->currentIndex(), -1) << "no lottery chosen at first";
    wizard.RzEditNomeTemplate->setText("  Meu modelo ");
    wizard.RzEditVersaoTemplate->setText(" 2 ");
    wizard.RzImgCbxLoteria->setCurrentIndex(wizard.RzImgCbxLoteria->findText("Timemania"));
    wizard.RzSpnEdtVolanteAltura->setValue(0.4);
    // The spin box keeps two decimals, so 82.126 is shown and stored as 82.13.
    wizard.RzSpnEdtVolanteLargura->setValue(82.126);
    wizard.RzSpnEdtCotaInicial->setValue(5);
    wizard.RzSpnEdtCotaFim->setValue(5);
    ASSERT_EQ(ScriptedDialogs::pressOk(wizard), QDialog::Accepted);
    const TValoresTemplate& valores = wizard.ValoresTemplate;
    EXPECT_EQ(valores.Nome, "Meu modelo");
    EXPECT_EQ(valores.Versao, "2");
    EXPECT_EQ(valores.LoteriaId, 6);
    EXPECT_EQ(valores.LoteriaDescricao, "Timemania");
    // The decimals shown, not the nearest binary fractions, so the file says 0.4.
    EXPECT_EQ(valores.Altura, 0.4L);
    EXPECT_EQ(valores.Largura, 82.13L) << "two decimals kept";
    EXPECT_EQ(valores.CotaInicial, 5);
    EXPECT_EQ(valores.CotaFinal, 5);
}

// With no catalogue the wizard shows nothing, and both quota boxes clamp to the range 1 to 100.
TEST(Wizard, QuotasStayWithinOneToAHundred) {
    ScriptedPresenter presenter;
    TFormWizardNovoProjeto wizard(nullptr, nullptr, presenter);
    EXPECT_TRUE(presenter.requests().empty()) << "no catalogue: its reason was shown before";
    for (QSpinBox* cota : {wizard.RzSpnEdtCotaInicial, wizard.RzSpnEdtCotaFim}) {
        cota->setValue(150);
        EXPECT_EQ(cota->value(), 100);
        cota->setValue(0);
        EXPECT_EQ(cota->value(), 1);
    }
}

// An empty lottery table gives an information message while the wizard is built. Preencher then
// finds no lottery with id 1, so the list stays unselected and OK stops at the lottery check.
TEST(Wizard, WithoutLotteriesEveryOkStopsAtTheLotteryCheck) {
    testing_support::TemporaryFolder folder;
    const auto database = folder.path() / "vazio.db";
    print_test::runSql(database, "CREATE TABLE loterias (id INTEGER PRIMARY KEY, descricao TEXT);");
    ScriptedPresenter presenter;
    presenter.answerNext(shared::DialogButton::Ok);
    TFormWizardNovoProjeto wizard(std::move(TSQLiteHelper::Create(database.string()).value()),
                                  nullptr, presenter);
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].caption, "Informação");
    EXPECT_EQ(presenter.requests()[0].title, "Loterias");
    EXPECT_EQ(presenter.requests()[0].message, "Nenhuma loteria encontrada.");
    wizard.Preencher({"Meu", "1", 1, "Mega-Sena", 190, 82, 1, 2});
    EXPECT_EQ(wizard.RzImgCbxLoteria->currentIndex(), -1);
    presenter.answerNext(shared::DialogButton::Ok);
    EXPECT_EQ(ScriptedDialogs::pressOk(wizard), QDialog::Rejected);
    EXPECT_EQ(presenter.requests().back().title, "Loteria");
}

// Preencher picks the list entry by lottery id: id 5 selects Quina.
TEST(Wizard, EditingHeaderChoosesTheTemplatesLottery) {
    testing_support::TemporaryFolder folder;
    ScriptedPresenter presenter;
    TFormWizardNovoProjeto wizard(smallCatalogue(folder), nullptr, presenter);
    wizard.Preencher({"Meu", "3", 5, "Quina", 190.5, 82.25, 2, 9});
    EXPECT_EQ(wizard.RzImgCbxLoteria->currentText(), "Quina");
    EXPECT_EQ(wizard.RzSpnEdtVolanteAltura->value(), 190.5);
    EXPECT_EQ(wizard.RzSpnEdtVolanteLargura->value(), 82.25);
    EXPECT_EQ(wizard.RzSpnEdtCotaFim->value(), 9);
}

struct IncrementCase {
    int marks;
    int item;
    double start;
    double step;
    const char* title;  // nullptr: accepted
    const char* text;   // of the warning, when it matters
};

// The checks run in this order: an item is chosen, the start is valid, the step is valid, then the
// range. The last mark gets start + (marks - 1) x step, and it must be from 0 to 999 mm. For
// example, 899 + 2 x 50 = 999 passes and 900 + 2 x 50 = 1000 fails. With 1000 marks, 1 + 999 x 1 =
// 1000 fails. With one mark the step adds nothing, so 999 passes. The messages show item 0 is Topo
// and item 3 is Largura.
TEST(IncrementDialog, ChecksInOrder) {
    const char* foraDoIntervalo = "Valor fora do intervalo";
    const IncrementCase cases[] = {
        {1, -1, 0, 0, "Selecione um item", nullptr},
        {1, 0, 0, 0, "Valor inicial inválido", nullptr},
        {1, 2, 10, 0, "Valor de incremento inválido", nullptr},
        {1, 3, 10, 2.5, nullptr, nullptr},
        // The last of the marks gets start + (marks - 1) x step.
        {3, 0, 899, 50, nullptr, nullptr},
        {3, 0, 900, 50, foraDoIntervalo,
         "Com 3 itens selecionados, Topo chegaria a 1000 mm no último deles. Cada medida deve "
         "ficar entre 0 e 999 mm."},
        {1000, 3, 1, 1, foraDoIntervalo,
         "Com 1000 itens selecionados, Largura chegaria a 1000 mm no último deles. Cada medida "
         "deve ficar entre 0 e 999 mm."},
        {1, 2, 999, 999, nullptr, nullptr},
    };
    for (const IncrementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marks << " marks, item " << c.item << " from "
                                        << c.start << " by " << c.step);
        ScriptedPresenter presenter;
        presenter.answerNext(shared::DialogButton::Ok);
        TFormIncrementar dialog(nullptr, presenter);
        // No item is selected when the dialog opens.
        EXPECT_EQ(dialog.ItemIndex(), -1);
        dialog.DefinirQuantidadeMarcas(c.marks);
        dialog.SetItemIndex(c.item);
        dialog.RzSpnEdtIniciar->setValue(c.start);
        dialog.RzSpnEdtInc->setValue(c.step);
        const int result = ScriptedDialogs::pressOk(dialog);
        if (c.title == nullptr) {
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_TRUE(presenter.requests().empty());
            continue;
        }
        EXPECT_EQ(result, QDialog::Rejected);
        ASSERT_EQ(presenter.requests().size(), 1U);
        EXPECT_EQ(presenter.requests()[0].caption, "Atenção");
        EXPECT_EQ(presenter.requests()[0].title, QString::fromUtf8(c.title));
        if (c.text != nullptr) {
            EXPECT_EQ(presenter.requests()[0].message, QString::fromUtf8(c.text));
        }
        // A rejected dialog keeps the typed values, so the user can correct them.
        EXPECT_EQ(dialog.RzSpnEdtIniciar->value(), c.start) << "the fields keep what was typed";
    }
}

TEST(MarkDialog, FieldsHoldTwoDecimalsAndTheLabelShowsTheMark) {
    TFormEditar dialog;
    // The lines below show the order of the values: Topo, Esquerda, Altura, Largura, then the
    // label. The fields keep two decimals, so 12.347 comes back as 12.35.
    dialog.SetLote({12.347L, 3, 2.5L, 4.5L, "01 - [Grupo Dezenas A]"});
    EXPECT_EQ(dialog.LblComponente->text(), "01 - [Grupo Dezenas A]");
    const TLoteItemInfo lote = dialog.GetLote();
    EXPECT_DOUBLE_EQ(static_cast<double>(lote.Topo), 12.35);
    EXPECT_DOUBLE_EQ(static_cast<double>(lote.Esquerda), 3);
    EXPECT_DOUBLE_EQ(static_cast<double>(lote.Altura), 2.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(lote.Largura), 4.5);
}

// Writes a template file that has only a header for the given name and lottery.
void writeTemplate(const std::filesystem::path& file, const char* nome, const char* loteria) {
    testing_support::writeFile(file, EscreverTemplate(print_test::templateHeader(nome, loteria)));
}

// d.tivrm is not JSON, so it is left out of the count of 3. Files are grouped under their lottery.
// OK with nothing selected warns and rejects; selecting a file entry accepts and returns that
// file's full path.
TEST(TemplateList, GroupsByLotteryCountsReadableFilesAndNeedsASelection) {
    testing_support::TemporaryFolder folder;
    writeTemplate(folder.path() / "a.tivrm", "Primeiro", "Mega-Sena");
    writeTemplate(folder.path() / "b.tivrm", "Segundo", "Quina");
    writeTemplate(folder.path() / "c.tivrm", "Terceiro", "Mega-Sena");
    testing_support::writeFile(folder.path() / "d.tivrm", "isto não é JSON");
    ScriptedPresenter presenter;
    TFormCarregar list(folder.path().string(), nullptr, presenter);
    EXPECT_EQ(list.LblTotalTemplates->text(), "Total de Templates: 3");
    ASSERT_EQ(list.RzLvTemplates->topLevelItemCount(), 2);
    QTreeWidgetItem* mega = list.RzLvTemplates->topLevelItem(0);
    EXPECT_EQ(mega->text(0), "Mega-Sena");
    ASSERT_EQ(mega->childCount(), 2);
    EXPECT_EQ(mega->child(1)->text(0), "Terceiro (1)");
    EXPECT_EQ(list.RzLvTemplates->topLevelItem(1)->text(0), "Quina");

    presenter.answerNext(shared::DialogButton::Ok);
    EXPECT_EQ(ScriptedDialogs::pressOk(list), QDialog::Rejected);
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].title, "Seleção");
    EXPECT_EQ(presenter.requests()[0].message, "Selecione um template para carregar.");

    mega->child(1)->setSelected(true);
    EXPECT_EQ(ScriptedDialogs::pressOk(list), QDialog::Accepted);
    EXPECT_EQ(list.ArquivoSelecionado(), (folder.path() / "c.tivrm").string());
}

// A missing folder gives one error naming the full path, and the total shown is 0.
TEST(TemplateList, MissingFolderIsReportedAndTheListIsEmpty) {
    testing_support::TemporaryFolder folder;
    ScriptedPresenter presenter;
    presenter.answerNext(shared::DialogButton::Ok);
    const std::string missing = (folder.path() / "templates").string();
    TFormCarregar list(missing, nullptr, presenter);
    ASSERT_EQ(presenter.requests().size(), 1U);
    EXPECT_EQ(presenter.requests()[0].icon, shared::DialogIcon::Error);
    EXPECT_EQ(presenter.requests()[0].message.toStdString(),
              "A pasta de templates não foi encontrada: " + missing);
    EXPECT_EQ(list.LblTotalTemplates->text(), "Total de Templates: 0");
}

}  // namespace
}  // namespace print
