#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tessaro64 {

struct LoadSample {
    double cpuUsage = 0;
    double memoryUsage = 0;
};

// The processor and memory load of the machine; takes about half a second.
LoadSample sampleSystemLoad();

// Samples the machine's load on a worker thread, only when asked, and hands
// each result to the thread that owns this object: the worker waits until
// `OnUpdateUI` has run there (or termination is requested, so a shutdown
// never waits on a hand-over).
class TSystemInfoThread : public QObject {
    Q_OBJECT
public:
    using Sampler = std::function<LoadSample()>;

    explicit TSystemInfoThread(Sampler sampler = sampleSystemLoad, QObject* parent = nullptr);
    // Requests termination and waits for the loop, which ends after at most
    // the sample in flight.
    ~TSystemInfoThread() override;

    void Start();
    // Asks for a sample; requests made while one is taken are answered by it.
    void RequestUpdate();
    void Terminate();
    // Waits up to `timeoutMilliseconds` for the loop to end, delivering the
    // worker's hand-overs meanwhile. True when it ended in time.
    bool WaitForTerminate(int timeoutMilliseconds);

    double CPUUsage() const;
    double MemoryUsage() const;
    int UpdateInterval() const { return updateInterval_; }
    // Stores at least 100. The loop samples on request, not by this interval.
    void SetUpdateInterval(int milliseconds);

signals:
    void OnUpdateUI(tessaro64::TSystemInfoThread* sender);

private:
    void Execute();
    void DoUpdateUI(quint64 sample);

    Sampler sampler_;
    std::thread thread_;
    std::atomic<bool> updateRequested_{false};
    std::atomic<bool> terminated_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_.
    bool loopEnded_ = false;
    quint64 handedOver_ = 0;
    LoadSample last_;
    int updateInterval_ = 1000;
};

}  // namespace tessaro64
