#pragma once

#include <chrono>
#include <string>

#include "update/core/stop_signal.h"

namespace update {

// How long the updater lets the old program take to end.
struct WaitTiming {
    std::chrono::milliseconds firstPause{2000};
    std::chrono::milliseconds pollInterval{1000};
};

enum class ProcessSearch { Found, NotFound, Unavailable };

// Looks among the user's own processes (other than this one) for one whose
// program file has the name `fileName`, letters compared without regard to
// case. An empty name matches nothing. Unavailable when the process list
// cannot be read.
ProcessSearch findProgramByFileName(const std::string& fileName);

// Waits until no process of the program named `fileName` runs: a first
// pause, then a check after every poll interval, with no time limit. Ends
// early when the list of processes cannot be read or a stop is requested.
void WaitForMainExe(const std::string& fileName, const WaitTiming& timing, StopSignal& stop);

}  // namespace update
