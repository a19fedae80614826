#include <iostream>
#include <string>
#include <vector>

#include "solver/command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return solver::runCommand(arguments, std::cout, std::cerr);
}
