/*
 * Lays out the host-like folder by linking each .so of the build tree's host directory into the
 * temporary root, then making plugins/. addPlugin copies with default options, so it throws when
 * the target name is already there.
 */
#include "host_folder.h"

namespace testing_support {

namespace fs = std::filesystem;

HostFolder::HostFolder() {
    for (const auto& entry : fs::directory_iterator(VRM_TEST_HOST_DIR)) {
        if (entry.path().extension() == ".so")
            fs::create_symlink(entry.path(), root() / entry.path().filename());
    }
    fs::create_directory(plugins());
}

fs::path HostFolder::addPlugin(const fs::path& module, const std::string& name) const {
    const fs::path target = plugins() / (name.empty() ? module.filename() : fs::path(name));
    fs::copy_file(module, target);
    return target;
}

}  // namespace testing_support
