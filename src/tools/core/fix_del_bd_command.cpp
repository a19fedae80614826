#include <optional>
#include <stdexcept>

#include "platform/file_lock.h"
#include "platform/folders.h"
#include "platform/small_file.h"
#include "shared/core/results_database.h"
#include "tools/core/results_database.h"
#include "tools/core/root_cmd.h"
#include "tools/core/texts.h"

namespace tools {
namespace {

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
std::optional<platform::FileLock> takeHostLock(const std::filesystem::path& lockFile) {
    auto lock = platform::FileLock::acquire(lockFile, platform::LockWait::NoWait);
    if (lock) return std::move(lock).value();
    if (platform::isLockHeld(lockFile)) return std::nullopt;
    throw std::runtime_error(lock.error().message);
}

// The connection failure with its reason, when there is one, so that a file
// that is there but cannot be used is not taken for a missing one.
std::string connectionFailure(const std::string& reason) {
    if (reason.empty()) return texts::kConnectionFailed;
    return std::string(texts::kConnectionFailed) + ": " + reason;
}

// Empties one table; false when that failed.
bool emptyTable(TABS& database, const std::string& lottery, const std::string& table,
                const TPrintLnProc& printLn) {
    try {
        printLn(formatText(texts::kDeletingGames, {lottery}), kColorSuccess);
        if (database.TransactionSQL("DELETE FROM " + table)) {
            printLn(texts::kProcessSucceeded, kColorSuccess);
            return true;
        }
        printLn(texts::kProcessFailed + database.LastError(), kColorError);
    } catch (const std::exception& error) {
        printLn(texts::kProcessFailed + std::string(error.what()), kColorError);
    }
    return false;
}

}  // namespace

std::unique_ptr<TCommand> TRootCommands::CreateFixDelBDCommand(ToolEnvironment& environment) {
    auto command = std::make_unique<TCommand>(
        environment.console, texts::kFixDelBdName, texts::kFixDelBdShort, texts::kFixDelBdLong,
        [](const TCommandParameters& parameters, const TPrintLnProc& printLn) {
            const std::string lottery = parameters.GetParameter(texts::kLotteryParameter, "");
            if (!IsValidLottery(lottery)) {
                printLn(formatText(texts::kInvalidLottery, {GetValidLotteries()}), kColorError);
                return TCommandOutcome::failed;
            }
            printLn(formatText(texts::kRepairStarting, {lottery}), kColorInformation);

            const auto lockFile = platform::hostLockFile();
            if (!lockFile) throw std::runtime_error(lockFile.error().message);
            if (platform::isLockHeld(lockFile.value())) {
                printLn(formatText(texts::kCloseHostFirst, {texts::kSuiteName}), kColorPlain);
                return TCommandOutcome::failed;
            }
            // Checked before the lock is taken: without a database nothing,
            // not even the lock file or its folder, is created.
            const auto databaseFile = shared::resultsDatabasePath();
            if (!databaseFile) throw std::runtime_error(databaseFile.error().message);
            const std::filesystem::path& file = databaseFile.value();
            if (const platform::Status regular = platform::checkRegularFile(file); !regular) {
                if (regular.error().kind == platform::ErrorKind::notFound)
                    printLn(texts::kDatabaseMissing, kColorError);
                else
                    printLn(connectionFailure(regular.error().message), kColorError);
                return TCommandOutcome::failed;
            }
            const std::optional<platform::FileLock> hostLock = takeHostLock(lockFile.value());
            if (!hostLock) {
                printLn(formatText(texts::kCloseHostFirst, {texts::kSuiteName}), kColorPlain);
                return TCommandOutcome::failed;
            }

            TABS database;
            database.SetFileNameBD(file);
            if (!database.Connect(true)) {
                printLn(connectionFailure(database.LastError()), kColorError);
                return TCommandOutcome::failed;
            }
            printLn(texts::kConnected, kColorSuccess);
            bool allEmptied = true;
            for (const std::string& table : splitTables(GetLotteryTables(lottery)))
                allEmptied = emptyTable(database, lottery, table, printLn) && allEmptied;
            return allEmptied ? TCommandOutcome::succeeded : TCommandOutcome::failed;
        });
    command->AddParameter(texts::kLotteryParameter, texts::kLotteryParameterDescription, true,
                          TParameterType::ptString, "");
    return command;
}

}  // namespace tools
