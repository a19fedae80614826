// The template model against a small catalogue: listing components, saving,
// loading, dropping unknown marks, the modified flag and the calls it makes
// on the main window.

#include "print/core/template_model.h"

#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"

namespace print {
namespace {

// Stands in for the main window. Only MarcarAbaModificada records its arguments, as (Salvo,
// NomeArquivo) pairs in call order; the other overrides do nothing.
class RecordingMainForm final : public IMainForm {
public:
    void AtualizarTituloAba(QWidget*, const std::string&, const std::string&, const std::string&,
                            bool, const std::string&) override {}
    std::string MarcarAbaModificada(bool Salvo, const std::string& NomeArquivo) override {
        calls.push_back({Salvo, NomeArquivo});
        return {};
    }
    TWaitMessageOptions ObterOpcoesEspera() override { return {}; }

    std::vector<std::pair<bool, std::string>> calls;
};

// Each test gets a fresh temporary folder holding a small catalogue database, which SetUp creates
// before any model opens it.
class TemplateModelTest : public ::testing::Test {
protected:
    void SetUp() override { print_test::createSmallCatalogue(database()); }

    std::filesystem::path database() const { return folder.path() / "vrm_print.db"; }
    std::string file(const char* name) const { return (folder.path() / name).string(); }

    // The connection is moved into the model. The main form and the notice handler are set before
    // ListarComponentes, so a notice raised by the listing itself is recorded. Lottery 1 has three
    // components in the catalogue; lottery 5 has none.
    std::unique_ptr<TemplateModel> openModel(int lottery = 1) {
        auto connection = TSQLiteHelper::Create(database().string());
        EXPECT_TRUE(connection.ok());
        // The "," matches the comma that row measures use, as in "5,25" and "12,35".
        auto model = std::make_unique<TemplateModel>(std::move(connection).value(), ",");
        model->FormPrincipal = &mainForm;
        model->OnAviso = [this](const TAvisoTemplate& aviso) { notices.push_back(aviso); };
        model->LoteriaID = lottery;
        model->ListarComponentes();
        return model;
    }

    // A Mega-Sena template with all three components placed.
    std::unique_ptr<TemplateModel> filledModel() {
        auto model = openModel();
        // The header holds the name, the version, lottery 1 with its description, a slip of 187 by
        // 82, and quotas 1 to 10.
        model->ValoresTemplate = {"Meu Modelo", "1.0", 1, "Mega-Sena", 187, 82, 1, 10};
        // One parameter row per catalogue component, in catalogue order, so rows 0, 1 and 2 match
        // FComponentes.
        for (const TComponenteItem& component : model->FComponentes())
            model->Parametros().push_back(model->LinhaDoComponente(component));
        // Row measures are text with the comma separator; row 1 gets values that must come back
        // exactly as written.
        model->Parametros()[1].Topo = "12";
        model->Parametros()[1].Esquerda = "12,35";
        model->Parametros()[1].Altura = "3,3";
        // DefinirRodape also rounds and clamps the footer and marks the template modified, as the
        // last test shows.
        model->DefinirRodape({170, 5, 72, 12.5L});
        return model;
    }

    print_test::TemporaryFolder folder;
    RecordingMainForm mainForm;
    std::vector<TAvisoTemplate> notices;
};

TEST_F(TemplateModelTest, ListarComponentesFillsComponentsGroupsAndCount) {
    auto model = openModel();
    // The first component holds its catalogue values as stored, and GruposComponentes lists each
    // group once for the three components.
    ASSERT_EQ(model->FComponentes().size(), 3U);
    const TComponenteItem& first = model->FComponentes()[0];
    EXPECT_EQ(first, (TComponenteItem{12, 4, "bar_1", "Barra 1", 2, 5.25L, "Marcas Fixas", 7}));
    EXPECT_EQ(model->GruposComponentes(),
              (std::vector<std::string>{"Marcas Fixas", "Grupo Dezenas A"}));
    EXPECT_EQ(model->RotuloTotalComponentes(), "Total de Componentes: 3");
    EXPECT_TRUE(notices.empty());
}

TEST_F(TemplateModelTest, EmptyComponentListIsAnnounced) {
    // Lottery 5 has no components, so the count label reads 0 and one information notice is sent.
    auto model = openModel(5);
    EXPECT_TRUE(model->FComponentes().empty());
    EXPECT_EQ(model->RotuloTotalComponentes(), "Total de Componentes: 0");
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].Legenda, "Informação");
    EXPECT_EQ(notices[0].Titulo, "Componentes");
    EXPECT_EQ(notices[0].Texto, "Nenhum componente encontrado para esta loteria.");

