/*
 * Runs one job on the calling thread and on threads started with the first job. Each job raises a
 * generation counter under the mutex. Workers watch that counter briefly, then sleep on the
 * condition variable, and count running_ down when their call returns. The caller spins until
 * running_ reaches zero, then rethrows the first exception any call threw.
 */
#include "solver/worker_pool.h"

#include <utility>

namespace solver {
namespace {

// About a tenth of a millisecond of watching before a worker sleeps.
constexpr int kWatchRounds = 1 << 12;

void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

// Fewer than one worker becomes one: the calling thread alone, and no threads are ever started.
WorkerPool::WorkerPool(int workers) : workers_(workers < 1 ? 1 : workers) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::run(const std::function<void(int)>& job) {
    if (threads_.empty()) {
        for (int index = 1; index < workers_; ++index)
            threads_.emplace_back([this, index] { serve(index); });
    }
    // running_ and job_ are set before the generation rises; its release increment makes them
    // visible to workers that read the new generation with acquire.
    running_.store(static_cast<int>(threads_.size()), std::memory_order_relaxed);
    job_.store(&job, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        // Raising it under the mutex keeps a worker from checking the predicate and then sleeping
        // past this notification.
        generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    runJob(job, 0);
    // Waits until every worker has counted down; the acquire load makes their writes visible here.
    for (int round = 0; running_.load(std::memory_order_acquire) != 0; ++round) {
        if (round < kWatchRounds)
            pause();
        else
            std::this_thread::yield();
    }
    std::exception_ptr failure;
    {
        std::lock_guard lock(mutex_);
        // Taken and cleared, so a later run does not rethrow it.
        failure = std::exchange(failure_, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

void WorkerPool::runJob(const std::function<void(int)>& job, int workerIndex) {
    try {
        job(workerIndex);
    } catch (...) {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
    }
}

void WorkerPool::serve(int workerIndex) {
    // The generation last served; any other value means a new job is waiting.
    std::uint64_t seen = 0;
    for (;;) {
        bool started = false;
        for (int round = 0; round < kWatchRounds; ++round) {
            if (generation_.load(std::memory_order_acquire) != seen ||
                stopping_.load(std::memory_order_relaxed)) {
                started = true;
                break;
            }
            pause();
        }
        if (!started) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] {
                return stopping_.load() || generation_.load(std::memory_order_acquire) != seen;
            });
        }
        if (stopping_.load()) return;
        seen = generation_.load(std::memory_order_acquire);
        runJob(*job_.load(std::memory_order_relaxed), workerIndex);
        // Counted down only after runJob returns, also when the job threw, so run still sees every
        // call end.
        running_.fetch_sub(1, std::memory_order_acq_rel);
    }
}

}  // namespace solver
