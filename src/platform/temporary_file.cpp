#include "platform/temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/system_error.h"

namespace platform {
namespace {

// mkostemp replaces the six X with letters and digits.
constexpr std::string_view kTemporaryPrefix = ".vrm";
constexpr std::string_view kTemporaryTemplate = ".vrmXXXXXX";

}  // namespace

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : descriptor_(std::move(other.descriptor_)),
      path_(std::move(other.path_)),
      kept_(std::exchange(other.kept_, true)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        discard();
        descriptor_ = std::move(other.descriptor_);
        path_ = std::move(other.path_);
        kept_ = std::exchange(other.kept_, true);
    }
    return *this;
}

TemporaryFile::~TemporaryFile() {
    discard();
}

void TemporaryFile::discard() {
    descriptor_ = FileDescriptor();
    if (!kept_) ::unlink(path_.c_str());
    kept_ = true;
}

Result<TemporaryFile> createTemporaryFileBeside(const std::filesystem::path& target) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string name = (folder / kTemporaryTemplate).string();
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return systemError(errno, target);
    return TemporaryFile(FileDescriptor(descriptor), std::filesystem::path(std::move(name)));
}

bool isTemporaryFileName(std::string_view name) {
    return name.size() == kTemporaryTemplate.size() && name.starts_with(kTemporaryPrefix) &&
           std::all_of(name.begin() + kTemporaryPrefix.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace platform
