#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/descriptor_stream.h"
#include "solver/command.h"
#include "solver/command_texts.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    platform::DescriptorStream out(STDOUT_FILENO);
    const int status = solver::runCommand(arguments, out, std::cerr);
    // Cards that never reached standard output are lost: say so where it
    // can still be seen.
    return platform::finishOutput(out, std::cerr, solver::texts::kOutputError) ? status : 1;
}
