#include "print/core/sqlite_helper.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "print/core/measure_text.h"

namespace vrm {
namespace {

// Finalizes a prepared statement on every way out.
struct StatementGuard {
    sqlite3_stmt* statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

// Fifteen significant digits with a point whatever the process locale, so a
// FLOAT cell reads back as the decimal the catalogue holds (0.1, not
// 0.10000000000000001).
std::string formatDouble(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

TValorCelula readCell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            const auto* text = sqlite3_column_text(statement, column);
            const int size = sqlite3_column_bytes(statement, column);
            return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
        }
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
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value)) return formatDouble(*real);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

int LerInteiro(const TResultadoConsulta& resultado, const std::string& chave, int padrao) {
    const std::string text = LerTexto(resultado, chave);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return padrao;
    return value;
}

long double LerDecimal(const TResultadoConsulta& resultado, const std::string& chave) {
    return LerMedida(LerTexto(resultado, chave), ".");
}

platform::Result<std::unique_ptr<TSQLiteHelper>> TSQLiteHelper::Create(const std::string& caminho) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(caminho), error))
        return platform::Error{"Arquivo de banco de dados não encontrado: " + caminho};
    sqlite3* conexao = nullptr;
    if (sqlite3_open(caminho.c_str(), &conexao) != SQLITE_OK) {
        const std::string message =
            conexao != nullptr ? sqlite3_errmsg(conexao) : "sem memória para a conexão";
        sqlite3_close(conexao);
        return platform::Error{"Erro ao abrir banco de dados: " + message};
    }
    return std::unique_ptr<TSQLiteHelper>(new TSQLiteHelper(conexao, caminho));
}

TSQLiteHelper::TSQLiteHelper(sqlite3* conexao, std::string caminho)
    : FConexao(conexao), FCaminho(std::move(caminho)) {}

TSQLiteHelper::~TSQLiteHelper() {
    sqlite3_close(FConexao);
}

TResultadoConsulta TSQLiteHelper::ExecuteSelect(const std::string& sql) {
    TResultadoConsulta resultado;
    StatementGuard guard;
    if (sqlite3_prepare_v2(FConexao, sql.c_str(), -1, &guard.statement, nullptr) != SQLITE_OK) {
        FLastError = sqlite3_errmsg(FConexao);
        return resultado;
    }
    if (guard.statement == nullptr) return resultado;  // a text without a statement
    const int columns = sqlite3_column_count(guard.statement);
    int row = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(guard.statement)) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            if (sqlite3_column_type(guard.statement, column) == SQLITE_BLOB) continue;
            const std::string key = ChaveCelula(sqlite3_column_name(guard.statement, column), row);
            if (!resultado.emplace(key, readCell(guard.statement, column)).second)
                throw std::runtime_error("Coluna repetida no resultado da consulta: " + key);
        }
        ++row;
    }
    // The rows read so far stay; the error is recorded instead of lost.
    if (step != SQLITE_DONE) FLastError = sqlite3_errmsg(FConexao);
    return resultado;
}

bool TSQLiteHelper::ExecuteNonQuery(const std::string& sql, int& linhasAfetadas) {
    char* message = nullptr;
    if (sqlite3_exec(FConexao, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        FLastError = message != nullptr ? message : sqlite3_errmsg(FConexao);
        sqlite3_free(message);
        linhasAfetadas = 0;
        return false;
    }
    FRowsAffected = sqlite3_changes(FConexao);
    linhasAfetadas = FRowsAffected;
    return true;
}

}  // namespace vrm
