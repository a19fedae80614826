/*
 * Compares files by the device and inode that stat gives. stat follows links, so an output reached
 * through any name or link of an input is caught. A path stat cannot read gives no identity and
 * matches nothing.
 */
#include "plugins/common/output_file.h"

#include <sys/stat.h>

#include <optional>
#include <string>

#include "plugins/common/plugin_texts.h"

namespace plugins {
namespace {

struct FileIdentity {
    dev_t device;
    ino_t inode;

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::string outputIsAnInputMessage(const std::filesystem::path& output,
                                   const std::filesystem::path& input) {
    std::string message = texts::kSaidaIgualEntrada;
    // %1 is replaced with the output path first, then %2 with the input's.
    message.replace(message.find("%1"), 2, output.string());
    message.replace(message.find("%2"), 2, input.string());
    return message;
}

}  // namespace

platform::Status checkOutputIsNoInput(const std::vector<std::filesystem::path>& inputs,
                                      const std::filesystem::path& output) {
    const std::optional<FileIdentity> written = identityOf(output);
    // An output that does not exist yet cannot be any input, so there is nothing to compare.
    if (!written) return {};
    for (const std::filesystem::path& input : inputs) {
        // A missing input gives nullopt, which never equals the engaged identity of the output.
        if (identityOf(input) == written)
            return platform::Error{outputIsAnInputMessage(output, input),
                                   platform::ErrorKind::unspecified, output};
    }
    return {};
}

}  // namespace plugins
