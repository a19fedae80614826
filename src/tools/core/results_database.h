#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sqlite_database.h"

namespace tools {

// The suite's results database (a SQLite file written by the host program),
// as the repair command needs it. Failures are reported through the results
// and collected in LogErros.
class TABS {
public:
    TABS() = default;
    TABS(const TABS&) = delete;
    TABS& operator=(const TABS&) = delete;

    void SetFileNameBD(const std::filesystem::path& fileName) { FFileNameBD = fileName; }

    // Opens the existing database file (it is never created) and checks that
    // it reads as a database. With open false nothing is opened.
    bool Connect(bool open);
    // Runs the script inside one transaction; on an error the transaction is
    // rolled back. Throws when even the rollback fails. The error logged names
    // the failed statement.
    bool TransactionSQL(const std::string& script);

    const std::vector<std::string>& LogErros() const { return FLogErros; }
    // The latest entry of LogErros; an empty text while nothing is logged.
    std::string LastError() const;

private:
    bool SQLExec(const std::string& script);

    std::optional<platform::SqliteDatabase> ABS;
    std::filesystem::path FFileNameBD;
    std::vector<std::string> FLogErros;
};

}  // namespace tools
