// The catalogue connection, its result map, the system's queries and the
// routines built on them (lottery rules, lottery keys, folders).

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "catalogue_fixture.h"
#include "print/core/catalogue_queries.h"
#include "print/core/sqlite_helper.h"
#include "print/core/vrm_functions.h"

namespace print {
namespace {

using print_test::TemporaryFolder;

// Builds the small fixture catalogue in a temporary folder and opens it. SetUp asserts that the
// open succeeded, so helper is set in every test body.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        print_test::createSmallCatalogue(database());
        auto opened = TSQLiteHelper::Create(database().string());
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        helper = std::move(opened).value();
    }
    std::filesystem::path database() const { return folder.path() / "vrm_print.db"; }

    TemporaryFolder folder;
    std::unique_ptr<TSQLiteHelper> helper;
};

// The folder "db" does not exist, so Create fails before opening anything and names the full path
// in its message.
TEST(SQLiteHelperOpen, MissingFileNamesThePath) {
    TemporaryFolder folder;
    const std::string path = (folder.path() / "db" / "vrm_print.db").string();
    auto opened = TSQLiteHelper::Create(path);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().message, "Arquivo de banco de dados não encontrado: " + path);
}

TEST(SQLiteHelperOpen, FileThatIsNoDatabaseFailsOnFirstQuery) {
    TemporaryFolder folder;
    const auto path = folder.path() / "garbage.db";
    print_test::runSql(folder.path() / "other.db", "CREATE TABLE t (x)");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("this is not a database file, not at all, really not one", file);
        std::fclose(file);
    }
    auto opened = TSQLiteHelper::Create(path.string());
    ASSERT_TRUE(opened.ok());  // SQLite opens lazily
    // The damaged file shows only once a query runs: the result has no rows and LastError holds a
    // message.
    EXPECT_TRUE(opened.value()->ExecuteSelect("SELECT id FROM loterias").empty());
    EXPECT_NE(opened.value()->LastError(), "");
}

TEST_F(CatalogueTest, ResultMapHoldsEachCellByItsType) {
    // Two rows with one column of each kind: integer, real, text, NULL and BLOB. Each cell is
    // stored under "<column>_<row>", e.g. "i_0" for the first row's integer.
    const TResultadoConsulta result = helper->ExecuteSelect(
        "SELECT 42 AS i, 2.5 AS f, 'Sorte ç' AS t, NULL AS n, x'00ff' AS b "
        "UNION ALL SELECT 7, 0.1, 'b', NULL, NULL");
    EXPECT_EQ(result.at("i_0"), TValorCelula(std::int64_t{42}));
    EXPECT_EQ(result.at("f_0"), TValorCelula(2.5));
    EXPECT_EQ(result.at("t_0"), TValorCelula(std::string("Sorte ç")));
    EXPECT_EQ(result.at("n_0"), TValorCelula(std::monostate{}));
    EXPECT_EQ(result.count("b_0"), 0U) << "a BLOB cell leaves no entry";
    EXPECT_EQ(result.at("b_1"), TValorCelula(std::monostate{}));
    EXPECT_EQ(result.count("i_2"), 0U);
    // Nine entries: four from row 0, because its BLOB cell is dropped, and all five from row 1,
    // where a NULL in the BLOB column is kept as an entry.
    EXPECT_EQ(result.size(), 9U);
    // LerTexto turns a real into text, so 0.1 reads back as "0.1".
    EXPECT_EQ(LerTexto(result, "f_1"), "0.1");
    EXPECT_EQ(LerInteiro(result, "b_0", -1), -1) << "a BLOB reads as the column's default";
    EXPECT_EQ(LerInteiro(result, "n_0", -1), -1);
    // A text cell does not read as an integer; the default 0 comes back.
    EXPECT_EQ(LerInteiro(result, "t_0", 0), 0);
    EXPECT_EQ(LerDecimal(result, "f_0"), 2.5L);
    // LerDecimal also reads integer cells, widening 42 to 42.0.
    EXPECT_EQ(LerDecimal(result, "i_0"), 42.0L);
    EXPECT_EQ(LerTexto(result, "n_0"), "");
}

TEST_F(CatalogueTest, PrepareFailureRecordsTheMessageAndGivesNoRows) {
    // A statement that cannot be prepared gives an empty map, and LastError names the table that
    // is missing.
    EXPECT_TRUE(helper->ExecuteSelect("SELECT nada FROM tabela_que_nao_existe").empty());
    EXPECT_NE(helper->LastError().find("tabela_que_nao_existe"), std::string::npos);
}

