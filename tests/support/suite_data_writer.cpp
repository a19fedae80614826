/*
 * Builds the data files of a test suite. ResultsDatabaseWriter creates the results SQLite database
 * with one table for each results table of every lottery in shared::kLotteries. Each of its calls
 * opens the file afresh and runs in its own withDatabase scope. ConfigIniWriter keeps sections and
 * keys in insertion order and writes INI text with CRLF line ends, either as UTF-8 or converted to
 * a single-byte encoding.
 */
#include "suite_data_writer.h"

#include <fstream>
#include <stdexcept>

#include "platform/sqlite_database.h"
#include "shared/core/lotteries.h"
#include "shared/core/results_database.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// The extra column of the tables that have one.
const char* extraColumnOf(std::string_view table) {
    // Only these two tables get a fourth column. Any other table gets nullptr, so its SQL uses
    // three columns.
    if (table == "timemania") return "TIME_CORACAO";
    if (table == "dia_sorte") return "MES";
    return nullptr;
}

template <typename T>
T valueOf(platform::Result<T> result) {
    // Failures become exceptions, so a broken setup stops the test at once.
    if (!result) throw std::runtime_error(result.error().message);
    return std::move(result).value();
}

void run(platform::SqliteDatabase& database, const std::string& sql) {
    if (platform::Status status = database.execute(sql); !status)
        throw std::runtime_error(status.error().message + " / " + status.error().detail);
}

// Runs `work` on the open database and closes it.
template <typename Work>
void withDatabase(const fs::path& file, Work work) {
    platform::SqliteDatabase database =
        valueOf(platform::SqliteDatabase::open(file, platform::SqliteAccess::ReadWriteCreate));
    // Test files need no protection against power loss; this keeps tests fast.
    run(database, "PRAGMA synchronous = OFF");
    work(database);
}

std::string windows1252Of(const std::string& utf8) {
    std::string out;
    // Two-byte UTF-8 sequences fold into one byte: "ç" is C3 A7, giving (0x03<<6)|0x27 = 0xE7. Any
    // other byte of 0x80 or above, including the lead of a longer sequence, throws.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned codePoint =
                ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            // For example, C4 80 decodes to 0x100, which has no single byte.
            if (codePoint > 0xFF) throw std::runtime_error("not a Latin-1 text: " + utf8);
            out += static_cast<char>(codePoint);
            ++i;
        } else if (lead >= 0x80) {
            throw std::runtime_error("not a Latin-1 text: " + utf8);
        } else {
            out += utf8[i];
        }
    }
    return out;
}

}  // namespace

fs::path resultsDatabaseIn(const fs::path& suite) {
    return shared::resultsDatabaseIn(suite);
}

fs::path configIniIn(const fs::path& suite) {
    return suite / "Config" / "config.ini";
}

ResultsDatabaseWriter::ResultsDatabaseWriter(fs::path file) : file_(std::move(file)) {
    // Tables are created only if missing, so opening an existing file keeps its rows.
    fs::create_directories(file_.parent_path());
    withDatabase(file_, [](platform::SqliteDatabase& database) {
        for (const shared::Lottery& lottery : shared::kLotteries) {
            for (const std::string_view table : lottery.resultsTables()) {
                std::string columns = "CONCURSO TEXT, DEZENAS TEXT, DATA TEXT";
                if (const char* extra = extraColumnOf(table))
                    columns += std::string(", ") + extra + " TEXT";
                run(database,
                    "CREATE TABLE IF NOT EXISTS " + std::string(table) + " (" + columns + ")");
            }
        }
    });
}

void ResultsDatabaseWriter::addDraw(const std::string& table, const DrawRow& row) {
    addDraws(table, {row});
}

void ResultsDatabaseWriter::addDraws(const std::string& table, const std::vector<DrawRow>& rows) {
    const char* extra = extraColumnOf(table);
    std::string sql = "INSERT INTO \"" + table + "\" (CONCURSO, DEZENAS, DATA";
    // For "timemania" the columns become CONCURSO, DEZENAS, DATA, TIME_CORACAO and four
    // placeholders.
    sql += extra != nullptr ? std::string(", ") + extra + ") VALUES (?1, ?2, ?3, ?4)"
                            : ") VALUES (?1, ?2, ?3)";
    withDatabase(file_, [&](platform::SqliteDatabase& database) {
        // One transaction covers all rows. An empty list only begins and commits.
        run(database, "BEGIN");
        platform::SqliteStatement statement = valueOf(database.prepare(sql));
        for (const DrawRow& row : rows) {
            statement.bindText(1, row.concurso);
            statement.bindText(2, row.dezenas);
            statement.bindText(3, row.data);
            if (extra != nullptr) statement.bindText(4, row.timeOuMes);
            valueOf(statement.step());
            // Resetting lets the same prepared statement serve the next row, whose binds replace
            // these.
            statement.reset();
        }
        run(database, "COMMIT");
    });
}

void ResultsDatabaseWriter::execute(const std::string& sql) {
    withDatabase(file_, [&](platform::SqliteDatabase& database) { run(database, sql); });
}

ConfigIniWriter& ConfigIniWriter::set(const std::string& section, const std::string& key,
                                      const std::string& value) {
    // A key already present keeps its place and takes the new value. A new key goes at the end of
    // its section, and a new section at the end.
    // set("A","x","1").set("B","y","2").set("A","x","3") gives [A] x=3, then [B] y=2.
    for (auto& [name, keys] : sections_) {
        if (name != section) continue;
        for (auto& [existing, stored] : keys)
            if (existing == key) {
                stored = value;
                return *this;
            }
        keys.emplace_back(key, value);
        return *this;
    }
    sections_.push_back({section, {{key, value}}});
    return *this;
}

std::string ConfigIniWriter::text() const {
    std::string text;
    for (const auto& [name, keys] : sections_) {
        text += "[" + name + "]\r\n";
        for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
        // Every section, the last included, is followed by a blank line.
        text += "\r\n";
    }
    return text;
}

void ConfigIniWriter::writeTo(const fs::path& file, bool legacyEncoding) const {
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << (legacyEncoding ? windows1252Of(text()) : text());
    // A failed write surfaces here as an exception naming the file.
    if (!stream.flush()) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace testing_support
