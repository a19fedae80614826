#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace solver {

// A fixed set of threads that run one job together: run(job) calls
// job(workerIndex) once on every worker, the calling thread being worker 0,
// and returns when all calls have returned. A search hands out many short
// jobs in a row, so idle workers watch for the next one for a little while
// before they go to sleep. The threads start with the first job that needs
// them. An exception thrown by the job on any worker (an allocation that
// fails) comes out of run() on the calling thread, once all calls are over.
class WorkerPool {
public:
    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return workers_; }
    void run(const std::function<void(int)>& job);

private:
    void serve(int workerIndex);
    void runJob(const std::function<void(int)>& job, int workerIndex);

    int workers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<const std::function<void(int)>*> job_{nullptr};
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<int> running_{0};
    std::atomic<bool> stopping_{false};
    std::exception_ptr failure_;  // the first job's exception, under mutex_
};

}  // namespace solver
