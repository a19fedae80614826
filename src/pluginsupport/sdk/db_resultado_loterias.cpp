/*
 * Reads draw results from the SQLite results database. Each query opens its own read-only
 * connection, prepares one statement and steps it, and nothing is kept between calls. unique_ptr
 * deleters close the handle and finalize the statement on every return path. Each SQLite failure
 * becomes a platform::Error that combines a context with SQLite's message.
 */
#include "pluginsupport/sdk/db_resultado_loterias.h"

#include <sqlite3.h>

#include <memory>

#include "platform/folders.h"
#include "platform/small_file.h"

namespace plgsdk {
namespace {

// A locked database is retried for up to 3 s before a step reports it busy.
constexpr int kBusyTimeoutMs = 3000;
// The game ids whose tables have an extra column, the club for one and the month for the other.
constexpr int kTimeMania = 5;
constexpr int kDiaDeSorte = 6;

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A null handle, when SQLite could not allocate one, gets a fixed message because there is no
// handle to ask.
platform::Error databaseError(sqlite3* database, const std::string& context) {
    return platform::Error{context + ": " +
                           (database != nullptr ? sqlite3_errmsg(database) : "sem memória")};
}

platform::Result<Database> openReadOnly(const std::filesystem::path& path) {
    // SQLite would wait for ever on a FIFO and read a device without end.
    if (platform::Status regular = platform::checkRegularFile(path); !regular)
        return regular.error();
    sqlite3* raw = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The handle is wrapped before the status check because SQLite can hand back a handle even
    // when opening fails, and it must still be closed.
    Database database(raw);
    if (status != SQLITE_OK) return databaseError(raw, path.string());
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return database;
}

platform::Result<Statement> prepare(sqlite3* database, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    const int status = sqlite3_prepare_v2(database, sql.c_str(), -1, &raw, nullptr);
    // Wrapping before the check means a partly prepared statement is finalized on the error path
    // too.
    Statement statement(raw);
    if (status != SQLITE_OK) return databaseError(database, sql);
    return statement;
}

std::string textColumn(sqlite3_stmt* statement, int column) {
    // A NULL column gives an empty string. The byte count is used, so the text is not cut at a
    // zero byte.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr
               ? std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

// The table name stands quoted in the query; it comes from the fixed map of
// game tables, so it holds no quote of its own.
std::string quoted(const std::string& table) {
    return "\"" + table + "\"";
}

}  // namespace

platform::Result<std::filesystem::path> resultsDatabasePath() {
    platform::Result<std::filesystem::path> suite = platform::suiteDataFolder();
    if (!suite) return suite.error();
    return suite.value() / "Resultados" / "base_dados_universal.vbd";
}

TDBResultadoLoterias::TDBResultadoLoterias(std::filesystem::path database, int game,
                                           std::string table)
    : database_(std::move(database)), game_(game), table_(std::move(table)) {}

// COUNT(*) always yields one row; any other step result is reported as an error on the table.
platform::Result<std::int64_t> TDBResultadoLoterias::contar() const {
    platform::Result<Database> database = openReadOnly(database_);
    if (!database) return database.error();
    platform::Result<Statement> statement =
        prepare(database.value().get(), "SELECT COUNT(*) AS TOTAL FROM " + quoted(table_));
    if (!statement) return statement.error();
    if (sqlite3_step(statement.value().get()) != SQLITE_ROW)
        return databaseError(database.value().get(), table_);
    return static_cast<std::int64_t>(sqlite3_column_int64(statement.value().get(), 0));
}

platform::Result<std::vector<DrawRecord>> TDBResultadoLoterias::resultados(
    std::int32_t first, std::int32_t last) const {
    // Only those two games read a fourth column, aliased TIME_MES; the other games read three.
    std::string timeOuMes;
    if (game_ == kDiaDeSorte) timeOuMes = ",MES AS TIME_MES";
    if (game_ == kTimeMania) timeOuMes = ",TIME_CORACAO AS TIME_MES";
    const std::string sql = "SELECT CONCURSO, DEZENAS, DATA" + timeOuMes + " FROM " +
                            quoted(table_) + " WHERE CAST(CONCURSO AS INTEGER) BETWEEN ?1 AND ?2";

    platform::Result<Database> database = openReadOnly(database_);
    if (!database) return database.error();
    platform::Result<Statement> prepared = prepare(database.value().get(), sql);
    if (!prepared) return prepared.error();
    sqlite3_stmt* statement = prepared.value().get();
    sqlite3_bind_int(statement, 1, first);
    sqlite3_bind_int(statement, 2, last);

    // Repeated draw numbers could return more rows than the range holds;
    // those beyond it are not read.
    const std::int64_t span = static_cast<std::int64_t>(last) - first + 1;
    std::vector<DrawRecord> rows;
    // Starting at DONE means a loop that never steps ends as success with no rows.
    int status = SQLITE_DONE;
    while (static_cast<std::int64_t>(rows.size()) < span &&
           (status = sqlite3_step(statement)) == SQLITE_ROW) {
        DrawRecord row;
        row.concurso = sqlite3_column_int(statement, 0);
        row.dezenas = textColumn(statement, 1);
        row.data = textColumn(statement, 2);
        if (!timeOuMes.empty()) row.timeMes = textColumn(statement, 3);
        rows.push_back(std::move(row));
    }
    if (status != SQLITE_DONE && status != SQLITE_ROW)
        return databaseError(database.value().get(), table_);
    return rows;
}

}  // namespace plgsdk
