/*
 * Builds the update settings from built-in defaults, then the suite's settings file, then
 * environment variables. Each later source overrides the earlier ones key by key.
 */
#include "network/update_settings.h"

#include <cstdlib>

#include "platform/folders.h"
#include "platform/ini_files.h"

namespace network {
namespace {

constexpr char kDefaultServiceAddress[] = "https://atualizacao.velmoradevezezevize.com.br";
constexpr char kDefaultPublicKey[] = "X9SLB++4h5EWaQBV+vIe3ID2/Hfu1uwImsWiMWGOlfQ=";

void applySetting(std::string& setting, const platform::KeyValues& file, std::string_view key,
                  const char* variable) {
    // The order gives precedence: a file value replaces the default, and a set, non-empty
    // environment variable replaces both. An empty variable is ignored.
    if (const auto found = file.find(key); found != file.end()) setting = found->second;
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
        setting = value;
}

}  // namespace

platform::Result<std::filesystem::path> updateSettingsFile() {
    platform::Result<std::filesystem::path> config = platform::suiteConfigFolder();
    if (!config) return config.error();
    return config.value() / "atualizacoes.ini";
}

platform::Result<UpdateSettings> loadUpdateSettings() {
    UpdateSettings settings{kDefaultServiceAddress, kDefaultPublicKey, {}};
    platform::KeyValues fileValues;
    // When no config folder can be found the file is skipped and the defaults stand. A read error
    // fails the whole load, and a read that yields no values leaves the defaults.
    if (const auto file = updateSettingsFile()) {
        const auto values = platform::readKeyValueFile(file.value());
        if (!values) return values.error();
        if (values.value()) fileValues = *values.value();
    }
    applySetting(settings.serviceAddress, fileValues, "UpdateServiceAddress", "VRM_UPDATE_SERVICE");
    applySetting(settings.publicKey, fileValues, "UpdatePublicKey", "VRM_UPDATE_PUBLIC_KEY");
    applySetting(settings.caFile, fileValues, "UpdateCaFile", "VRM_UPDATE_CA_FILE");
    return settings;
}

}  // namespace network
