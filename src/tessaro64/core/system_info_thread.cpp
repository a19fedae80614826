/*
 * Runs the sampler on a worker thread launched by Start. Each RequestUpdate wakes the loop, which
 * takes one sample, stores it under the mutex and queues DoUpdateUI to the owning thread. The
 * worker then blocks until that hand-over is acknowledged or termination is set. Terminate wakes
 * every wait, and the destructor joins the thread. WaitForTerminate lets the owning thread wait
 * for the loop's end while still dispatching the hand-overs queued to this object.
 */
#include "tessaro64/core/system_info_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <algorithm>
#include <chrono>

#include "shared/core/system_os_info.h"

namespace tessaro64 {

LoadSample sampleSystemLoad() {
    return {shared::GetCPUUsage(), shared::GetMemoryUsage()};
}

TSystemInfoThread::TSystemInfoThread(Sampler sampler, QObject* parent)
    : QObject(parent), sampler_(std::move(sampler)) {}

TSystemInfoThread::~TSystemInfoThread() {
    Terminate();
    if (thread_.joinable()) thread_.join();
}

void TSystemInfoThread::Start() {
    // Only one worker is launched: a call while the thread is joinable does nothing.
    if (!thread_.joinable()) thread_ = std::thread(&TSystemInfoThread::Execute, this);
}

void TSystemInfoThread::RequestUpdate() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot test its predicate and then miss this
        // notification.
        updateRequested_ = true;
    }
    changed_.notify_all();
}

void TSystemInfoThread::Terminate() {
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
    }
    changed_.notify_all();
}

bool TSystemInfoThread::WaitForTerminate(int timeoutMilliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        // Runs the DoUpdateUI calls the worker has queued to this object, so none is left pending
        // while this thread waits.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        std::unique_lock lock(mutex_);
        // Each pass waits at most 10 ms, so posted calls are dispatched again between passes; a
        // 5000 ms timeout gives about 500 passes.
        if (changed_.wait_until(lock,
                                std::min(deadline, std::chrono::steady_clock::now() +
                                                       std::chrono::milliseconds(10)),
                                [this] { return loopEnded_; }))
            return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
}

double TSystemInfoThread::CPUUsage() const {
    std::lock_guard lock(mutex_);
    return last_.cpuUsage;
}

double TSystemInfoThread::MemoryUsage() const {
    std::lock_guard lock(mutex_);
    return last_.memoryUsage;
}

void TSystemInfoThread::SetUpdateInterval(int milliseconds) {
    // Clamped from below: 50 is stored as 100, 250 stays 250.
    updateInterval_ = std::max(100, milliseconds);
}

void TSystemInfoThread::Execute() {
    quint64 samples = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // A request made before this wait is not lost, because the predicate sees the flag
            // already set.
            changed_.wait(lock, [this] { return updateRequested_ || terminated_; });
        }
        // Tested only after waking, so a sample already started still completes after Terminate.
        // That is why the destructor may wait up to one sample.
        if (terminated_) break;
        // Taken without the lock, so RequestUpdate and the usage getters are not blocked for the
        // length of a sample.
        const LoadSample sample = sampler_();
        {
            std::unique_lock lock(mutex_);
            last_ = sample;
            if (!terminated_) {
                // Numbers each sample so the wait below accepts only the acknowledgement of this
                // one.
                const quint64 current = ++samples;
                QMetaObject::invokeMethod(
                    this, [this, current] { DoUpdateUI(current); }, Qt::QueuedConnection);
                // Keeps last_ unchanged while slots read it, so CPUUsage and MemoryUsage read in
                // one slot come from the same sample.
                changed_.wait(lock, [&] { return handedOver_ >= current || terminated_; });
            }
        }
        // Cleared after the hand-over: requests made during the sample are
        // answered by it instead of queueing another one.
        updateRequested_ = false;
    }
    {
        std::lock_guard lock(mutex_);
        // The flag WaitForTerminate waits for; it is set only after the loop has left.
        loopEnded_ = true;
    }
    changed_.notify_all();
}

void TSystemInfoThread::DoUpdateUI(quint64 sample) {
    // Emitted before handedOver_ moves, so the worker stays blocked until every connected slot has
    // returned.
    emit OnUpdateUI(this);
    {
        std::lock_guard lock(mutex_);
        handedOver_ = sample;
    }
    changed_.notify_all();
}

}  // namespace tessaro64

#include "moc_system_info_thread.cpp"
