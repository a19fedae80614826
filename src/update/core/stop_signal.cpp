#include "update/core/stop_signal.h"

namespace update {

void StopSignal::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wakeUp_.notify_all();
}

bool StopSignal::sleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !wakeUp_.wait_for(lock, duration, [this] { return requested_.load(); });
}

}  // namespace update
