/*
 * Opens the SQLite catalogue, flattens query results into one map keyed by column name and row,
 * and reads cells back as text, integers or decimals. Create checks that the file exists before
 * opening it, so a missing path gets its own message. ExecuteSelect steps a prepared statement row
 * by row and stores each non-BLOB cell under ChaveCelula's key. LerInteiro and LerDecimal both go
 * through LerTexto, so INTEGER, FLOAT and TEXT cells convert the same way. Failures to prepare,
 * step or execute are recorded in FLastError rather than thrown; only a repeated column name
 * throws.
 */
#include "print/core/sqlite_helper.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "print/core/measure_text.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

// Fifteen significant digits with a point whatever the process locale, so a
// FLOAT cell reads back as the decimal the catalogue holds (0.1, not
// 0.10000000000000001).
std::string formatDouble(double value) {
    // At 15 significant digits the longest text is a signed mantissa with a three-digit exponent
    // (about 22 characters), so 64 bytes always suffice. to_chars writes no terminator; result.ptr
    // marks where the text ends.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

// The variant alternative follows the storage class of this row's cell, not the column's declared
// type, so one column may give an integer in one row and text in another. NULL falls to monostate.
TValorCelula readCell(const platform::SqliteStatement& statement, int column) {
    switch (statement.columnType(column)) {
        case platform::SqliteColumnType::Integer:
            return statement.integerColumn(column);
        case platform::SqliteColumnType::Real:
            return statement.realColumn(column);
        case platform::SqliteColumnType::Text:
            return statement.textColumn(column);
        default:
            return std::monostate{};
    }
}

}  // namespace

std::string ChaveCelula(const std::string& coluna, int linha) {
    return coluna + "_" + std::to_string(linha);
}

std::string LerTexto(const TResultadoConsulta& resultado, const std::string& chave) {
    const auto found = resultado.find(chave);
    if (found == resultado.end()) return {};
    const TValorCelula& value = found->second;
    // NULL holds monostate, so it falls through every get_if and gives the empty text, as an
    // absent key does.
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value)) return formatDouble(*real);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

int LerInteiro(const TResultadoConsulta& resultado, const std::string& chave, int padrao) {
    const std::string text = LerTexto(resultado, chave);
    int value = 0;
    // The whole text must be consumed. "12" gives 12, while "12.5", " 12", "" and values beyond
    // int's range give padrao. A FLOAT cell holding 3.0 formats as "3", so it converts to 3.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return padrao;
    return value;
}

long double LerDecimal(const TResultadoConsulta& resultado, const std::string& chave) {
    // The "." separator matches the point that formatDouble always writes, whatever the process
    // locale.
    return LerMedida(LerTexto(resultado, chave), ".");
}

platform::Result<std::unique_ptr<TSQLiteHelper>> TSQLiteHelper::Create(const std::string& caminho) {
    std::error_code error;
    // With the error_code overload, a path that cannot be inspected counts as no regular file
    // instead of throwing.
    if (!std::filesystem::is_regular_file(std::filesystem::path(caminho), error))
        return platform::Error{texts::kBancoNaoEncontrado + caminho};
    platform::Result<platform::SqliteDatabase> conexao =
        platform::SqliteDatabase::open(caminho, platform::SqliteAccess::ReadWrite);
    if (!conexao) return platform::Error{texts::kErroAbrirBanco + conexao.error().message};
    // The constructor is private, so make_unique cannot reach it and new is wrapped here directly.
    return std::unique_ptr<TSQLiteHelper>(new TSQLiteHelper(std::move(conexao).value(), caminho));
}

TSQLiteHelper::TSQLiteHelper(platform::SqliteDatabase conexao, std::string caminho)
    : FConexao(std::move(conexao)), FCaminho(std::move(caminho)) {}

TSQLiteHelper::~TSQLiteHelper() = default;

TResultadoConsulta TSQLiteHelper::ExecuteSelect(const std::string& sql) {
    TResultadoConsulta resultado;
    platform::Result<platform::SqliteStatement> prepared = FConexao.prepare(sql);
    if (!prepared) {
        FLastError = prepared.error().message;
        return resultado;
    }
    platform::SqliteStatement& statement = prepared.value();
    const int columns = statement.columnCount();
    // The loop has no bound of its own; it ends when step reports no further row or fails.
    for (int row = 0;; ++row) {
        platform::Result<bool> step = statement.step();
        // The rows read so far stay; the error is recorded instead of lost.
        if (!step) FLastError = step.error().message;
        if (!step || !step.value()) break;
        for (int column = 0; column < columns; ++column) {
            // BLOB cells get no key at all, so LerTexto gives the empty text for them, as for an
            // absent column.
            if (statement.columnType(column) == platform::SqliteColumnType::Blob) continue;
            const std::string key = ChaveCelula(statement.columnName(column), row);
            // Within one row, emplace fails only when two result columns share a name (for example
            // SELECT a.id, b.id). The throw then discards the rows already read.
            if (!resultado.emplace(key, readCell(statement, column)).second)
                throw std::runtime_error(texts::kColunaRepetida + key);
        }
    }
    return resultado;
}

bool TSQLiteHelper::ExecuteNonQuery(const std::string& sql, int& linhasAfetadas) {
    // On failure the out count is set to 0, but FRowsAffected keeps the value from the last
    // successful call.
    if (platform::Status status = FConexao.execute(sql); !status) {
        FLastError = status.error().message;
        linhasAfetadas = 0;
        return false;
    }
    FRowsAffected = FConexao.changes();
    linhasAfetadas = FRowsAffected;
    return true;
}

}  // namespace print
