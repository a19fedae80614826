#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// What went wrong, for callers that branch on it (a missing file read as an
// empty one, a full disk said as such). `unspecified` is an error described by
// its message alone.
enum class ErrorKind {
    unspecified,
    notFound,
    permissionDenied,
    diskFull,
    readOnlyFileSystem,
    isFolder,
    notFolder,
    folderNotEmpty,
    nameTooLong,
    tooManyLinks,
    alreadyExists,
    inputOutput,
    outOfMemory,
    tooManyOpenFiles,
    busy,
    noReader,
    readerGone,
    notRegularFile,
    tooLarge,
    notAnArchive,
    other,
};

// A failure described in words the user can read. Each layer may add context
// on the way up; only a window or a main turns it into what the user sees.
// `kind` and `path` say what failed where; `detail` keeps what a library or
// the system said, for logs, beside the user's text and never inside it.
struct Error {
    std::string message;
    ErrorKind kind = ErrorKind::unspecified;
    std::filesystem::path path = {};
    std::string detail = {};

    Error withContext(const std::string& context) const {
        Error wider = *this;
        wider.message = context + message;
        return wider;
    }
};

// The outcome of an operation that can fail: a value or an Error.
// g++ 12 has no std::expected, so this is the small stand-in.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace platform
