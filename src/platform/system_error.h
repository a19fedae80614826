#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// The kind of a system error number (errno); `other` for the rare ones.
ErrorKind errorKindOf(int errorNumber);

// The reason of a kind in the user's words ("disco cheio"); empty for
// `unspecified`.
std::string_view reasonOf(ErrorKind kind);

// "<path>: <reason>" (the reason alone for an empty path), with the kind and
// the path kept beside the text.
Error fileError(ErrorKind kind, const std::filesystem::path& path, std::string detail = {});

// The same for a system error number; the number itself goes to `detail`.
Error systemError(int errorNumber, const std::filesystem::path& path);

}  // namespace platform
