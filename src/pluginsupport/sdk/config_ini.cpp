/*
 * Finds config.ini under the suite data folder and reads it into an IniFile, passing on folder and
 * read errors as they come.
 */
#include "pluginsupport/sdk/config_ini.h"

#include "platform/folders.h"
#include "platform/small_file.h"

namespace plgsdk {

platform::Result<std::filesystem::path> configIniPath() {
    platform::Result<std::filesystem::path> suite = platform::suiteDataFolder();
    if (!suite) return suite.error();
    return suite.value() / "Config" / "config.ini";
}

platform::Result<platform::IniFile> readConfigIni() {
    platform::Result<std::filesystem::path> path = configIniPath();
    if (!path) return path.error();
    // The cap of 1 MiB goes to readSmallFile, which returns an error for a larger file.
    constexpr std::size_t kLargestConfig = 1 << 20;
    platform::Result<std::string> bytes = platform::readSmallFile(path.value(), kLargestConfig);
    // A not-found error yields an empty IniFile, so every setting takes its default; any other
    // read error is returned.
    if (!bytes && bytes.error().kind == platform::ErrorKind::notFound) return platform::IniFile{};
    if (!bytes) return bytes.error();
    return platform::IniFile::parse(bytes.value());
}

}  // namespace plgsdk
