/*
 * Locates and reads the installer's record file, letting VRM_INSTALL_RECORD replace the computed
 * location, and maps its three keys into an InstallRecord.
 */
#include "platform/install_record.h"

#include <cstdlib>

#include "platform/folders.h"
#include "platform/ini_files.h"

namespace platform {

Result<std::filesystem::path> installRecordFile(std::string_view identifier) {
    const char* override = std::getenv("VRM_INSTALL_RECORD");
    // The override is used as given, relative or not; an empty value is ignored.
    if (override != nullptr && *override != '\0') return std::filesystem::path(override);
    Result<std::filesystem::path> config = configFolder();
    if (!config) return config.error();
    return config.value() / (std::string(identifier) + "_is1.ini");
}

Result<std::optional<InstallRecord>> readInstallRecord(const std::filesystem::path& file) {
    Result<std::optional<KeyValues>> values = readKeyValueFile(file);
    if (!values) return values.error();
    if (!values.value()) return std::optional<InstallRecord>();
    const KeyValues& keys = *values.value();
    // Keys are matched as written, so "installlocation" is not found and reads as empty.
    auto valueOf = [&keys](std::string_view key) {
        const auto found = keys.find(key);
        return found == keys.end() ? std::string() : found->second;
    };
    return std::optional<InstallRecord>(InstallRecord{
        valueOf("InstallLocation"), valueOf("DisplayName"), valueOf("DisplayVersion")});
}

}  // namespace platform
