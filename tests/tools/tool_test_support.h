#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_environment.h"
#include "tools/core/root_cmd.h"

namespace tools_test {

namespace fs = std::filesystem;

using testing_support::ScopedVariable;
using testing_support::TemporaryFolder;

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
