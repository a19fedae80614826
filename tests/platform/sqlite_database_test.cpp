/*
 * Tests the SQLite wrapper: which paths open under each SqliteAccess mode, bound parameters and
 * column reads, and the errors returned for failed statements. The fixture makes every database
 * inside one temporary folder through create, which opens with ReadWriteCreate and runs a script.
 * An error carries a Portuguese message naming the file and the statement, the path, and SQLite's
 * own words only in detail. A prepared statement is shown to keep working after its SqliteDatabase
 * object has gone out of scope.
 */
#include "platform/sqlite_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "test_environment.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class SqliteDatabaseTest : public ::testing::Test {
protected:
    // A path inside this test's temporary folder.
    fs::path file(const char* name) const { return folder_.path() / name; }

    // Reports failures with EXPECT rather than ASSERT because it must return a value; on failure
    // it prints the detail, which holds SQLite's text.
    SqliteDatabase create(const fs::path& path, const std::string& script) {
        Result<SqliteDatabase> database = SqliteDatabase::open(path, SqliteAccess::ReadWriteCreate);
        EXPECT_TRUE(database.ok()) << database.error().message;
        const Status executed = database.value().execute(script);
        EXPECT_TRUE(executed.ok()) << executed.error().detail;
        return std::move(database).value();
    }

    testing_support::TemporaryFolder folder_;
};

