#pragma once

#include "plugins/common/plugin_definition.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace plugins {

// What a plug-in's definition is made by; called inside the exports, so a
// failure while making it stays inside too.
using DescribePlugin = PluginDefinition (*)();

// The bodies of the two exports. Neither lets an exception out.
void fillPluginInfo(TKVPluginInfo* info, DescribePlugin describe) noexcept;
TVrmPlugin* registerPlugin(DescribePlugin describe) noexcept;

}  // namespace plugins

// Defines the exports InfoPlugin and RegisterPlugin of a plug-in module
// from the function that describes it. Write it once, in one source file
// of the plug-in (the exports must live in the module itself: the static
// libraries' symbols stay hidden).
#define VRM_PLUGIN_EXPORTS(describe)                                 \
    extern "C" VRM_ABI_EXPORT void InfoPlugin(TKVPluginInfo* info) { \
        ::plugins::fillPluginInfo(info, describe);                   \
    }                                                                \
    extern "C" VRM_ABI_EXPORT TVrmPlugin* RegisterPlugin(void) {     \
        return ::plugins::registerPlugin(describe);                  \
    }
