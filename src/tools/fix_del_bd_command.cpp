/*
 * Empties every results table of one lottery in the host program's SQLite database. The command
 * checks the lottery name and takes the host's lock without waiting. It keeps that lock until the
 * lambda returns, checks the database file and connects through TABS. It then clears each table in
 * the lottery's comma-separated list, each in its own transaction, and reports the outcome per
 * table. If the host holds the lock, the user is asked to close it and the console is marked
 * failed.
 */
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/file_lock.h"
#include "platform/folders.h"
#include "shared/core/results_database.h"
#include "tools/results_database.h"
#include "tools/root_cmd.h"
#include "tools/texts.h"

namespace tools {
namespace {

// Splits "a,b" into {"a","b"}; a string without commas gives one name, and an empty string gives
// one empty name.
std::vector<std::string> splitTables(const std::string& tables) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= tables.size()) {
        const size_t comma = tables.find(',', start);
        names.push_back(tables.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

// Holds the host program's lock for the whole repair, so the host cannot open
// its main window (and write the database) while tables are being emptied.
// No value when the host holds it.
std::optional<platform::FileLock> takeHostLock() {
    // A lock path that cannot be found is an error, not a reason to run without the lock.
    const auto lockFile = platform::hostLockFile();
    if (!lockFile) throw std::runtime_error(lockFile.error().message);
    auto lock = platform::FileLock::acquire(lockFile.value(), platform::LockWait::NoWait);
    if (lock) return std::move(lock).value();
    // Only a lock that another process holds means the host is running; any other failure to
    // acquire it throws.
    if (platform::isLockHeld(lockFile.value())) return std::nullopt;
    throw std::runtime_error(lock.error().message);
}

void emptyTable(TABS& database, const std::string& lottery, const std::string& table,
                const TPrintLnProc& printLn) {
    try {
        printLn(formatText(texts::kDeletingGames, {lottery}), kColorSuccess);
        // Table names come only from the fixed lottery list in root_cmd, never from the user's
        // text.
        if (database.TransactionSQL("DELETE FROM " + table))
            printLn(texts::kProcessSucceeded, kColorSuccess);
        else
            printLn(texts::kProcessFailed + database.LogErros().back(), kColorError);
    } catch (const std::exception& error) {
        // A rollback that itself fails throws out of TransactionSQL; catching it here reports it
        // and lets the remaining tables still be tried.
        printLn(texts::kProcessFailed + std::string(error.what()), kColorError);
    }
}

}  // namespace

std::unique_ptr<TCommand> TRootCommands::CreateFixDelBDCommand(ToolEnvironment& environment) {
    Console& console = environment.console;
    auto command = std::make_unique<TCommand>(
        console, texts::kFixDelBdName, texts::kFixDelBdShort, texts::kFixDelBdLong,
        [&console](const TCommandParameters& parameters, const TPrintLnProc& printLn) {
            const std::string lottery = parameters.GetParameter(texts::kLotteryParameter, "");
            if (!IsValidLottery(lottery)) {
                printLn(formatText(texts::kInvalidLottery, {GetValidLotteries()}), kColorError);
                return;
            }
            printLn(formatText(texts::kRepairStarting, {lottery}), kColorInformation);

            // Taken before the database is checked or opened, so the host cannot start between the
            // check and the deletes.
            const std::optional<platform::FileLock> hostLock = takeHostLock();
            if (!hostLock) {
                printLn(formatText(texts::kCloseHostFirst, {texts::kSuiteName}), kColorPlain);
                console.reportFailure();
                return;
            }
            const auto databaseFile = shared::resultsDatabasePath();
            if (!databaseFile) throw std::runtime_error(databaseFile.error().message);
            const std::filesystem::path& file = databaseFile.value();
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                printLn(texts::kDatabaseMissing, kColorError);
                return;
            }

            TABS database;
            database.SetFileNameBD(file);
            if (!database.Connect(true)) {
                printLn(texts::kConnectionFailed, kColorError);
                return;
            }
            printLn(texts::kConnected, kColorSuccess);
            for (const std::string& table : splitTables(GetLotteryTables(lottery)))
                emptyTable(database, lottery, table, printLn);
        });
    command->AddParameter(texts::kLotteryParameter, texts::kLotteryParameterDescription, true,
                          TParameterType::ptString, "");
    return command;
}

}  // namespace tools
