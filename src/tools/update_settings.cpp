/*
 * Builds UpdateSettings from built-in defaults, then the tool's key-value file, then environment
 * variables, each later source overriding the earlier one.
 */
#include "tools/update_settings.h"

#include <cstdlib>

#include "platform/folders.h"
#include "platform/key_value_file.h"

namespace tools {
namespace {

constexpr char kDefaultServiceAddress[] = "https://atualizacao.velmoradevezezevize.com.br";
constexpr char kDefaultPublicKey[] = "X9SLB++4h5EWaQBV+vIe3ID2/Hfu1uwImsWiMWGOlfQ=";

void applySetting(std::string& setting, const platform::KeyValues& file, std::string_view key,
                  const char* variable) {
    // A key in the file replaces the default; a set, non-empty environment variable then replaces
    // both, and an empty one is ignored.
    if (const auto found = file.find(key); found != file.end()) setting = found->second;
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
        setting = value;
}

}  // namespace

platform::Result<UpdateSettings> loadUpdateSettings() {
    // caFile starts empty, which HttpsClient::create takes as no extra authorities.
    UpdateSettings settings{kDefaultServiceAddress, kDefaultPublicKey, {}};
    platform::KeyValues fileValues;
    // With no config folder the file is skipped; a file that cannot be read is an error, while a
    // read that yields no file leaves the defaults.
    if (const auto config = platform::suiteConfigFolder()) {
        const auto file = platform::readKeyValueFile(config.value() / "vrm_tools.ini");
        if (!file) return file.error();
        if (file.value()) fileValues = *file.value();
    }
    applySetting(settings.serviceAddress, fileValues, "UpdateServiceAddress",
                 "VRM_TOOLS_UPDATE_SERVICE");
    applySetting(settings.publicKey, fileValues, "UpdatePublicKey", "VRM_TOOLS_UPDATE_PUBLIC_KEY");
    applySetting(settings.caFile, fileValues, "UpdateCaFile", "VRM_TOOLS_UPDATE_CA_FILE");
    return settings;
}

}  // namespace tools