    // A model with no connection also announces an empty list rather than staying silent.
    TemplateModel withoutConnection(nullptr, ",");
    withoutConnection.OnAviso = [this](const TAvisoTemplate& aviso) { notices.push_back(aviso); };
    withoutConnection.ListarComponentes();
    EXPECT_EQ(notices.size(), 2U);
}

TEST_F(TemplateModelTest, RowFromCatalogueStartsAtZeroWithTheDefaultSize) {
    auto model = openModel();
    // A catalogue component becomes a row whose label is "descricao - [grupo]" and whose top and
    // left are "0". Its height and width come from the component with the comma separator, so 2
    // and 5.25 give "2" and "5,25".
    const TLinhaParametro row = model->LinhaDoComponente(model->FComponentes()[0]);
    EXPECT_EQ(row, (TLinhaParametro{"12", "Barra 1 - [Marcas Fixas]", 7, "0", "0", "2", "5,25"}));
}

TEST_F(TemplateModelTest, SaveAndLoadRoundTrip) {
    auto saved = filledModel();
    // A successful save sends no notice.
    ASSERT_TRUE(saved->SalvarTemplate(file("t.tivrm"))) << saved->UltimoErro();
    EXPECT_TRUE(notices.empty());

    auto loaded = openModel();
    // The calls made while opening the model are cleared, so only the load's calls remain.
    mainForm.calls.clear();
    ASSERT_TRUE(loaded->CarregarTemplate(file("t.tivrm"))) << loaded->UltimoErro();
    // Quotas are not taken from the file, so the expected header has them at 0.
    TValoresTemplate expectedHeader = saved->ValoresTemplate;
    expectedHeader.CotaInicial = 0;  // the open command sets the quota range itself
    expectedHeader.CotaFinal = 0;
    EXPECT_EQ(loaded->ValoresTemplate, expectedHeader);
    EXPECT_EQ(loaded->Rodape(), saved->Rodape());
    EXPECT_EQ(loaded->Parametros(), saved->Parametros());
    EXPECT_EQ(loaded->Parametros()[1].Esquerda, "12,35");
    EXPECT_EQ(loaded->RotuloTotalParametros(), "Total de Parâmetros: 3");
    // A successful load marks the tab as saved, with an empty file name.
    EXPECT_EQ(mainForm.calls.back(), (std::pair<bool, std::string>{true, ""}));

    // With the quotas restored, saving the loaded model must give the same bytes as the first
    // save, so nothing is lost or reformatted in between.
    loaded->ValoresTemplate.CotaInicial = 1;
    loaded->ValoresTemplate.CotaFinal = 10;
    ASSERT_TRUE(loaded->SalvarTemplate(file("again.tivrm")));
    EXPECT_EQ(platform::readSmallFile(file("again.tivrm"), 1 << 20).value(),
              platform::readSmallFile(file("t.tivrm"), 1 << 20).value());
    const std::string bytes = platform::readSmallFile(file("t.tivrm"), 1 << 20).value();
    // The comma texts "12,35" and "3,3" are saved as JSON numbers with a point, and the integral
    // "12" is saved as 12.0.
    EXPECT_NE(bytes.find(R"("topo":12.0,"esquerda":12.35,"altura":3.3,"largura":4.5)"),
              std::string::npos)
        << bytes;
}

TEST_F(TemplateModelTest, LabelsAreRebuiltFromTheCatalogueWhenSaving) {
    auto model = filledModel();
    // A label edited in the row is ignored on save: the file takes the label from the catalogue,
    // as the load shows.
    model->Parametros()[0].Rotulo = "rótulo antigo";
    ASSERT_TRUE(model->SalvarTemplate(file("t.tivrm")));
    auto loaded = openModel();
    ASSERT_TRUE(loaded->CarregarTemplate(file("t.tivrm")));
    EXPECT_EQ(loaded->Parametros()[0].Rotulo, "Barra 1 - [Marcas Fixas]");
}