TEST_F(CatalogueTest, StepFailureKeepsTheRowsReadAndRecordsTheError) {
    print_test::runSql(database(),
                     "CREATE TABLE t (id INTEGER); INSERT INTO t VALUES (1), (2), (3);");
    // For id 2 the json() call fails on '{', so stepping stops there. The row already read (id 1,
    // key "id_0") is kept, and nothing from the failing row on is stored.
    const TResultadoConsulta result = helper->ExecuteSelect(
        "SELECT id, json(CASE WHEN id = 2 THEN '{' ELSE '1' END) AS v FROM t");
    EXPECT_EQ(LerInteiro(result, "id_0", -1), 1);
    EXPECT_EQ(result.count("id_1"), 0U);
    // The reason in the user's words, with the file and the statement.
    EXPECT_EQ(helper->LastError(),
              database().string() +
                  ": o comando não pôde ser executado (comando: SELECT id, json(CASE WHEN id = 2 "
                  "THEN '{' ELSE '1' END) AS v FROM t)");
}

TEST_F(CatalogueTest, TwoColumnsOfOneNameAreRefused) {
    // Both columns would be stored under the same keys ("id_0" and so on), so the helper throws
    // instead of returning a map.
    EXPECT_THROW(helper->ExecuteSelect("SELECT 1 AS id, 2 AS id"), std::runtime_error);
}

TEST_F(CatalogueTest, ExecuteNonQueryCountsChangesAndReportsErrors) {
    // changed starts at -1, so the checks show that ExecuteNonQuery overwrites it.
    int changed = -1;
    EXPECT_TRUE(
        helper->ExecuteNonQuery("UPDATE itens SET altura_mm = 3 WHERE id_bloco = 1", changed));
    // Two items of the fixture have id_bloco 1.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(helper->RowsAffected(), 2);
    EXPECT_FALSE(helper->ExecuteNonQuery("UPDATE nada SET x = 1", changed));
    // On failure, changed is set to 0, while RowsAffected still reports the last successful count,
    // 2.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(helper->RowsAffected(), 2);
    EXPECT_NE(helper->LastError().find("nada"), std::string::npos);
}

TEST_F(CatalogueTest, ComponentsQueryListsTheLotterysItemsInSlotOrder) {
    const TResultadoConsulta result = helper->ExecuteSelect(ConsultaComponentes(1));
    std::vector<std::string> tags;
    // Rows are counted by probing "id_<row>" until a row has no id entry.
    for (int row = 0; result.count(ChaveCelula("id", row)) != 0; ++row)
        tags.push_back(LerTexto(result, ChaveCelula("tag", row)));
    EXPECT_EQ(tags, (std::vector<std::string>{"bar_1", "dz_gra_01", "dz_gra_02"}));
    EXPECT_EQ(LerInteiro(result, "id_bloco_1", 0), 1);
    EXPECT_EQ(LerTexto(result, "grupo_1"), "Grupo Dezenas A");
    EXPECT_EQ(LerInteiro(result, "imagem_index_0", 0), 7);
    EXPECT_EQ(LerDecimal(result, "largura_mm_0"), 5.25L);
    EXPECT_EQ(LerTexto(result, "descricao_2"), "02");
    // Lottery 5 has no components in the fixture, so the result map is empty.
    EXPECT_TRUE(helper->ExecuteSelect(ConsultaComponentes(5)).empty());
}

TEST_F(CatalogueTest, LotteriesAndClubsQueries) {
    const TResultadoConsulta lotteries = helper->ExecuteSelect(kConsultaLoterias);
    EXPECT_EQ(LerTexto(lotteries, "descricao_2"), "Timemania");
    // The fixture holds three lotteries, at row indexes 0 to 2.
    EXPECT_EQ(lotteries.count("id_3"), 0U);
    const TResultadoConsulta clubs = helper->ExecuteSelect(kConsultaTimes);
    EXPECT_EQ(LerTexto(clubs, "time_1"), "São Paulo/SP");
    EXPECT_EQ(LerTexto(clubs, "tag_1"), "time_02");
    const TResultadoConsulta rules = helper->ExecuteSelect(ConsultaInfoLoteria(6));
    // parametros_iniciais comes back as raw JSON text: an array of groups of number strings.
    EXPECT_EQ(LerTexto(rules, "parametros_iniciais_0"), R"([["1"],["11"]])");
}

