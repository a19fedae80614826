#pragma once

#include <filesystem>
#include <memory>

#include "host/core/plugin_module.h"

namespace testing_support {

// The plug-in `module` through the host's loader. When it cannot be loaded
// the test fails with the loader's reason, and the answer is null.
std::unique_ptr<host::PluginModule> loadPluginOrFail(const std::filesystem::path& module);

}  // namespace testing_support
