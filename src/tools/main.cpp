#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <iostream>

#include "platform/system_error.h"
#include "platform/terminal.h"
#include "tools/core/root_cmd.h"

namespace {

// Runs the freshly installed build in place of this process.
platform::Status startInstalledProgram(const std::filesystem::path& programFile) {
    std::cout.flush();
    const std::string path = programFile.string();
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), arguments);
    return platform::systemError(errno, programFile);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = tools::GetCommandLineArgs(argc, argv);
    QCoreApplication application(argc, argv);
    tools::Console console(
        std::cout,
        platform::colorsAllowed(STDOUT_FILENO) ? tools::Colors::Ansi : tools::Colors::Off,
        platform::isTerminal(STDOUT_FILENO) ? tools::Spinner::Shown : tools::Spinner::Hidden);
    std::error_code error;
    tools::ToolEnvironment environment{
        console, std::filesystem::read_symlink("/proc/self/exe", error), startInstalledProgram};

    const std::unique_ptr<tools::TCommand> root =
        tools::TRootCommands::CreateRootCommand(environment);
    root->SetArguments(arguments);
    root->Execute();
    return console.failed() ? 1 : 0;
}