TEST_F(CatalogueTest, NullDescriptionReadsEmptyAndNullIdReadsMinusOne) {
    // A lottery row made of NULLs; the query also selects a NULL id of its own.
    print_test::runSql(database(), "INSERT INTO loterias VALUES (NULL, NULL, NULL, NULL)");
    const TResultadoConsulta result =
        helper->ExecuteSelect("SELECT NULL AS id, descricao FROM loterias WHERE descricao IS NULL");
    // A NULL id reads as the given default -1, and a NULL description reads as empty text.
    EXPECT_EQ(LerInteiro(result, "id_0", -1), -1);
    EXPECT_EQ(LerTexto(result, "descricao_0"), "");
}

// One catalogue row for CarregarInfoLoteria: the info and parametros_iniciais columns as SQL
// literals, whether loading must succeed, and the rules expected afterwards.
struct RulesCase {
    const char* name;
    const char* info;                // SQL literal
    const char* parametrosIniciais;  // SQL literal
    bool ok;
    TLoteriaInfo expected;
};

class CarregarInfoLoteriaTest : public CatalogueTest,
                                public ::testing::WithParamInterface<RulesCase> {};

TEST_P(CarregarInfoLoteriaTest, ReadsRulesAsTheCatalogueGivesThem) {
    const RulesCase& c = GetParam();
    print_test::runSql(database(), std::string("INSERT INTO loterias VALUES (9, 'X', ") + c.info +
                                     ", " + c.parametrosIniciais + ")");
    TLoteriaInfo info;
    // The stale name shows that info is reset on every path; where the case fails, the expected
    // rules are all empty.
    info.Loteria = "stale";
    const platform::Status status = CarregarInfoLoteria(helper.get(), 9, info);
    EXPECT_EQ(status.ok(), c.ok) << (status.ok() ? "" : status.error().message);
    EXPECT_EQ(info, c.expected);
}

// Builds a TLoteriaInfo in field order: Loteria, Inicio, Fim, Dezena, Max, DataItem, Formatacao,
// then the initial groups.
TLoteriaInfo rules(std::string loteria, int inicio, int fim, int dezena, int max,
                   std::vector<std::string> items, std::string formatacao,
                   std::vector<std::vector<std::string>> groups) {
    return {std::move(loteria),    inicio,           fim, dezena, max, std::move(items),
            std::move(formatacao), std::move(groups)};
}

// The cases trace how the rules are read. Items given as strings or numbers all become text (2
// gives "2"). Nulls, wrong kinds and numbers out of range leave fields zero or empty. Fractions
// are cut, so 1.9 gives 1. A group that is not an array becomes empty. Info that is not JSON gives
// empty rules but still reads the groups, and NULL columns read as empty. Loading fails only when
// either column holds JSON of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarregarInfoLoteriaTest,
    ::testing::Values(
        RulesCase{
            "full",
            R"('{"loteria":"+Milionária","inicio":1,"fim":50,"dezena":6,"max":12,"formatacao":"dezenas | trevos min=2 max=6","data_item":["1",2,"3"]}')",
            R"('[["1","2"],["4","5"]]')", true,
            rules("+Milionária", 1, 50, 6, 12, {"1", "2", "3"}, "dezenas | trevos min=2 max=6",
                  {{"1", "2"}, {"4", "5"}})},
        RulesCase{"emptyObject", "'{}'", "'[]'", true, {}},
        RulesCase{
            "nullsAndWrongKinds",
            R"('{"loteria":null,"inicio":null,"fim":"60","dezena":1e20,"max":-1e300,"data_item":{"a":1}}')",
            "'[]'",
            true,
            {}},
        RulesCase{"fractionsAreCut", R"('{"inicio":1.9,"fim":60.0}')", "'[]'", true,
                  rules("", 1, 60, 0, 0, {}, "", {})},
        RulesCase{"groupThatIsNoArrayIsEmpty", "'{}'", R"('[["4","5"],7]')", true,
                  rules("", 0, 0, 0, 0, {}, "", {{"4", "5"}, {}})},
        RulesCase{"infoNotJsonGivesEmptyRules", "'not json'", R"('[["1"]]')", true,
                  rules("", 0, 0, 0, 0, {}, "", {{"1"}})},
        RulesCase{"nullColumns", "NULL", "NULL", true, {}},
        RulesCase{"infoOfWrongKindFails", "'[1,2]'", "'[]'", false, {}},
        RulesCase{"groupsOfWrongKindFail", "'{\"inicio\":1}'", "'{}'", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueTest, CarregarInfoLoteriaFailsForAnUnknownLotteryOrNoConnection) {
    TLoteriaInfo info;
    info.Max = 99;
    // Id 8 is not in the catalogue: loading fails with the id in its message, and info is cleared,
    // Max 99 included.
    const platform::Status missing = CarregarInfoLoteria(helper.get(), 8, info);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "Loteria não encontrada no banco de dados (id 8).");
    EXPECT_EQ(info, TLoteriaInfo{});
    // A null connection also makes loading fail.
    EXPECT_FALSE(CarregarInfoLoteria(nullptr, 1, info).ok());
}

