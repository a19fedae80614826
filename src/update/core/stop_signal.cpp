/*
 * A stop flag guarded by a mutex: request sets it, wakes sleepers and reports whether a
 * ChangeScope is open. sleepFor returns false as soon as a stop is requested.
 */
#include "update/core/stop_signal.h"

namespace update {

bool StopSignal::request() {
    bool changing = false;
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
        changing = changing_;
    }
    // Notified after unlocking, so woken sleepers need not wait for the lock.
    wakeUp_.notify_all();
    return changing;
}

bool StopSignal::sleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !wakeUp_.wait_for(lock, duration, [this] { return requested_.load(); });
}

StopSignal::ChangeScope::ChangeScope(StopSignal& stop) : stop_(stop) {
    std::lock_guard lock(stop_.mutex_);
    stop_.changing_ = true;
}

StopSignal::ChangeScope::~ChangeScope() {
    std::lock_guard lock(stop_.mutex_);
    stop_.changing_ = false;
}

}  // namespace update
