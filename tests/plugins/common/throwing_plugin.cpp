// A plug-in of another make whose InfoPlugin lets an exception out.
#include <stdexcept>

#include "pluginsupport/abi/vrm_plugin_abi.h"

extern "C" VRM_ABI_EXPORT void InfoPlugin(TKVPluginInfo*) {
    throw std::runtime_error("not a well-behaved plug-in");
}

extern "C" VRM_ABI_EXPORT TVrmPlugin* RegisterPlugin(void) {
    return nullptr;
}
