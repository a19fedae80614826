#include "tools/results_database.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/small_file.h"

namespace tools {
namespace {

// The host program writes the same file; wait a little for its locks.
constexpr int kBusyTimeoutMilliseconds = 5000;

}  // namespace

TABS::~TABS() {
    sqlite3_close(ABS);
}

bool TABS::Connect(bool open) {
    if (!open) return true;
    sqlite3_close(ABS);
    ABS = nullptr;
    // SQLite would wait for ever on a FIFO in the file's place.
    if (platform::Status regular = platform::checkRegularFile(FFileNameBD); !regular) {
        FLogErros.push_back(regular.error().message);
        return false;
    }
    if (sqlite3_open_v2(FFileNameBD.c_str(), &ABS, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        LogLastError();
        sqlite3_close(ABS);
        ABS = nullptr;
        return false;
    }
    sqlite3_busy_timeout(ABS, kBusyTimeoutMilliseconds);
    // SQLite opens lazily; reading the schema shows whether the file is a database.
    if (!SQLExec("SELECT count(*) FROM sqlite_master")) {
        sqlite3_close(ABS);
        ABS = nullptr;
        return false;
    }
    return true;
}

bool TABS::SQLExec(const std::string& script) {
    if (ABS == nullptr) {
        FLogErros.emplace_back("banco de dados não conectado");
        return false;
    }
    if (sqlite3_exec(ABS, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogLastError();
        return false;
    }
    return true;
}

bool TABS::TransactionSQL(const std::string& script) {
    if (SQLExec("BEGIN TRANSACTION;\n" + script + ";\nCOMMIT;")) return true;
    if (ABS != nullptr && !sqlite3_get_autocommit(ABS) &&
        sqlite3_exec(ABS, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ABS));
    return false;
}

void TABS::LogLastError() {
    FLogErros.emplace_back(ABS != nullptr ? sqlite3_errmsg(ABS) : "sem memória");
}

}  // namespace tools
