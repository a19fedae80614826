#include "pluginsupport/sdk/db_resultado_loterias.h"

#include "platform/sqlite_database.h"

namespace plgsdk {
namespace {

constexpr std::chrono::milliseconds kBusyTimeout{3000};
constexpr int kTimeMania = 5;
constexpr int kDiaDeSorte = 6;

platform::Result<platform::SqliteDatabase> openReadOnly(const std::filesystem::path& path) {
    return platform::SqliteDatabase::open(path, platform::SqliteAccess::ReadOnly, kBusyTimeout);
}

// The table name stands quoted in the query; it comes from the fixed table of
// the lotteries, so it holds no quote of its own.
std::string quoted(const std::string& table) {
    return "\"" + table + "\"";
}

}  // namespace

TDBResultadoLoterias::TDBResultadoLoterias(std::filesystem::path database, int game,
                                           std::string table)
    : database_(std::move(database)), game_(game), table_(std::move(table)) {}

platform::Result<std::int64_t> TDBResultadoLoterias::contar() const {
    platform::Result<platform::SqliteDatabase> database = openReadOnly(database_);
    if (!database) return database.error();
    platform::Result<platform::SqliteStatement> statement =
        database.value().prepare("SELECT COUNT(*) AS TOTAL FROM " + quoted(table_));
    if (!statement) return statement.error();
    platform::Result<bool> row = statement.value().step();
    if (!row) return row.error();
    return row.value() ? statement.value().integerColumn(0) : 0;
}

platform::Result<std::vector<DrawRecord>> TDBResultadoLoterias::resultados(
    std::int32_t first, std::int32_t last) const {
    std::string timeOuMes;
    if (game_ == kDiaDeSorte) timeOuMes = ",MES AS TIME_MES";
    if (game_ == kTimeMania) timeOuMes = ",TIME_CORACAO AS TIME_MES";
    const std::string sql = "SELECT CONCURSO, DEZENAS, DATA" + timeOuMes + " FROM " +
                            quoted(table_) + " WHERE CAST(CONCURSO AS INTEGER) BETWEEN ?1 AND ?2";

    platform::Result<platform::SqliteDatabase> database = openReadOnly(database_);
    if (!database) return database.error();
    platform::Result<platform::SqliteStatement> prepared = database.value().prepare(sql);
    if (!prepared) return prepared.error();
    platform::SqliteStatement& statement = prepared.value();
    statement.bindInteger(1, first);
    statement.bindInteger(2, last);

    // Repeated draw numbers could return more rows than the range holds;
    // those beyond it are not read.
    const std::int64_t span = static_cast<std::int64_t>(last) - first + 1;
    std::vector<DrawRecord> rows;
    while (static_cast<std::int64_t>(rows.size()) < span) {
        platform::Result<bool> row = statement.step();
        if (!row) return row.error();
        if (!row.value()) break;
        DrawRecord record;
        record.concurso = static_cast<std::int32_t>(statement.integerColumn(0));
        record.dezenas = statement.textColumn(1);
        record.data = statement.textColumn(2);
        if (!timeOuMes.empty()) record.timeMes = statement.textColumn(3);
        rows.push_back(std::move(record));
    }
    return rows;
}

}  // namespace plgsdk
