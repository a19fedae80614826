#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string systemErrorText(int error) { return std::strerror(error); }

Status writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Error{systemErrorText(errno)};
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

}  // namespace

Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           mode_t mode) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return Error{target.string() + ": " + systemErrorText(errno)};

    const std::string temporary = pattern;
    auto fail = [&](int error) -> Status {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return Error{target.string() + ": " + systemErrorText(error)};
    };

    if (::fchmod(descriptor, mode) != 0) return fail(errno);
    if (Status status = writeAll(descriptor, bytes); !status) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return Error{target.string() + ": " + status.error().message};
    }
    if (::fsync(descriptor) != 0) return fail(errno);
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Error{target.string() + ": " + systemErrorText(error)};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Error{target.string() + ": " + systemErrorText(error)};
    }
    return {};
}

Result<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return Error{path.string() + ": " + systemErrorText(errno)};
    std::ostringstream contents;
    contents << stream.rdbuf();
    if (stream.bad()) return Error{path.string() + ": read error"};
    return contents.str();
}

}  // namespace platform
