#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace update_testing {

// A real process running a copy of /bin/sleep under a name of our choosing
// (the copy is `folder`/`name`); ended when the object goes.
class NamedProcess {
public:
    NamedProcess(const std::filesystem::path& folder, const std::string& name);
    ~NamedProcess();
    NamedProcess(const NamedProcess&) = delete;
    NamedProcess& operator=(const NamedProcess&) = delete;

    bool running() const { return pid_ > 0; }
    void end();

private:
    pid_t pid_ = -1;
};

}  // namespace update_testing
