/*
 * Wraps a SQLite connection and its prepared statements, and turns SQLite result codes into
 * platform Errors whose message is in Portuguese. SqliteDatabase::open checks the file type, opens
 * the connection and wraps the handle in a shared SqliteConnection. Each statement made by prepare
 * holds its own share of it, so the handle is closed only after the database and all its
 * statements are gone. Failures from opening, preparing, stepping and executing all pass through
 * SqliteConnection::failure, which joins the file, a reason chosen from the code and the statement
 * text.
 */
#include "platform/sqlite_database.h"

#include <sqlite3.h>

#include <utility>

#include "platform/small_file.h"
#include "platform/system_error.h"

namespace platform {

// The connection, shared by the database and its statements so that it is
// closed after the last of them.
class SqliteConnection {
public:
    SqliteConnection(sqlite3* handle, std::filesystem::path file)
        : handle(handle), file(std::move(file)) {}
    ~SqliteConnection() { sqlite3_close(handle); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The failure of the last call, which ended with `code`; `sql` is the
    // statement that failed (empty when opening).
    Error failure(int code, std::string_view sql, const char* sqliteText = nullptr) const;

    // Fixed for the connection's life; the file is kept so that every failure message can name it.
    sqlite3* const handle;
    const std::filesystem::path file;
};

namespace {

// The kind of a failure by SQLite's primary code.
ErrorKind kindOf(int code) {
    // Extended result codes keep the primary code in the low byte, so masking sends e.g.
    // SQLITE_IOERR_READ to the SQLITE_IOERR case.
    switch (code & 0xFF) {
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return ErrorKind::permissionDenied;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ErrorKind::busy;
        case SQLITE_NOMEM:
            return ErrorKind::outOfMemory;
        case SQLITE_IOERR:
            return ErrorKind::inputOutput;
        case SQLITE_FULL:
            return ErrorKind::diskFull;
        default:
            return ErrorKind::other;
    }
}

// The reason in the user's words: the platform's for the kinds it knows,
// else the database's own.
std::string reasonOf(int code) {
    // Codes with a database-specific wording are answered here. The rest fall through to the
    // platform's wording for their kind, and a code with neither keeps its full, unmasked number
    // in the text.
    switch (code & 0xFF) {
        case SQLITE_ERROR:
            return "o comando não pôde ser executado";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "o banco de dados está em uso por outro programa";
        case SQLITE_READONLY:
            return "o banco de dados não pode ser alterado";
        case SQLITE_CORRUPT:
            return "o banco de dados está danificado";
        case SQLITE_CANTOPEN:
            return "o arquivo não pôde ser aberto";
        case SQLITE_CONSTRAINT:
            return "os dados violam uma regra do banco de dados";
        case SQLITE_NOTADB:
            return "o arquivo não é um banco de dados";
        default:
            break;
    }
    const ErrorKind kind = kindOf(code);
    if (kind != ErrorKind::other) return std::string(platform::reasonOf(kind));
    return "falha do banco de dados (código " + std::to_string(code) + ")";
}

// The create case breaks to the return after the switch, which also covers any value outside the
// enumerators.
int openFlags(SqliteAccess access) {
    switch (access) {
        case SqliteAccess::ReadOnly:
            return SQLITE_OPEN_READONLY;
        case SqliteAccess::ReadWrite:
            return SQLITE_OPEN_READWRITE;
        case SqliteAccess::ReadWriteCreate:
            break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

}  // namespace

Error SqliteConnection::failure(int code, std::string_view sql, const char* sqliteText) const {
    std::string message = file.string() + ": " + reasonOf(code);
    if (!sql.empty()) message += " (comando: " + std::string(sql) + ")";
    return Error{std::move(message), kindOf(code), file,
                 sqliteText != nullptr ? sqliteText : sqlite3_errmsg(handle)};
}

SqliteStatement::SqliteStatement(sqlite3_stmt* statement,
                                 std::shared_ptr<SqliteConnection> connection)
    : statement_(statement), connection_(std::move(connection)) {}

// The moved-from object holds a null statement, which sqlite3_finalize accepts as a no-op, so its
// destructor does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      connection_(std::move(other.connection_)) {}

// The current statement is finalized while this object still holds its old connection, and only
// then is the other's taken.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        connection_ = std::move(other.connection_);
    }
    return *this;
}

// The body runs before the connection_ member is destroyed, so the statement is finalized before
// this share of the connection can be the last one to close it.
SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindInteger(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::bindReal(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after the call. The
    // explicit length means the text needs no terminating null.
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Any code other than ROW and DONE becomes an error that quotes the statement's SQL text.
Result<bool> SqliteStatement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    return connection_->failure(code, sqlite3_sql(statement_));
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(statement_);
}

std::string SqliteStatement::columnName(int column) const {
    const char* name = sqlite3_column_name(statement_, column);
    return name != nullptr ? name : std::string();
}

SqliteColumnType SqliteStatement::columnType(int column) const {
    // SQLITE_NULL and any unlisted type both map to Null.
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return SqliteColumnType::Integer;
        case SQLITE_FLOAT:
            return SqliteColumnType::Real;
        case SQLITE_TEXT:
            return SqliteColumnType::Text;
        case SQLITE_BLOB:
            return SqliteColumnType::Blob;
        default:
            return SqliteColumnType::Null;
    }
}

std::int64_t SqliteStatement::integerColumn(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::realColumn(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::textColumn(int column) const {
    // The text is fetched before the byte count, the order SQLite needs for the count to describe
    // that same text. A null cell yields a null pointer and so the empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

Result<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& file, SqliteAccess access,
                                            std::chrono::milliseconds busyTimeout) {
    // A missing file is let through only for ReadWriteCreate. Any other failed check, including a
    // missing file under the other modes, is returned before SQLite touches the path.
    if (Status regular = checkRegularFile(file); !regular) {
        const bool created =
            access == SqliteAccess::ReadWriteCreate && regular.error().kind == ErrorKind::notFound;
        if (!created) return regular.error();
    }
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &handle, openFlags(access), nullptr);
    // A null handle means SQLite could not allocate the connection object. Any other failure still
    // yields a handle that has to be closed.
    if (handle == nullptr) return fileError(ErrorKind::outOfMemory, file);
    const auto connection = std::make_shared<SqliteConnection>(handle, file);
    // The handle is wrapped before its code is checked, so it is closed on this failure too, and
    // failure can still read sqlite3_errmsg from it.
    if (code != SQLITE_OK) return connection->failure(code, {});
    // With the default of 5000 ms, a statement meeting another connection's lock retries for up to
    // five seconds before step reports busy.
    sqlite3_busy_timeout(handle, static_cast<int>(busyTimeout.count()));
    return SqliteDatabase(std::move(connection));
}

SqliteDatabase::SqliteDatabase(std::shared_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)) {}

Result<SqliteStatement> SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The explicit size lets a string_view without a terminator be prepared. The tail pointer is
    // null, so any text after the first statement is dropped.
    const int code = sqlite3_prepare_v2(connection_->handle, sql.data(),
                                        static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) return connection_->failure(code, sql);
    // A text without a statement (blank or only a comment) prepares to nothing.
    if (statement == nullptr) return connection_->failure(SQLITE_ERROR, sql, "empty statement");
    // The statement gets its own share of the connection, which keeps the handle open while the
    // statement lives.
    return SqliteStatement(statement, connection_);
}

Status SqliteDatabase::execute(const std::string& sql) {
    char* text = nullptr;
    // On failure SQLite allocates the error text. It is copied into the Error before sqlite3_free
    // releases it.
    const int code = sqlite3_exec(connection_->handle, sql.c_str(), nullptr, nullptr, &text);
    if (code == SQLITE_OK) return {};
    Error error = connection_->failure(code, sql, text);
    sqlite3_free(text);
    return error;
}

int SqliteDatabase::changes() const {
    return sqlite3_changes(connection_->handle);
}

bool SqliteDatabase::inTransaction() const {
    // Autocommit is off only while an explicit transaction is open, so a zero here means a
    // transaction is open.
    return sqlite3_get_autocommit(connection_->handle) == 0;
}

}  // namespace platform
