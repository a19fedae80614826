#pragma once

// The one way the suite opens SQLite files: the print manager's catalogue,
// the host program's results database and the files tests build.
//
// A failure's message is for the user: it names the file, says the reason in
// Portuguese and, for a statement, quotes the statement. The error's path is
// the file; SQLite's own words (English) are kept apart in its detail, for logs.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/result.h"

struct sqlite3_stmt;

namespace platform {

class SqliteConnection;

enum class SqliteAccess {
    ReadOnly,         // an existing file, only read
    ReadWrite,        // an existing file, read and written
    ReadWriteCreate,  // read and written; a missing file is created
};

// How long a statement waits for another connection's lock by default.
inline constexpr std::chrono::milliseconds kSqliteBusyTimeout{5000};

enum class SqliteColumnType { Null, Integer, Real, Text, Blob };

// A prepared statement; it keeps its connection open while it lives.
class SqliteStatement {
public:
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    ~SqliteStatement();

    // Values for the statement's parameters, numbered from 1. Texts are copied.
    void bindInteger(int index, std::int64_t value);
    void bindReal(int index, double value);
    void bindText(int index, std::string_view text);

    // Runs the statement to its next row: true when a row is there, false
    // when the statement is done.
    Result<bool> step();
    // Back to the start, keeping the bound values, for another run.
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    SqliteColumnType columnType(int column) const;
    std::int64_t integerColumn(int column) const;
    double realColumn(int column) const;
    // The cell as text; a null cell gives the empty text.
    std::string textColumn(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(sqlite3_stmt* statement, std::shared_ptr<SqliteConnection> connection);

    sqlite3_stmt* statement_ = nullptr;
    std::shared_ptr<SqliteConnection> connection_;
};

class SqliteDatabase {
public:
    // Opens `file`. Only a regular file (or a link to one) is opened: a
    // folder, a FIFO or a device in its place is refused before SQLite sees
    // it, so a reader never blocks on it.
    static Result<SqliteDatabase> open(const std::filesystem::path& file, SqliteAccess access,
                                       std::chrono::milliseconds busyTimeout = kSqliteBusyTimeout);

    // One statement (the text after it is ignored).
    Result<SqliteStatement> prepare(std::string_view sql);
    // Statements without results, separated by semicolons.
    Status execute(const std::string& sql);

    // Rows changed by the last statement that changed rows.
    int changes() const;
    // True while a transaction begun by BEGIN is open.
    bool inTransaction() const;

private:
    explicit SqliteDatabase(std::shared_ptr<SqliteConnection> connection);

    std::shared_ptr<SqliteConnection> connection_;
};

}  // namespace platform