TEST_F(TemplateModelTest, UnparsableMeasureIsSavedAsZero) {
    auto model = filledModel();
    // Text that does not parse with the comma separator is saved as 0 instead of refusing the
    // save, so both "doze" and "1.5" become 0.
    model->Parametros()[0].Topo = "doze";
    model->Parametros()[0].Esquerda = "1.5";  // a point is not the separator here
    ASSERT_TRUE(model->SalvarTemplate(file("t.tivrm")));
    auto read = LerArquivoTemplate(file("t.tivrm"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().Parametros->at(0).Topo, 0.0L);
    EXPECT_EQ(read.value().Parametros->at(0).Esquerda, 0.0L);
}

TEST_F(TemplateModelTest, UnknownComponentsAreKeptOnLoadReportedOnSaveAndSynchronised) {
    auto model = filledModel();
    ASSERT_TRUE(model->SalvarTemplate(file("t.tivrm")));
    // Deleting component 11 after saving leaves the file naming a component the catalogue no
    // longer holds.
    print_test::runSql(database(), "DELETE FROM parametros_itens WHERE id_item = 11");

    auto loaded = openModel();
    ASSERT_TRUE(loaded->CarregarTemplate(file("t.tivrm")));
    ASSERT_EQ(loaded->Parametros().size(), 3U);
    // On load that row is kept with the label stored in the file, since the catalogue can no
    // longer rebuild it.
    EXPECT_EQ(loaded->Parametros()[2].Rotulo, "02 - [Grupo Dezenas A]") << "stored label kept";

    // Saving drops that row and warns once with the count of dropped rows; the file then holds two
    // marks while the model still holds three rows.
    ASSERT_TRUE(loaded->SalvarTemplate(file("saved.tivrm")));
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].Tipo, TTipoAviso::Aviso);
    EXPECT_EQ(notices[0].Texto,
              "1 parâmetro(s) não foram salvos pois não existem mais nos componentes da loteria.");
    EXPECT_EQ(LerArquivoTemplate(file("saved.tivrm")).value().Parametros->size(), 2U);

    // SincronizarComponentes removes the rows that have no catalogue component and returns how
    // many it removed; a second call finds none.
    EXPECT_EQ(loaded->SincronizarComponentes(), 1);
    EXPECT_EQ(loaded->Parametros().size(), 2U);
    EXPECT_EQ(loaded->RotuloTotalParametros(), "Total de Parâmetros: 2");
    EXPECT_EQ(loaded->SincronizarComponentes(), 0);
}

TEST_F(TemplateModelTest, SavingWithoutCatalogueConnectionIsRefused) {
    // Without a catalogue connection the save is refused before any file is written, and the error
    // notice repeats UltimoErro.
    TemplateModel model(nullptr, ",");
    model.OnAviso = [this](const TAvisoTemplate& aviso) { notices.push_back(aviso); };
    model.Parametros().push_back({"10", "01 - [Grupo Dezenas A]", 3, "1", "1", "1", "1"});
    EXPECT_FALSE(model.SalvarTemplate(file("t.tivrm")));
    EXPECT_FALSE(std::filesystem::exists(file("t.tivrm")));
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].Tipo, TTipoAviso::Erro);
    EXPECT_EQ(notices[0].Texto, model.UltimoErro());
    EXPECT_NE(model.UltimoErro().find("não foi salvo"), std::string::npos);
}

