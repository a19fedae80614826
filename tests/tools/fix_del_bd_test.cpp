/*
 * Runs the built tool's fixdelbd command against a real results database and checks its exact
 * output, its exit status and the rows left afterwards. The fixture points VRM_DATA_HOME at a
 * temporary folder and writes two draws into every lottery table. rowCounts reads the tables back
 * read-only, and countsWithEmptied builds the expected map, so each test names only the tables it
 * expects emptied. Other tests cover a lock held by another process, paths that are missing or not
 * regular files, and TABS's error log used without the program.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>

#include "platform/file_lock.h"
#include "platform/sqlite_database.h"
#include "suite_data_writer.h"
#include "tool_test_support.h"
#include "tools/core/results_database.h"

using tools_test::ScopedVariable;
using tools_test::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; used to take one snapshot of the freshly written database so
// each refusal case can start again from it.
std::string readBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

const char* const kAllTables[] = {"mega_sena",  "quina",     "dupla_sena_01", "dupla_sena_02",
                                  "lotomania",  "lotofacil", "timemania",     "dia_sorte",
                                  "super_sete", "milionaria"};

class FixDelBd : public testing::Test {
protected:
    // Every table gets the same two draws, so an untouched table counts 2.
    FixDelBd() {
        for (const char* table : kAllTables)
            writer_.addDraws(table,
                             {{"1", "01 02", "01/01/2024", ""}, {"2", "03 04", "02/01/2024", ""}});
    }

    // Rows of each table, or -1 for a table that is not there.
    std::map<std::string, int> rowCounts() const {
        // A table is -1 when the database does not open read-only or COUNT(*) cannot be prepared,
        // for example after DROP TABLE; both give -1 instead of a failure, so a missing table
        // shows up in the compared map.
        std::map<std::string, int> counts;
        platform::Result<platform::SqliteDatabase> db =
            platform::SqliteDatabase::open(database_, platform::SqliteAccess::ReadOnly);
        for (const char* table : kAllTables) {
            counts[table] = -1;
            if (!db) continue;
            platform::Result<platform::SqliteStatement> statement =
                db.value().prepare(std::string("SELECT COUNT(*) FROM ") + table);
            if (!statement) continue;
            const platform::Result<bool> row = statement.value().step();
            if (row.ok() && row.value())
                counts[table] = static_cast<int>(statement.value().integerColumn(0));
        }
        return counts;
    }

    // For example {"mega_sena"} gives 0 for mega_sena and 2 for each of the other nine tables.
    std::map<std::string, int> countsWithEmptied(std::initializer_list<const char*> emptied) const {
        std::map<std::string, int> counts;
        for (const char* table : kAllTables) counts[table] = 2;
        for (const char* table : emptied) counts[table] = 0;
        return counts;
    }

    // Members are built in declaration order: dataHome_ needs folder_, database_ needs suite_, and
    // writer_ needs database_, so reordering these fields would read paths that are not built yet.
    TemporaryFolder folder_;
    ScopedVariable dataHome_{"VRM_DATA_HOME", folder_.path()};
    const fs::path suite_ = folder_.path() / "Brisklow" / "Velmora Devezezevize";
    const fs::path database_ = suite_ / "Resultados" / "base_dados_universal.vbd";
    testing_support::ResultsDatabaseWriter writer_{database_};
};

TEST_F(FixDelBd, EmptiesTheLotteryTablesWhateverTheKeyCase) {
    // The key is matched without regard to case, yet the output repeats it exactly as typed.
    const tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=MegaSena"});
    EXPECT_EQ(run.output,
              "Iniciando correção do banco de dados para MegaSena ...\n"
              "Conexão realizada com sucesso\n"
              "Deletando jogos da MegaSena ...\n"
              "Processo concluído com sucesso\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(rowCounts(), countsWithEmptied({"mega_sena"}));
    // The host's lock is free again once the repair is over.
    EXPECT_FALSE(platform::isLockHeld(suite_ / "host.lock"));
}

TEST_F(FixDelBd, DuplaSenaEmptiesBothDrawTables) {
    // Dupla Sena has two draw tables, so the delete step and its success line appear twice, once
    // for each table.
    const tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=duplasena"});
    EXPECT_EQ(run.output,
              "Iniciando correção do banco de dados para duplasena ...\n"
              "Conexão realizada com sucesso\n"
              "Deletando jogos da duplasena ...\n"
              "Processo concluído com sucesso\n"
              "Deletando jogos da duplasena ...\n"
              "Processo concluído com sucesso\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(rowCounts(), countsWithEmptied({"dupla_sena_01", "dupla_sena_02"}));
}

TEST_F(FixDelBd, FailingFirstTableStillEmptiesTheSecond) {
    // Dropping the first table makes its DELETE fail, which shows the tool still goes on to the
    // second table but ends with status 1.
    writer_.execute("DROP TABLE dupla_sena_01");
    const tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=DUPLASENA"});
    EXPECT_EQ(run.output,
              "Iniciando correção do banco de dados para DUPLASENA ...\n"
              "Conexão realizada com sucesso\n"
              "Deletando jogos da DUPLASENA ...\n"
              "Ocorreu um erro neste processo: " +
                  database_.string() +
                  ": o comando não pôde ser executado (comando: DELETE FROM dupla_sena_01)\n"
                  "Deletando jogos da DUPLASENA ...\n"
                  "Processo concluído com sucesso\n");
    EXPECT_EQ(run.exitStatus, 1);
    auto expected = countsWithEmptied({"dupla_sena_02"});
    // The dropped table cannot be counted, so rowCounts reports -1 for it.
    expected["dupla_sena_01"] = -1;
    EXPECT_EQ(rowCounts(), expected);
}

TEST_F(FixDelBd, FailedDeleteIsRolledBack) {
    // A trigger that fails half-way through the delete: no row may be lost.
    writer_.execute(
        "CREATE TRIGGER keep BEFORE DELETE ON quina WHEN old.CONCURSO = '2' "
        "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    const tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=quina"});
    EXPECT_NE(run.output.find("Ocorreu um erro neste processo: " + database_.string() +
                              ": os dados violam uma regra do banco de dados (comando: DELETE "
                              "FROM quina)\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(rowCounts(), countsWithEmptied({}));
}

TEST_F(FixDelBd, InvalidKeyTouchesNothing) {
    // "mega" is not a listed key; the refusal comes before the starting line, and no table is
    // touched.
    const tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=mega"});
    EXPECT_EQ(run.output,
              "Loteria inválida. As opções válidas são: megasena, duplasena, quina, lotomania, "
              "lotofacil, timemania, supersete, diasorte, milionaria\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(rowCounts(), countsWithEmptied({}));
}

TEST_F(FixDelBd, RefusesWhileTheHostHoldsItsLock) {
    // `ready` carries the child's result after it tries to lock; `release` keeps the child holding
    // the lock until the test closes its write end, which makes the child's read return.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const fs::path lockFile = suite_ / "host.lock";
    const pid_t host = ::fork();
    if (host == 0) {
        ::close(release[1]);
        // The child takes an exclusive flock on host.lock and reports 'y' only once it holds it,
        // so the tool runs only while the lock is surely taken.
        const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
        const char byte = ::flock(descriptor, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        char ignored;
        (void)!::read(release[0], &ignored, 1);  // until the test closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');

    // The lock is released and the child reaped only after the run, so the tool sees the lock held
    // the whole time.
    const tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=megasena"});
    ::close(release[1]);
    ::close(ready[0]);
    ::waitpid(host, nullptr, 0);
    EXPECT_EQ(run.output,
              "Iniciando correção do banco de dados para megasena ...\n"
              "Por favor, antes de continuar, feche Velmora Devezezevize\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(rowCounts(), countsWithEmptied({}));
}

TEST_F(FixDelBd, MissingOrUnreadableDatabaseIsReportedNotCreated) {
    // With the file removed, the tool must report it and must not create an empty database in its
    // place.
    fs::remove(database_);
    tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=quina"});
    EXPECT_EQ(run.output,
              "Iniciando correção do banco de dados para quina ...\n"
              "O arquivo de banco de dados não existe\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_FALSE(fs::exists(database_));

    // A text file long enough to be read as a header fails the probing query, and the message
    // names that query.
    std::ofstream(database_) << "this is not a database file, just some text that is long enough";
    run = tools_test::runTool({"fixdelbd", "--loteria=quina"});
    EXPECT_EQ(run.output,
              "Iniciando correção do banco de dados para quina ...\n"
              "Houve falha na conexão: " +
                  database_.string() +
                  ": o arquivo não é um banco de dados (comando: SELECT count(*) "
                  "FROM sqlite_master)\n");
    EXPECT_EQ(run.exitStatus, 1);
}

// What stands in the suite's data folder before the repair: nothing outside
// the database is created or followed when the repair cannot run.
TEST_F(FixDelBd, RefusalsCreateAndFollowNothing) {
    // Each case has a step that breaks the suite's folder, the output expected after that, and a
    // check that the tool created or followed nothing.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<std::string()> output;
        std::function<void()> check;
    };
    const fs::path lockFile = suite_ / "host.lock";
    const fs::path elsewhere = folder_.path() / "elsewhere";
    const std::string starting = "Iniciando correção do banco de dados para quina ...\n";
    const Case cases[] = {
        {"no database and no data folder", [&] { fs::remove_all(suite_); },
         [&] { return starting + "O arquivo de banco de dados não existe\n"; },
         [&] { EXPECT_FALSE(fs::exists(suite_)); }},
        {"a FIFO in the database's place",
         [&] {
             // A FIFO in the database's place is refused as not a regular file, before host.lock
             // is created.
             fs::remove(database_);
             ASSERT_EQ(::mkfifo(database_.c_str(), 0600), 0);
         },
         [&] {
             return starting + "Houve falha na conexão: " + database_.string() +
                    ": não é um arquivo comum\n";
         },
         [&] { EXPECT_FALSE(fs::exists(lockFile)); }},
        {"a folder in the database's place",
         [&] {
             fs::remove(database_);
             fs::create_directory(database_);
         },
         [&] {
             return starting + "Houve falha na conexão: " + database_.string() + ": é uma pasta\n";
         },
         [&] { EXPECT_FALSE(fs::exists(lockFile)); }},
        {"host.lock is a link", [&] { fs::create_symlink(elsewhere, lockFile); },
         [&] {
             return starting + "Erro inesperado: " + lockFile.string() +
                    ": não é um arquivo comum\n";
         },
         [&] {
             EXPECT_FALSE(fs::exists(elsewhere));
             EXPECT_EQ(rowCounts(), countsWithEmptied({}));
         }},
    };
    // The snapshot is taken once, before any case, because the first case deletes the whole suite
    // folder.
    const std::string database = readBytes(database_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh suite folder holding the original database bytes, so no
        // case sees what an earlier one left behind.
        fs::remove_all(suite_);
        fs::create_directories(database_.parent_path());
        std::ofstream(database_, std::ios::binary) << database;
        c.prepare();
        const tools_test::ToolRun run = tools_test::runTool({"fixdelbd", "--loteria=quina"});
        EXPECT_EQ(run.output, c.output());
        EXPECT_EQ(run.exitStatus, 1);
        c.check();
    }
}

// A failure is reported with the latest logged reason; before anything was
// logged there is none, and asking for it is no fault.
TEST(ResultsDatabase, LastErrorIsTheLatestLoggedOrNone) {
    // LastError is empty before anything was logged; a failed Connect logs a reason naming the
    // file; TransactionSQL without a connection logs "not connected"; LogErros then holds both
    // entries.
    TemporaryFolder folder;
    tools::TABS database;
    EXPECT_EQ(database.LastError(), "");
    database.SetFileNameBD(folder.path() / "absent.vbd");
    EXPECT_FALSE(database.Connect(true));
    EXPECT_NE(database.LastError().find("absent.vbd"), std::string::npos) << database.LastError();
    EXPECT_FALSE(database.TransactionSQL("DELETE FROM quina"));
    EXPECT_EQ(database.LastError(), "banco de dados não conectado");
    EXPECT_EQ(database.LogErros().size(), 2u);
}

}  // namespace
