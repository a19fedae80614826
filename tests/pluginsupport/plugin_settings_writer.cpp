// Writes `count` integer settings "<prefix><k>" = k for a plug-in through
// libplgsdk_vrm.so, one call each: the second writer process of the settings
// test. Arguments: plug-in identifier, name prefix, count.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace {

VrmWideString wide(const std::string& ascii) {
    VrmWideString text = VrmWideStringAlloc(nullptr, static_cast<uint32_t>(ascii.size()));
    for (std::size_t i = 0; i < ascii.size(); ++i) text[i] = static_cast<VrmWideChar>(ascii[i]);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <plug-in id> <prefix> <count>\n", argv[0]);
        return 2;
    }
    TKVPluginInfo plugin{};
    plugin.PluginID = wide(argv[1]);
    const int count = std::atoi(argv[3]);
    int failures = 0;
    for (int k = 0; k < count; ++k) {
        VrmWideString name = wide(argv[2] + std::to_string(k));
        if (SetValueInt(plugin, name, k) != 1) ++failures;
        VrmWideStringFree(name);
    }
    VrmWideStringFree(plugin.PluginID);
    if (failures != 0) std::fprintf(stderr, "%d writes failed\n", failures);
    return failures == 0 ? 0 : 1;
}
