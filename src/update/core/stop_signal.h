#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace update {

// Tells a worker to end early. The worker checks it between steps and
// sleeps on it, so a request ends a pause at once. The worker also marks
// the stretch in which it changes files (see ChangeScope): a stop requested
// there is left to the worker, which undoes its changes, or, once they are
// committed, finishes what follows from them; at any other time the one who
// asks may end the program outright, and learns from `changeCommitted()`
// whether the files were changed.
class StopSignal {
public:
    // True when a change is under way, so that the worker must be left to
    // end by itself; false when nothing is being changed.
    bool request();
    bool requested() const { return requested_.load(); }
    // True once a change has been committed; it stays so.
    bool changeCommitted() const { return committed_.load(); }
    // Pauses for `duration`; false when a stop was requested meanwhile.
    bool sleepFor(std::chrono::milliseconds duration);

    // Marks a change under way while it lives. A stop requested before it
    // began is seen through `requested()` right after: check it before
    // changing anything.
    class ChangeScope {
    public:
        explicit ChangeScope(StopSignal& stop);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

        // The change stands from here on: a stop requested later is still
        // left to the worker, which no longer undoes anything.
        void commit() { stop_.committed_ = true; }

    private:
        StopSignal& stop_;
    };

private:
    std::atomic<bool> requested_{false};
    std::atomic<bool> committed_{false};
    bool changing_ = false;  // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable wakeUp_;
};

}  // namespace update
