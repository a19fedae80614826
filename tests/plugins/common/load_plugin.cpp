/*
 * Loads through the host's loader and records a failure that does not stop the test, so the caller
 * only needs to check for null.
 */
#include "load_plugin.h"

#include <gtest/gtest.h>

namespace testing_support {

std::unique_ptr<host::PluginModule> loadPluginOrFail(const std::filesystem::path& module) {
    auto loaded = host::PluginModule::load(module);
    if (!loaded) {
        ADD_FAILURE() << module << ": " << loaded.error().message;
        return nullptr;
    }
    return std::move(loaded).value();
}

}  // namespace testing_support
