/*
 * Finds whether one of the user's own processes runs a program with a given file name, and waits
 * until none does. findProgramByFileName scans the numbered folders of /proc, skipping this
 * process and processes of other users. It reads each process's exe link and compares the
 * program's file name without regard to case. WaitForMainExe pauses once, then repeats the search
 * after each poll interval until it stops reporting Found or a stop cuts a sleep short.
 */
#include "update/core/process_watch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cctype>
#include <filesystem>
#include <memory>

namespace update {
namespace {

bool isProcessFolder(const char* name) {
    // Only non-empty, all-digit names are process folders; "self" and other names are skipped.
    if (*name == '\0') return false;
    for (const char* character = name; *character != '\0'; ++character)
        if (!std::isdigit(static_cast<unsigned char>(*character))) return false;
    return true;
}

// The file name of a process's program, or empty when it cannot be read
// (another user's process, a process that ended, a kernel thread).
std::string programFileName(const std::string& processFolder) {
    struct stat owner {};
    // The folder's owner is compared with the real user ID.
    if (::stat(processFolder.c_str(), &owner) != 0 || owner.st_uid != ::getuid()) return {};
    std::error_code error;
    std::string program = std::filesystem::read_symlink(processFolder + "/exe", error).string();
    if (error) return {};
    // A program whose file was replaced while it runs still counts.
    constexpr std::string_view kDeleted = " (deleted)";
    // The size check keeps a name that consists only of " (deleted)".
    if (program.size() > kDeleted.size() && program.ends_with(kDeleted))
        program.resize(program.size() - kDeleted.size());
    return std::filesystem::path(program).filename().string();
}

bool sameNameIgnoringCase(const std::string& left, const std::string& right) {
    return QString::fromStdString(left).compare(QString::fromStdString(right),
                                                Qt::CaseInsensitive) == 0;
}

}  // namespace

ProcessSearch findProgramByFileName(const std::string& fileName) {
    const std::unique_ptr<DIR, int (*)(DIR*)> processes(::opendir("/proc"), ::closedir);
    // /proc is opened before the empty-name check, so Unavailable is reported even for an empty
    // name.
    if (!processes) return ProcessSearch::Unavailable;
    if (fileName.empty()) return ProcessSearch::NotFound;

    const std::string self = std::to_string(::getpid());
    while (const dirent* entry = ::readdir(processes.get())) {
        if (!isProcessFolder(entry->d_name) || entry->d_name == self) continue;
        const std::string program = programFileName(std::string("/proc/") + entry->d_name);
        if (!program.empty() && sameNameIgnoringCase(program, fileName))
            return ProcessSearch::Found;
    }
    return ProcessSearch::NotFound;
}

void WaitForMainExe(const std::string& fileName, const WaitTiming& timing, StopSignal& stop) {
    if (!stop.sleepFor(timing.firstPause)) return;
    // Both NotFound and Unavailable end the wait.
    while (findProgramByFileName(fileName) == ProcessSearch::Found) {
        if (!stop.sleepFor(timing.pollInterval)) return;
    }
}

}  // namespace update
