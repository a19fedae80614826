#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace plgsdk {

// The longest range of draws that one query returns.
inline constexpr std::int64_t kMaxDrawSpan = 100000;

// One row of a results table, as stored (texts in UTF-8).
struct DrawRecord {
    std::int32_t concurso = 0;
    std::string dezenas;
    std::string data;
    std::string timeMes;  // the club (TimeMania) or the month (Dia de Sorte)
};

// Queries on one game's table of the results database. The database is
// opened read-only (never created) for each query, and waits a while for a
// writer that holds it busy.
class TDBResultadoLoterias {
public:
    // `table` must come from tabelaJogo(), never from outside input.
    TDBResultadoLoterias(std::filesystem::path database, int game, std::string table);

    // The number of rows of the table.
    platform::Result<std::int64_t> contar() const;

    // The rows whose draw number, read as an integer, lies in [first, last],
    // in the order the database returns them; at most last - first + 1 rows.
    platform::Result<std::vector<DrawRecord>> resultados(std::int32_t first,
                                                         std::int32_t last) const;

private:
    std::filesystem::path database_;
    int game_;
    std::string table_;
};

}  // namespace plgsdk
