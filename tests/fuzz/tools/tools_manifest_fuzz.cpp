// Fuzz target of the update manifest reader: whatever it accepts, written
// back as JSON, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "tools/core/update_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto manifest = tools::parseToolManifest(input);
    if (!manifest) return 0;
    const nlohmann::json written{{"version", manifest.value().version},
                                 {"idVersion", manifest.value().idVersion},
                                 {"url", manifest.value().url}};
    const auto again = tools::parseToolManifest(written.dump());
    if (!again || again.value().version != manifest.value().version ||
        again.value().idVersion != manifest.value().idVersion ||
        again.value().url != manifest.value().url)
        std::abort();
    return 0;
}
