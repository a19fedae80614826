/*
 * Holds an optional open SQLite connection and a log of failure messages. Each method reports
 * success as a bool and appends to the log instead of throwing, except when a rollback fails.
 * Connect must succeed first, since SQLExec logs and refuses while no connection is held.
 */
#include "tools/core/results_database.h"

#include <stdexcept>

#include "tools/core/texts.h"

namespace tools {

bool TABS::Connect(bool open) {
    if (!open) return true;
    // Any earlier connection is closed first, so a failed reconnect leaves none.
    ABS.reset();
    platform::Result<platform::SqliteDatabase> database =
        platform::SqliteDatabase::open(FFileNameBD, platform::SqliteAccess::ReadWrite);
    if (!database) {
        FLogErros.push_back(database.error().message);
        return false;
    }
    ABS.emplace(std::move(database).value());
    // SQLite opens lazily; reading the schema shows whether the file is a database.
    if (!SQLExec("SELECT count(*) FROM sqlite_master")) {
        ABS.reset();
        return false;
    }
    return true;
}

std::string TABS::LastError() const {
    return FLogErros.empty() ? std::string() : FLogErros.back();
}

bool TABS::SQLExec(const std::string& script) {
    if (!ABS) {
        FLogErros.emplace_back(texts::kDatabaseNotConnected);
        return false;
    }
    if (platform::Status status = ABS->execute(script); !status) {
        FLogErros.push_back(status.error().message);
        return false;
    }
    return true;
}

bool TABS::TransactionSQL(const std::string& script) {
    // The && chain stops at the first failing step, so a failed BEGIN never runs the script.
    if (SQLExec("BEGIN TRANSACTION") && SQLExec(script) && SQLExec("COMMIT")) return true;
    // Rollback is tried only while a transaction is open, so it is skipped when BEGIN itself
    // failed.
    if (ABS && ABS->inTransaction()) {
        if (platform::Status rollback = ABS->execute("ROLLBACK"); !rollback)
            throw std::runtime_error(rollback.error().message);
    }
    return false;
}

}  // namespace tools
