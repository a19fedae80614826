#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace update {

// Tells a worker to end early. The worker checks it between steps and
// sleeps on it, so a request ends a pause at once.
class StopSignal {
public:
    void request();
    bool requested() const { return requested_.load(); }
    // Pauses for `duration`; false when a stop was requested meanwhile.
    bool sleepFor(std::chrono::milliseconds duration);

private:
    std::atomic<bool> requested_{false};
    std::mutex mutex_;
    std::condition_variable wakeUp_;
};

}  // namespace update
