#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/result.h"
#include "tools/core/command_line.h"

namespace tools {

// What the commands need from the running program; tests give their own.
struct ToolEnvironment {
    Console& console;
    // The running program's file, which `update` replaces.
    std::filesystem::path programFile;
    // Starts the freshly installed program in place of this one.
    std::function<platform::Status(const std::filesystem::path&)> startProgram;
};

// Builds the tool's command tree.
class TRootCommands {
public:
    // The root "vrm_tools" with versionall, fixdelbd, version and update.
    static std::unique_ptr<TCommand> CreateRootCommand(ToolEnvironment& environment);

    static std::unique_ptr<TCommand> CreateVersionAllCommand(ToolEnvironment& environment);
    static std::unique_ptr<TCommand> CreateFixDelBDCommand(ToolEnvironment& environment);
    static std::unique_ptr<TCommand> VersionCommand(ToolEnvironment& environment);
    static std::unique_ptr<TCommand> UpdateCommand(ToolEnvironment& environment);
};

// Lottery keys of the repair command, compared ignoring the case of ASCII letters.
bool IsValidLottery(const std::string& name);
std::string GetValidLotteries();
// The lottery's tables joined by ",", or an empty text for an unknown key.
std::string GetLotteryTables(const std::string& name);

// The tool's version and the number of its build (the update service
// publishes a newer one under a larger number).
inline constexpr char kToolVersion[] = VRM_TOOLS_VERSION;
inline constexpr int kToolUpdateNumber = 1;

}  // namespace tools
