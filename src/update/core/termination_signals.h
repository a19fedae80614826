#pragma once

#include <signal.h>

#include <array>
#include <thread>

#include "platform/file_descriptor.h"
#include "update/core/stop_signal.h"

namespace update {

// While it lives, SIGTERM, SIGINT and SIGHUP end the program at once when
// nothing is being changed: with `updatedStatus` once a change was committed,
// else with `notUpdatedStatus`. During a change (see StopSignal::ChangeScope)
// each one requests `stop` instead, so that the change is undone, or
// finished once committed, and the program ends by itself. One at a time in
// a process.
class TerminationSignals {
public:
    TerminationSignals(StopSignal& stop, int notUpdatedStatus, int updatedStatus);
    // Puts the previous handlers back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

private:
    void watch();

    StopSignal& stop_;
    const int notUpdatedStatus_;
    const int updatedStatus_;
    // The handler writes a byte into the pipe, the watcher reads it.
    platform::FileDescriptor readEnd_;
    platform::FileDescriptor writeEnd_;
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::thread watcher_;
};

}  // namespace update