// A header that was never filled (or names no lottery of the catalogue)
// would give a file that no load accepts: the save is refused instead.
TEST_F(TemplateModelTest, SavingWithoutAValidLotteryIsRefused) {
    // Lottery ids outside 1 to 9, including -1 and 0, are refused with the id quoted in the
    // message.
    for (const int lottery : {-1, 0, 10}) {
        SCOPED_TRACE(lottery);
        auto model = filledModel();
        model->ValoresTemplate.LoteriaId = lottery;
        // Cleared on each round so the count covers only this save's notice.
        notices.clear();
        EXPECT_FALSE(model->SalvarTemplate(file("t.tivrm")));
        EXPECT_FALSE(std::filesystem::exists(file("t.tivrm")));
        ASSERT_EQ(notices.size(), 1U);
        EXPECT_EQ(notices[0].Tipo, TTipoAviso::Erro);
        EXPECT_EQ(notices[0].Titulo, "Salvar Template");
        EXPECT_EQ(notices[0].Texto, model->UltimoErro());
        EXPECT_NE(model->UltimoErro().find("(id_loteria " + std::to_string(lottery) + ")"),
                  std::string::npos);
    }
    // Both ends of the range save and read back unchanged.
    for (const int lottery : {1, 9}) {
        auto model = filledModel();
        model->ValoresTemplate.LoteriaId = lottery;
        ASSERT_TRUE(model->SalvarTemplate(file("t.tivrm"))) << model->UltimoErro();
        EXPECT_EQ(LerArquivoTemplate(file("t.tivrm")).value().LoteriaId, lottery);
    }
}

TEST_F(TemplateModelTest, FailedWriteLeavesNoFileBehind) {
    auto model = filledModel();
    // A missing parent folder fails the save and sets an error.
    EXPECT_FALSE(model->SalvarTemplate(file("nao_existe/t.tivrm")));
    EXPECT_NE(model->UltimoErro(), "");
    // A target that cannot be replaced (a folder) keeps its place, and the
    // temporary file is gone.
    std::filesystem::create_directory(file("ocupado.tivrm"));
    // A folder in the target's place cannot be replaced, so it stays a folder.
    EXPECT_FALSE(model->SalvarTemplate(file("ocupado.tivrm")));
    EXPECT_TRUE(std::filesystem::is_directory(file("ocupado.tivrm")));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    // Only the catalogue and that folder remain, so the failed saves left no temporary file
    // behind.
    EXPECT_EQ(entries, 2) << "only the catalogue and the folder";
}

TEST_F(TemplateModelTest, SaveReplacesALinkedFileAndRefusesAReadOnlyOne) {
    auto model = filledModel();
    ASSERT_TRUE(platform::writeFileAtomically(file("real.tivrm"), "antigo").ok());
    // A relative symlink, resolved against the folder that holds it.
    std::filesystem::create_symlink("real.tivrm", file("link.tivrm"));
    // Saving through the link writes the file it points to and keeps the link a link.
    ASSERT_TRUE(model->SalvarTemplate(file("link.tivrm"))) << model->UltimoErro();
    EXPECT_TRUE(std::filesystem::is_symlink(file("link.tivrm")));
    EXPECT_EQ(LerArquivoTemplate(file("real.tivrm")).value().Nome, "Meu Modelo");

    // Mode 0444 makes the target read-only. The save fails with the write-error prefix and the old
    // contents stay.
    ASSERT_TRUE(platform::writeFileAtomically(file("ro.tivrm"), "manter", 0444).ok());
    EXPECT_FALSE(model->SalvarTemplate(file("ro.tivrm")));
    EXPECT_EQ(model->UltimoErro().rfind("Não foi possível gravar o template: ", 0), 0U)
        << model->UltimoErro();
    EXPECT_EQ(platform::readSmallFile(file("ro.tivrm"), 1 << 20).value(), "manter");
}

