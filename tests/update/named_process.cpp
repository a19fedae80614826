/*
 * Gives tests a real process with a chosen file name: a copy of /bin/sleep placed in the folder,
 * made owner-executable and spawned for 30 seconds; a failed spawn leaves pid_ at -1. end() sends
 * SIGTERM, reaps the child and clears pid_, so a later call, as the destructor makes, does
 * nothing.
 */
#include "named_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

namespace update_testing {

NamedProcess::NamedProcess(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path program = folder / name;
    std::filesystem::copy_file("/bin/sleep", program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::string path = program.string();
    std::string seconds = "30";
    char* arguments[] = {path.data(), seconds.data(), nullptr};
    if (::posix_spawn(&pid_, path.c_str(), nullptr, nullptr, arguments, environ) != 0) pid_ = -1;
}

NamedProcess::~NamedProcess() {
    end();
}

void NamedProcess::end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace update_testing
