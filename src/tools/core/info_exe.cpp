/*
 * Reads the file's version fields through the platform reader and returns FileVersion, keeping
 * apart a read failure (thrown), a file with no fields and fields lacking that key.
 */
#include "tools/core/info_exe.h"

#include <stdexcept>

#include "platform/version_info.h"
#include "tools/core/texts.h"

namespace tools {

std::string TInfoExe::GetVersion() const {
    const platform::Result<std::optional<platform::VersionFields>> fields =
        platform::readVersionFields(FFileName);
    if (!fields) throw std::runtime_error(fields.error().message);
    if (!fields.value()) return texts::kValueNotAvailable;
    const auto found = fields.value()->find("FileVersion");
    return found == fields.value()->end() ? std::string() : found->second;
}

}  // namespace tools