TEST_F(TemplateModelTest, FailedLoadLeavesTheOpenTemplateUnchanged) {
    auto model = filledModel();
    const TValoresTemplate header = model->ValoresTemplate;
    const std::vector<TLinhaParametro> rows = model->Parametros();
    const TRodapeJogo footer = model->Rodape();
    const std::string markObject =
        R"({"id":10,"descricao":"01","grupo":"g","imagem_index":0,"topo":1,"esquerda":2,"altura":3,"largura":4})";
    // Each bad file fails at a different point: a mark that is not an object, lottery 12, a
    // measure out of range after a valid footer, a missing versao, and text that is not JSON. In
    // every case the header, rows and footer keep their values and the main form gets no call, so
    // nothing read before the failure is applied.
    const std::string bad[] = {
        // the third mark is a number: nothing of the file is taken
        R"({"template":{"nome":"x","versao":"y","id_loteria":1,"loteria":"z","rodape":{"altura":1,"largura":1,"topo":1,"esquerda":1},"parametros":[)" +
            markObject + "," + markObject + ",5]}}",
        R"({"template":{"nome":"x","versao":"y","id_loteria":12,"loteria":"z"}})",
        // a mark far off any paper: the footer read before it is not taken either
        R"({"template":{"nome":"x","versao":"y","id_loteria":1,"loteria":"z","rodape":{"altura":1,"largura":1,"topo":1,"esquerda":1},"parametros":[{"id":10,"descricao":"01","grupo":"g","imagem_index":0,"topo":1e300,"esquerda":2,"altura":3,"largura":4}]}})",
        R"({"template":{"nome":"x","id_loteria":1,"loteria":"z"}})", "not json"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(platform::writeFileAtomically(file("bad.tivrm"), text).ok());
        mainForm.calls.clear();
        EXPECT_FALSE(model->CarregarTemplate(file("bad.tivrm")));
        EXPECT_NE(model->UltimoErro(), "");
        EXPECT_EQ(model->ValoresTemplate, header);
        EXPECT_EQ(model->Parametros(), rows);
        EXPECT_EQ(model->Rodape(), footer);
        EXPECT_TRUE(mainForm.calls.empty());
    }
    // A file that does not exist also fails the load.
    EXPECT_FALSE(model->CarregarTemplate(file("missing.tivrm")));
}

TEST_F(TemplateModelTest, LoadedFileWithoutByteOrderMarkLoadsTheSame) {
    auto model = filledModel();
    ASSERT_TRUE(model->SalvarTemplate(file("t.tivrm")));
    const std::string bytes = platform::readSmallFile(file("t.tivrm"), 1 << 20).value();
    // A saved file starts with the byte-order mark; the copy without it must load to the same rows
    // and header.
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_TRUE(platform::writeFileAtomically(file("nobom.tivrm"), bytes.substr(3)).ok());
    auto withMark = openModel();
    auto withoutMark = openModel();
    ASSERT_TRUE(withMark->CarregarTemplate(file("t.tivrm")));
    ASSERT_TRUE(withoutMark->CarregarTemplate(file("nobom.tivrm")));
    EXPECT_EQ(withMark->Parametros(), withoutMark->Parametros());
    EXPECT_EQ(withMark->ValoresTemplate, withoutMark->ValoresTemplate);
}

TEST_F(TemplateModelTest, SetModificadoFiresEveryTimeAndMarksTheTabOnlyWhenTrue) {
    auto model = openModel();
    std::vector<bool> fired;
    // The wrapper keeps the model's own handler in the chain, so whatever that handler does on the
    // main form still happens.
    const auto ownHandler = model->OnModificadoChange;
    model->OnModificadoChange = [&](TemplateModel& sender, bool value) {
        fired.push_back(value);
        ownHandler(sender, value);
    };
    model->SetModificado(true);
    model->SetModificado(true);
    model->SetModificado(false);
    // The handler fires on every call, even when the value repeats.
    EXPECT_EQ(fired, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(model->Modificado());
    const std::vector<std::pair<bool, std::string>> expected = {{false, ""}, {false, ""}};
    // The two true calls give two tab calls with Salvo false; setting false gives none.
    EXPECT_EQ(mainForm.calls, expected);
}

TEST_F(TemplateModelTest, FooterValuesAreRoundedClampedAndMarkTheTemplate) {
    auto model = openModel();
    EXPECT_FALSE(model->Modificado());
    // 12.345678 is rounded to two decimals, giving 12.35; -3 is raised to 0, 1500 is cut to 999,
    // and 7 is kept.
    model->DefinirRodape({12.345678L, -3, 1500, 7});
    EXPECT_EQ(model->Rodape(), (TRodapeJogo{12.35L, 0, 999, 7}));
    EXPECT_TRUE(model->Modificado());
    model->SetModificado(false);
    // Setting the same footer again does not mark the template modified.
    model->DefinirRodape(model->Rodape());
    EXPECT_FALSE(model->Modificado()) << "an unchanged value is no change";
}

}  // namespace
}  // namespace print
