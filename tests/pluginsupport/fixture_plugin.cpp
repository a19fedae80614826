// A plug-in built by the suite's plug-in rules, for the tests of those rules:
// they check the functions that it exports and where it looks for the host's
// libraries. It has no plug-in object.
#include <string>

#include "pluginsupport/abi/vrm_plugin_abi.h"

// Declared extern "C" but not marked for export: it stays inside the plug-in.
extern "C" VrmWideString FixturePluginText(const VrmWideChar* text) {
    return VrmWideStringAlloc(text, std::char_traits<VrmWideChar>::length(text));
}

extern "C" VRM_ABI_EXPORT void InfoPlugin(TKVPluginInfo* info) {
    VrmWideStringFree(info->PluginID);
    info->PluginID = FixturePluginText(u"fixture_plugin");
}

extern "C" VRM_ABI_EXPORT TVrmPlugin* RegisterPlugin(void) {
    return nullptr;
}
