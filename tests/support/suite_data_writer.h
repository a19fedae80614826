#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Writers of the files that the host program leaves in the suite's common
// data folder, for tests of the programs that read them. Failures throw
// std::runtime_error.

// "<suite>/Resultados/base_dados_universal.vbd" and "<suite>/Config/config.ini"
// for the suite's data folder `suite` (platform::suiteDataFolder()).
std::filesystem::path resultsDatabaseIn(const std::filesystem::path& suite);
std::filesystem::path configIniIn(const std::filesystem::path& suite);

// One row of a results table; every column is text, as the host stores it.
struct DrawRow {
    std::string concurso;
    std::string dezenas;
    std::string data;
    std::string timeOuMes;  // TIME_CORACAO (timemania) or MES (dia_sorte); else unused
};

// The results database (SQLite): creates the file with an empty table for
// every game (mega_sena, quina, dupla_sena_01, dupla_sena_02, lotomania,
// lotofacil, timemania, dia_sorte, super_sete, milionaria) when it does not
// exist, then adds rows.
class ResultsDatabaseWriter {
public:
    explicit ResultsDatabaseWriter(std::filesystem::path file);

    void addDraw(const std::string& table, const DrawRow& row);
    void addDraws(const std::string& table, const std::vector<DrawRow>& rows);
    // Runs any statement (a table of another shape, a broken table).
    void execute(const std::string& sql);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// config.ini: sections in the order first set, keys in the order set. The
// text is written as given (UTF-8); `legacyEncoding` writes Windows-1252 for
// Latin-1 characters, as the host program does on Windows.
class ConfigIniWriter {
public:
    ConfigIniWriter& set(const std::string& section, const std::string& key,
                         const std::string& value);
    std::string text() const;
    void writeTo(const std::filesystem::path& file, bool legacyEncoding = false) const;

private:
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections_;
};

}  // namespace testing_support
