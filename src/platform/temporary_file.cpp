/*
 * Creates temporary files in a target's folder, either unnamed through O_TMPFILE or named through
 * mkostemp, and removes each when its object goes unless keep was called. An unnamed file has an
 * empty path until giveName links it, through its /proc/self/fd entry, under a random name of the
 * same form mkostemp makes, so isTemporaryFileName recognises both. Moving marks the source as
 * kept, so only one object unlinks a given path.
 */
#include "platform/temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/random.h>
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
// Names tried when linking an unnamed file before giving up.
constexpr int kLinkAttempts = 100;

std::filesystem::path folderOf(const std::filesystem::path& target) {
    // A bare file name has no parent, so its folder is the current one.
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A name of the form mkostemp gives, for a file that linkat names.
std::string randomTemporaryName() {
    constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The array holds one random byte for each X of the template: 10 - 4 = 6.
    unsigned char random[kTemporaryTemplate.size() - kTemporaryPrefix.size()] = {};
    // getrandom of a few bytes never blocks once the system has booted.
    (void)::getrandom(random, sizeof random, 0);
    std::string name(kTemporaryPrefix);
    // Each byte taken modulo 62 picks a letter or a digit, so the name has the form
    // isTemporaryFileName accepts.
    for (unsigned char byte : random) name += kCharacters[byte % kCharacters.size()];
    return name;
}

std::string processPathOf(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

}  // namespace

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : descriptor_(std::move(other.descriptor_)),
      path_(std::move(other.path_)),
      kept_(std::exchange(other.kept_, true)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        // The file this object owned is closed and, unless kept, unlinked before the other's is
        // taken over.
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
    // The descriptor is closed before the unlink. kept_ is then set, so a second call does
    // nothing.
    descriptor_ = FileDescriptor();
    if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
    kept_ = true;
}

Status TemporaryFile::giveName(const std::filesystem::path& target) {
    // A file that already has a path, from mkostemp or an earlier giveName, is left under that
    // name.
    if (!path_.empty()) return {};
    const std::string source = processPathOf(descriptor_.get());
    for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
        std::filesystem::path name = folderOf(target) / randomTemporaryName();
        // AT_SYMLINK_FOLLOW makes linkat follow the /proc/self/fd link to the open file itself. A
        // name that already exists fails with EEXIST, and another random name is then tried, up to
        // 100 times.
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            path_ = std::move(name);
            return {};
        }
        if (errno != EEXIST) return systemError(errno, target);
    }
    // This is reached only when every attempt met an existing name.
    return fileError(ErrorKind::alreadyExists, target);
}

Result<TemporaryFile> createUnnamedFileBeside(const std::filesystem::path& target) {
    // Opening the folder with O_TMPFILE and mode 0600 creates a private file that has no name
    // until it is linked.
    FileDescriptor unnamed(
        ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    // Any failure leaves it to mkostemp, which reports its own errors.
    if (!unnamed.isOpen() || ::access(processPathOf(unnamed.get()).c_str(), F_OK) != 0)
        return createTemporaryFileBeside(target);
    // The empty path marks the file as unnamed, so discard only closes it.
    return TemporaryFile(std::move(unnamed), {});
}

Result<TemporaryFile> createTemporaryFileBeside(const std::filesystem::path& target) {
    std::string name = (folderOf(target) / kTemporaryTemplate).string();
    // mkostemp rewrites the six X in the buffer in place, so the stored path is the file's real
    // name.
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return systemError(errno, target);
    return TemporaryFile(FileDescriptor(descriptor), std::filesystem::path(std::move(name)));
}

bool isTemporaryFileName(std::string_view name) {
    // The name must have exactly ten characters, begin with .vrm and end in six letters or digits.
    return name.size() == kTemporaryTemplate.size() && name.starts_with(kTemporaryPrefix) &&
           std::all_of(name.begin() + kTemporaryPrefix.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace platform
