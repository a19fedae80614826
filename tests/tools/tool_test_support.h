#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/root_cmd.h"

namespace tools_test {

namespace fs = std::filesystem;

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "vrm-tools-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Sets (or with nullptr unsets) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ScopedVariable(const char* name, const fs::path& value) : ScopedVariable(name, value.c_str()) {}
    ~ScopedVariable() {
        if (hadOld_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

struct ToolRun {
    std::string output;
    int exitStatus;
};

// Runs the tool's command tree on the arguments as the program does,
// collecting its output in memory (no colours, no spinner).
inline ToolRun runTool(const std::vector<std::string>& arguments, const fs::path& programFile = {},
                       std::function<platform::Status(const fs::path&)> startProgram = {}) {
    std::ostringstream out;
    tools::Console console(out, tools::Colors::Off, tools::Spinner::Hidden);
    tools::ToolEnvironment environment{console, programFile, std::move(startProgram)};
    auto root = tools::TRootCommands::CreateRootCommand(environment);
    root->SetArguments(arguments);
    root->Execute();
    return {out.str(), console.failed() ? 1 : 0};
}

}  // namespace tools_test