TEST_F(SqliteDatabaseTest, OnlyARegularFileIsOpenedAndAMissingOneOnlyCreatedWhenAsked) {
    const fs::path fifo = file("fifo.db");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(file("folder.db"));
    create(file("real.db"), "CREATE TABLE t (x)");
    fs::create_symlink(file("real.db"), file("link.db"));
    struct Case {
        fs::path path;
        SqliteAccess access;
        std::string error;  // empty: opens
    };
    // A missing file fails under ReadOnly and ReadWrite. A FIFO is refused under every access
    // mode, ReadWriteCreate included. A folder gets the folder message, and a link to a real
    // database opens.
    const Case cases[] = {
        {file("missing.db"), SqliteAccess::ReadOnly,
         file("missing.db").string() + ": arquivo ou pasta inexistente"},
        {file("missing.db"), SqliteAccess::ReadWrite,
         file("missing.db").string() + ": arquivo ou pasta inexistente"},
        {fifo, SqliteAccess::ReadOnly, fifo.string() + ": não é um arquivo comum"},
        {fifo, SqliteAccess::ReadWriteCreate, fifo.string() + ": não é um arquivo comum"},
        {file("folder.db"), SqliteAccess::ReadWrite, file("folder.db").string() + ": é uma pasta"},
        {file("link.db"), SqliteAccess::ReadOnly, ""},
        {file("real.db"), SqliteAccess::ReadWrite, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const Result<SqliteDatabase> opened = SqliteDatabase::open(c.path, c.access);
        EXPECT_EQ(opened.ok() ? std::string() : opened.error().message, c.error);
    }
    // The failed opens must not have created the missing file.
    EXPECT_FALSE(fs::exists(file("missing.db")));
    // Only ReadWriteCreate creates a file that is not there.
    EXPECT_TRUE(SqliteDatabase::open(file("new.db"), SqliteAccess::ReadWriteCreate).ok());
    EXPECT_TRUE(fs::is_regular_file(file("new.db")));
}

TEST_F(SqliteDatabaseTest, BoundValuesAreDataNeverStatementText) {
    SqliteDatabase database =
        create(file("values.db"), "CREATE TABLE t (name TEXT, n INTEGER, r REAL)");
    // Holds a quote and a second statement; once bound, it must be stored verbatim and the table
    // must survive.
    const std::string hostile = "x'); DROP TABLE t; --";
    Result<SqliteStatement> insert = database.prepare("INSERT INTO t VALUES (?1, ?2, ?3)");
    ASSERT_TRUE(insert.ok()) << insert.error().message;
    insert.value().bindText(1, hostile);
    // 2^40 does not fit in 32 bits, so the value must round-trip as a 64-bit integer.
    insert.value().bindInteger(2, 1LL << 40);
    insert.value().bindReal(3, 2.5);
    ASSERT_TRUE(insert.value().step().ok());
    // changes() counts the rows touched by the last statement: here the one insert.
    EXPECT_EQ(database.changes(), 1);

    Result<SqliteStatement> select =
        database.prepare("SELECT name, n, r, NULL AS z FROM t WHERE name = ?1");
    ASSERT_TRUE(select.ok());
    SqliteStatement& statement = select.value();
    statement.bindText(1, hostile);
    // step yields true when a row is ready and false once the rows are done.
    const Result<bool> row = statement.step();
    ASSERT_TRUE(row.ok() && row.value());
    EXPECT_EQ(statement.textColumn(0), hostile);
    EXPECT_EQ(statement.integerColumn(1), 1LL << 40);
    EXPECT_EQ(statement.realColumn(2), 2.5);
    EXPECT_EQ(statement.columnType(3), SqliteColumnType::Null);
    // A NULL column read as text gives the empty string.
    EXPECT_EQ(statement.textColumn(3), "");
    EXPECT_EQ(statement.columnName(3), "z");
    const Result<bool> end = statement.step();
    ASSERT_TRUE(end.ok());
    EXPECT_FALSE(end.value());
}

TEST_F(SqliteDatabaseTest, FailuresNameTheFileAndStatementInPortugueseAndKeepSqlitesWordsApart) {
    const fs::path path = file("errors.db");
    SqliteDatabase database = create(path, "CREATE TABLE t (x INTEGER NOT NULL)");
    struct Case {
        const char* statement;
        std::string message;
        const char* detail;  // a piece of SQLite's own text
    };
    // A missing table is reported as a command that could not run. A NOT NULL breach is reported
    // as data breaking a database rule.
    const Case cases[] = {
        {"SELECT * FROM nada",
         path.string() + ": o comando não pôde ser executado (comando: SELECT * FROM nada)",
         "no such table: nada"},
        {"INSERT INTO t VALUES (NULL)",
         path.string() +
             ": os dados violam uma regra do banco de dados (comando: INSERT INTO t VALUES (NULL))",
         "NOT NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const Status executed = database.execute(c.statement);
        ASSERT_FALSE(executed.ok());
        EXPECT_EQ(executed.error().message, c.message);
        EXPECT_EQ(executed.error().path, path);
        // SQLite's words must appear in detail and never in the message.
        EXPECT_NE(executed.error().detail.find(c.detail), std::string::npos)
            << executed.error().detail;
        EXPECT_EQ(executed.error().message.find(c.detail), std::string::npos);
    }
    // A syntax error found while preparing gets the same message as a failed execution.
    const Result<SqliteStatement> unprepared = database.prepare("SELEC 1");
    ASSERT_FALSE(unprepared.ok());
    EXPECT_EQ(unprepared.error().message,
              path.string() + ": o comando não pôde ser executado (comando: SELEC 1)");
}

TEST_F(SqliteDatabaseTest, ReadOnlyRefusesWritesAndNotADatabaseSaysSo) {
    const fs::path path = file("read.db");
    create(path, "CREATE TABLE t (x)");
    Result<SqliteDatabase> reader = SqliteDatabase::open(path, SqliteAccess::ReadOnly);
    ASSERT_TRUE(reader.ok());
    // A write through a ReadOnly connection is refused with the "cannot be changed" message.
    const Status written = reader.value().execute("INSERT INTO t VALUES (1)");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().message,
              path.string() +
                  ": o banco de dados não pode ser alterado (comando: INSERT INTO t VALUES (1))");

    const fs::path text = file("text.db");
    // Plain text longer than a database header.
    std::ofstream(text) << "this is not a database file, just some text that is long enough";
    Result<SqliteDatabase> notDatabase = SqliteDatabase::open(text, SqliteAccess::ReadOnly);
    ASSERT_TRUE(notDatabase.ok());  // SQLite reads the file at the first statement
    // The first statement reads the header and fails with the "not a database" message.
    const Status read = notDatabase.value().execute("SELECT count(*) FROM sqlite_master");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, text.string() +
                                        ": o arquivo não é um banco de dados (comando: SELECT "
                                        "count(*) FROM sqlite_master)");
}

TEST_F(SqliteDatabaseTest, StatementsKeepTheConnectionAndTransactionsAreSeen) {
    // The SqliteDatabase object is destroyed when the lambda returns; the returned statement must
    // still step and read 7.
    Result<SqliteStatement> statement = [&] {
        SqliteDatabase database =
            create(file("kept.db"), "CREATE TABLE t (x); INSERT INTO t VALUES (7)");
        // Outside BEGIN the connection reports no open transaction; BEGIN makes inTransaction true
        // until COMMIT.
        EXPECT_FALSE(database.inTransaction());
        EXPECT_TRUE(database.execute("BEGIN").ok());
        EXPECT_TRUE(database.inTransaction());
        EXPECT_TRUE(database.execute("COMMIT").ok());
        return database.prepare("SELECT x FROM t");
    }();
    ASSERT_TRUE(statement.ok());
    const Result<bool> row = statement.value().step();
    ASSERT_TRUE(row.ok() && row.value());
    EXPECT_EQ(statement.value().integerColumn(0), 7);
}

}  // namespace
}  // namespace platform
