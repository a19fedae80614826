#pragma once

#include <filesystem>
#include <string>

#include "test_environment.h"

namespace testing_support {

// A temporary folder laid out like the host's install folder: links to the
// host's libraries of the build tree and an empty plugins/ folder, so the
// plug-ins copied there find their libraries as they would once installed.
class HostFolder {
public:
    HostFolder();

    const std::filesystem::path& root() const { return folder_.path(); }
    std::filesystem::path plugins() const { return root() / "plugins"; }

    // Copies `module` into plugins/ under `name` (its own name when empty)
    // and returns where it went.
    std::filesystem::path addPlugin(const std::filesystem::path& module,
                                    const std::string& name = {}) const;

private:
    TemporaryFolder folder_;
};

}  // namespace testing_support
