#include "suite_data_writer.h"

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

struct Table {
    const char* name;
    const char* extraColumn;  // nullptr: none
};

constexpr Table kTables[] = {{"mega_sena", nullptr},        {"quina", nullptr},
                             {"dupla_sena_01", nullptr},    {"dupla_sena_02", nullptr},
                             {"lotomania", nullptr},        {"lotofacil", nullptr},
                             {"timemania", "TIME_CORACAO"}, {"dia_sorte", "MES"},
                             {"super_sete", nullptr},       {"milionaria", nullptr}};

const char* extraColumnOf(const std::string& table) {
    for (const Table& known : kTables)
        if (table == known.name) return known.extraColumn;
    return nullptr;
}

void run(sqlite3* database, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "erro";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + message);
    }
}

// Runs `work` on the open database and closes it.
template <typename Work>
void withDatabase(const fs::path& file, Work work) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(database);
        sqlite3_close(database);
        throw std::runtime_error(file.string() + ": " + message);
    }
    try {
        // Test files need no protection against power loss; this keeps tests fast.
        run(database, "PRAGMA synchronous = OFF");
        work(database);
    } catch (...) {
        sqlite3_close(database);
        throw;
    }
    sqlite3_close(database);
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string windows1252Of(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned codePoint =
                ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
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
    return suite / "Resultados" / "base_dados_universal.vbd";
}

fs::path configIniIn(const fs::path& suite) {
    return suite / "Config" / "config.ini";
}

ResultsDatabaseWriter::ResultsDatabaseWriter(fs::path file) : file_(std::move(file)) {
    fs::create_directories(file_.parent_path());
    withDatabase(file_, [](sqlite3* database) {
        for (const Table& table : kTables) {
            std::string columns = "CONCURSO TEXT, DEZENAS TEXT, DATA TEXT";
            if (table.extraColumn != nullptr)
                columns += std::string(", ") + table.extraColumn + " TEXT";
            run(database,
                std::string("CREATE TABLE IF NOT EXISTS ") + table.name + " (" + columns + ")");
        }
    });
}

void ResultsDatabaseWriter::addDraw(const std::string& table, const DrawRow& row) {
    addDraws(table, {row});
}

void ResultsDatabaseWriter::addDraws(const std::string& table, const std::vector<DrawRow>& rows) {
    const char* extra = extraColumnOf(table);
    std::string sql = "INSERT INTO \"" + table + "\" (CONCURSO, DEZENAS, DATA";
    sql += extra != nullptr ? std::string(", ") + extra + ") VALUES (?1, ?2, ?3, ?4)"
                            : ") VALUES (?1, ?2, ?3)";
    withDatabase(file_, [&](sqlite3* database) {
        run(database, "BEGIN");
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(database));
        for (const DrawRow& row : rows) {
            bindText(statement, 1, row.concurso);
            bindText(statement, 2, row.dezenas);
            bindText(statement, 3, row.data);
            if (extra != nullptr) bindText(statement, 4, row.timeOuMes);
            const int status = sqlite3_step(statement);
            sqlite3_reset(statement);
            if (status != SQLITE_DONE) {
                sqlite3_finalize(statement);
                throw std::runtime_error(sql + ": " + sqlite3_errmsg(database));
            }
        }
        sqlite3_finalize(statement);
        run(database, "COMMIT");
    });
}

void ResultsDatabaseWriter::execute(const std::string& sql) {
    withDatabase(file_, [&](sqlite3* database) { run(database, sql); });
}

ConfigIniWriter& ConfigIniWriter::set(const std::string& section, const std::string& key,
                                      const std::string& value) {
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
        text += "\r\n";
    }
    return text;
}

void ConfigIniWriter::writeTo(const fs::path& file, bool legacyEncoding) const {
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << (legacyEncoding ? windows1252Of(text()) : text());
    if (!stream.flush()) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace testing_support
