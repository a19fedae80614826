// Fuzz target of the update manifest reader: any bytes give a manifest or an
// error, and a manifest that was read, written back as JSON, reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "shared/core/json_update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const platform::Result<shared::UpdateManifest> manifest = shared::parseUpdateManifest(input);
    if (!manifest) {
        if (manifest.error().message.empty()) std::abort();
        return 0;
    }
    if (manifest.value().code < 0) std::abort();
    const std::string written = nlohmann::json{{"code", manifest.value().code},
                                               {"date", manifest.value().date.toStdString()},
                                               {"version", manifest.value().version.toStdString()}}
                                    .dump();
    const platform::Result<shared::UpdateManifest> again = shared::parseUpdateManifest(written);
    if (!again || again.value().code != manifest.value().code ||
        again.value().date != manifest.value().date ||
        again.value().version != manifest.value().version)
        std::abort();
    return 0;
}
