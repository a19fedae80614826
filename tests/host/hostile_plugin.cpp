// A plug-in whose object is well-formed but for one attack on the host's
// loader, chosen when the module is built: HOSTILE_ATTACK names it, and the
// module carries that name. The object is static, so a host that must leave
// it unreleased leaks nothing.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace {

// Returns the caller's buffer untouched; each good slot does as little as the loader needs to
// accept the object.
TVrmPluginProperties* properties(TVrmPluginProperties* result, TVrmPlugin*) {
    return result;
}

int32_t oneCommand(TVrmPlugin*) {
    return 1;
}

TVrmPluginCommand* command(TVrmPluginCommand* result, TVrmPlugin*, int32_t) {
    return result;
}

int32_t noIcon(TVrmPlugin*, const VrmWideChar*, uint8_t*, int32_t) {
    return 0;
}

int32_t initialize(TVrmPlugin*, VrmWindow, const VrmWideChar*) {
    return VRM_PLUGIN_OK;
}

int32_t execute(TVrmPlugin*, int32_t, VrmWideString*) {
    return VRM_PLUGIN_OK;
}

void release(TVrmPlugin*) {}

// Pairs an attack's name, which is also the module's file stem in the tests, with the function
// that breaks one slot of an otherwise good table.
struct Attack {
    std::string_view name;
    void (*spoil)(TVrmPlugin& table);
};

constexpr Attack kAttacks[] = {
    {"null_get_properties", [](TVrmPlugin& table) { table.GetProperties = nullptr; }},
    {"null_get_command_count", [](TVrmPlugin& table) { table.GetCommandCount = nullptr; }},
    {"null_get_command", [](TVrmPlugin& table) { table.GetCommand = nullptr; }},
    {"null_get_icon", [](TVrmPlugin& table) { table.GetIcon = nullptr; }},
    {"null_initialize", [](TVrmPlugin& table) { table.Initialize = nullptr; }},
    {"null_execute", [](TVrmPlugin& table) { table.Execute = nullptr; }},
    {"null_release", [](TVrmPlugin& table) { table.Release = nullptr; }},
    {"huge_command_count",
     [](TVrmPlugin& table) {
         // Lambdas that capture nothing convert to plain function pointers, so they fit the
         // table's slots.
         table.GetCommandCount = [](TVrmPlugin*) { return std::numeric_limits<int32_t>::max(); };
     }},
    {"negative_command_count",
     [](TVrmPlugin& table) { table.GetCommandCount = [](TVrmPlugin*) { return int32_t{-1}; }; }},
    {"huge_icon",
     [](TVrmPlugin& table) {
         table.GetIcon = [](TVrmPlugin*, const VrmWideChar*, uint8_t*, int32_t) {
             // The loader must not take an icon of this claimed size, yet the plug-in must stay
             // usable.
             return std::numeric_limits<int32_t>::max();
         };
     }},
    {"throwing_get_properties",
     [](TVrmPlugin& table) {
         table.GetProperties = [](TVrmPluginProperties*, TVrmPlugin*) -> TVrmPluginProperties* {
             // The throw leaves the plug-in's code through a table function; the host reports this
             // as a load failure.
             throw std::runtime_error("not a well-behaved plug-in");
         };
     }},
};

// constexpr so that the static_assert below runs it at compile time: a build whose HOSTILE_ATTACK
// names no entry fails instead of quietly making a good plug-in.
constexpr bool isAttack(std::string_view name) {
    for (const Attack& attack : kAttacks) {
        if (attack.name == name) return true;
    }
    return false;
}
static_assert(isAttack(HOSTILE_ATTACK), "HOSTILE_ATTACK names no attack of this file");

TVrmPlugin makeObject() {
    // The table starts out complete and valid, so the one attack chosen is the only flaw in it.
    TVrmPlugin table{sizeof(TVrmPlugin),
                     VRM_PLUGIN_INTERFACE_VERSION,
                     nullptr,
                     properties,
                     oneCommand,
                     command,
                     noIcon,
                     initialize,
                     execute,
                     release};
    // The names are all distinct, so at most one spoil runs, and the static_assert ensures that
    // exactly one does.
    for (const Attack& attack : kAttacks) {
        if (attack.name == HOSTILE_ATTACK) attack.spoil(table);
    }
    return table;
}

}  // namespace

extern "C" VRM_ABI_EXPORT void InfoPlugin(TKVPluginInfo*) {}

extern "C" VRM_ABI_EXPORT TVrmPlugin* RegisterPlugin(void) {
    // The function-local static is made on the first call and returns the same object on every
    // call after.
    static TVrmPlugin object = makeObject();
    return &object;
}
