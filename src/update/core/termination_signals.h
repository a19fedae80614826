#pragma once

#include <signal.h>

#include <array>
#include <thread>

#include "update/core/stop_signal.h"

namespace update {

// While it lives, SIGTERM, SIGINT and SIGHUP do not end the program: each one
// requests `stop`, so that an update under way is undone and the program
// ends by itself. One at a time in a process.
class TerminationSignals {
public:
    explicit TerminationSignals(StopSignal& stop);
    // Puts the previous handlers back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

private:
    void watch();

    StopSignal& stop_;
    int pipe_[2] = {-1, -1};  // the handler writes, the watcher reads
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::thread watcher_;
};

}  // namespace update