TEST(LotteryIdentity, OrdinalIdAndKeyAgree) {
    const std::vector<std::string> keys = {"megasena",  "duplasena", "lotofacil",
                                           "lotomania", "quina",     "timemania",
                                           "diasorte",  "supersete", "milionaria"};
    // Catalogue ids run from 1 to kTotalLoterias. Each maps to a TLoteria and back, with its key
    // at position id - 1 of the list.
    for (int id = 1; id <= kTotalLoterias; ++id) {
        SCOPED_TRACE(id);
        const TLoteria loteria = LoteriaDoId(id);
        EXPECT_EQ(IdCatalogo(loteria), id);
        EXPECT_EQ(ObterChaveLoteria(loteria), keys[static_cast<std::size_t>(id - 1)]);
    }
    // The enum counts from zero, one below the catalogue id: Timemania is 5 in the enum and 6 in
    // the catalogue.
    EXPECT_EQ(static_cast<int>(TLoteria::lTimeMania), 5);
    EXPECT_EQ(ObterChaveLoteria(LoteriaDoId(6)), "timemania");
    // Enum values outside the listed lotteries give an empty key.
    EXPECT_EQ(ObterChaveLoteria(static_cast<TLoteria>(9)), "");
    EXPECT_EQ(ObterChaveLoteria(static_cast<TLoteria>(-1)), "");
    // Ids 0 and 10 lie just outside the catalogue's range.
    EXPECT_FALSE(IdLoteriaValido(0));
    EXPECT_FALSE(IdLoteriaValido(10));
}

TEST(FooterBox, FieldOrderPutsWidthBeforeHeight) {
    // Aggregate initialisation follows the order of declaration, so the third and fourth values
    // land in Largura and Altura.
    const TRodapeJogo box{1, 2, 3, 4};
    EXPECT_EQ(box.Largura, 3);
    EXPECT_EQ(box.Altura, 4);
}

using testing_support::ScopedVariable;

TEST(Folders, CommonDataFolderEndsInASlash) {
    // VRM_DATA_HOME is used as the folder itself, with a trailing slash added.
    ScopedVariable data("VRM_DATA_HOME", "/tmp/vrm-dados");
    auto folder = ObterPastaDadosComuns();
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(folder.value(), "/tmp/vrm-dados/");
}

TEST(Folders, UndeterminableFolderIsAnErrorNotTheRoot) {
    // With all three variables unset there is nothing to derive the folder from, and both calls
    // return an error instead of falling back to "/".
    ScopedVariable data("VRM_DATA_HOME", nullptr);
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    ScopedVariable home("HOME", nullptr);
    EXPECT_FALSE(ObterPastaEspecial(TPastaEspecial::DadosComuns).ok());
    EXPECT_FALSE(ObterPastaDadosComuns().ok());
}

TEST(Folders, CatalogueAndTemplatesLieInTheProgramFolder) {
    auto program = ObterPastaPrograma();
    ASSERT_TRUE(program.ok());
    // The catalogue is db/vrm_print.db and the templates folder is templates, both under the
    // program folder.
    EXPECT_EQ(ObterCaminhoCatalogo().value(), program.value() + "/db/vrm_print.db");
    EXPECT_EQ(ObterPastaTemplates().value(), program.value() + "/templates");
    // The test program's folder holds no catalogue.
    auto opened = AbrirCatalogo();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().message,
              "Arquivo de banco de dados não encontrado: " + program.value() + "/db/vrm_print.db");
}

}  // namespace
}  // namespace print
