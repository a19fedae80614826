// A module that has InfoPlugin but not RegisterPlugin: no plug-in.
#include "pluginsupport/abi/vrm_plugin_abi.h"

extern "C" VRM_ABI_EXPORT void InfoPlugin(TKVPluginInfo*) {}
