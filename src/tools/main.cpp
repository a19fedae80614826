#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <iostream>

#include "platform/descriptor_stream.h"
#include "platform/system_error.h"
#include "platform/terminal.h"
#include "tools/core/root_cmd.h"
#include "tools/core/texts.h"

namespace {

// Runs the freshly installed build in place of this process, once what is
// written so far has left it.
platform::Status startInstalledProgram(std::ostream& out,
                                       const std::filesystem::path& programFile) {
    out.flush();
    const std::string path = programFile.string();
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), arguments);
    return platform::systemError(errno, programFile);
}

}  // namespace

int main(int argc, char** argv) {
    // Taken first, before anything else opens a file: a closed standard
    // output must not be mistaken for the next file that gets its number.
    platform::DescriptorStream out(STDOUT_FILENO);
    const std::vector<std::string> arguments = tools::GetCommandLineArgs(argc, argv);
    QCoreApplication application(argc, argv);
    tools::Console console(
        out, platform::colorsAllowed(STDOUT_FILENO) ? tools::Colors::Ansi : tools::Colors::Off,
        platform::isTerminal(STDOUT_FILENO) ? tools::Spinner::Shown : tools::Spinner::Hidden);
    std::error_code error;
    tools::ToolEnvironment environment{
        console, std::filesystem::read_symlink("/proc/self/exe", error),
        [&out](const std::filesystem::path& file) { return startInstalledProgram(out, file); }};

    const std::unique_ptr<tools::TCommand> root =
        tools::TRootCommands::CreateRootCommand(environment);
    root->SetArguments(arguments);
    root->Execute();
    const bool written = platform::finishOutput(out, std::cerr, tools::texts::kOutputError);
    return console.failed() || !written ? 1 : 0;
}
