/*
 * Reruns this same executable with the given arguments, with the child's stdout sent into a pipe.
 * The parent reads up to 4095 bytes in one read, then reaps the child with wait4, whose ru_maxrss
 * in KiB becomes the peak in MiB.
 */
#include "child_case.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench_support {

std::optional<ChildCaseResult> runChildCase(const char* self,
                                            const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(self)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        execv(self, argv.data());
        // Exit status 127 marks a failed execv.
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096] = {};
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer - 1);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // Any exit other than status 0, or an empty read, gives nullopt.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || got <= 0)
        return std::nullopt;
    return ChildCaseResult{buffer, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace bench_support
