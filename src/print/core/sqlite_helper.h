#pragma once

// TSQLiteHelper: a connection to the print manager's SQLite catalogue, and
// the query result it hands out: a map from "<column>_<row>" to the cell's
// value (integer, float, text or null; BLOB cells leave no entry), with the
// readers that convert a cell the way every caller does.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/result.h"
#include "platform/sqlite_database.h"

namespace print {

// The value of one cell: null, INTEGER, FLOAT or TEXT.
using TValorCelula = std::variant<std::monostate, std::int64_t, double, std::string>;

// A query result: keys are the column name, "_" and the row number from 0.
using TResultadoConsulta = std::map<std::string, TValorCelula>;

// Key of a column in a row ("id", 0 gives "id_0").
std::string ChaveCelula(const std::string& coluna, int linha);

// A cell read as text: null and absent cells give the empty text.
std::string LerTexto(const TResultadoConsulta& resultado, const std::string& chave);

// A cell read as text and converted to an integer; `padrao` when the cell is
// absent, null or not a whole number.
int LerInteiro(const TResultadoConsulta& resultado, const std::string& chave, int padrao);

// A cell read as text and converted to a decimal number; 0 when the cell is
// absent, null or not a number.
long double LerDecimal(const TResultadoConsulta& resultado, const std::string& chave);

class TSQLiteHelper {
public:
    // Opens the catalogue at `caminho` (read and write, as SQLite opens by
    // default). Fails with "Arquivo de banco de dados não encontrado: <path>"
    // when no file is there, or "Erro ao abrir banco de dados: <reason>".
    static platform::Result<std::unique_ptr<TSQLiteHelper>> Create(const std::string& caminho);

    ~TSQLiteHelper();
    TSQLiteHelper(const TSQLiteHelper&) = delete;
    TSQLiteHelper& operator=(const TSQLiteHelper&) = delete;

    // Runs a query and returns every cell of every row. A statement that
    // cannot be prepared gives an empty result; an error while stepping keeps
    // the rows read so far. Both record the reason in LastError.
    // Throws std::runtime_error when two columns of the result share a name.
    TResultadoConsulta ExecuteSelect(const std::string& sql);

    // Runs statements that return no rows; on success sets RowsAffected (and
    // `linhasAfetadas`) to SQLite's count of changed rows.
    bool ExecuteNonQuery(const std::string& sql, int& linhasAfetadas);

    const std::string& LastError() const { return FLastError; }
    int RowsAffected() const { return FRowsAffected; }
    const std::string& Caminho() const { return FCaminho; }

private:
    TSQLiteHelper(platform::SqliteDatabase conexao, std::string caminho);

    platform::SqliteDatabase FConexao;
    std::string FCaminho;
    std::string FLastError;
    int FRowsAffected = 0;
};

}  // namespace print
