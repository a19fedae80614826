#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "tessaro64/core/system_info_thread.h"

using tessaro64::LoadSample;
using tessaro64::TSystemInfoThread;

namespace {

// A sampler that takes `duration` and counts its calls.
struct SlowSampler {
    std::chrono::milliseconds duration;
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);

    TSystemInfoThread::Sampler function() const {
        return [duration = duration, started = started] {
            ++*started;
            std::this_thread::sleep_for(duration);
            return LoadSample{12.5, 40.75};
        };
    }
};

void waitUntilStarted(const SlowSampler& sampler, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (*sampler.started < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GE(*sampler.started, count);
}

// A shutdown that hangs never ends; one that waits for its sample ends well
// within this, however busy the machine.
constexpr int kBoundedShutdownMs = 20000;

}  // namespace

TEST(LoadMonitor, UpdateIntervalIsAtLeastOneHundred) {
    TSystemInfoThread monitor([] { return LoadSample{}; });
    EXPECT_EQ(monitor.UpdateInterval(), 1000);
    monitor.SetUpdateInterval(50);
    EXPECT_EQ(monitor.UpdateInterval(), 100);
    monitor.SetUpdateInterval(250);
    EXPECT_EQ(monitor.UpdateInterval(), 250);
}

TEST(LoadMonitor, SamplesOnlyOnRequestAndHandsTheValuesOver) {
    SlowSampler sampler{std::chrono::milliseconds(20)};
    TSystemInfoThread monitor(sampler.function());
    QSignalSpy updates(&monitor, &TSystemInfoThread::OnUpdateUI);
    monitor.Start();
    QTest::qWait(100);
    EXPECT_EQ(*sampler.started, 0) << "sampled without a request";

    monitor.RequestUpdate();
    ASSERT_TRUE(updates.wait(5000));
    EXPECT_EQ(updates.front().front().value<TSystemInfoThread*>(), &monitor);
    EXPECT_DOUBLE_EQ(monitor.CPUUsage(), 12.5);
    EXPECT_DOUBLE_EQ(monitor.MemoryUsage(), 40.75);
}

TEST(LoadMonitor, RequestsDuringASampleAreAnsweredByIt) {
    SlowSampler sampler{std::chrono::milliseconds(200)};
    TSystemInfoThread monitor(sampler.function());
    QSignalSpy updates(&monitor, &TSystemInfoThread::OnUpdateUI);
    monitor.Start();
    monitor.RequestUpdate();
    waitUntilStarted(sampler, 1);
    for (int tick = 0; tick < 10; ++tick) monitor.RequestUpdate();
    ASSERT_TRUE(updates.wait(5000));
    QTest::qWait(400);
    EXPECT_EQ(*sampler.started, 1) << "requests piled up into a backlog";
    EXPECT_EQ(updates.count(), 1);

    monitor.RequestUpdate();
    ASSERT_TRUE(updates.wait(5000));
    EXPECT_EQ(*sampler.started, 2);
}

TEST(LoadMonitor, ShutdownWithASampleInFlightIsBounded) {
    SlowSampler sampler{std::chrono::milliseconds(300)};
    auto monitor = std::make_unique<TSystemInfoThread>(sampler.function());
    monitor->Start();
    monitor->RequestUpdate();
    waitUntilStarted(sampler, 1);

    QElapsedTimer elapsed;
    elapsed.start();
    monitor->Terminate();
    EXPECT_TRUE(monitor->WaitForTerminate(kBoundedShutdownMs));
    monitor.reset();
    EXPECT_LT(elapsed.elapsed(), kBoundedShutdownMs);
    EXPECT_EQ(*sampler.started, 1);
}

TEST(LoadMonitor, DestructionAloneEndsTheThreadWhileTheUiThreadIsBusy) {
    // The owner never returns to its event loop, so a hand-over can never be
    // served: the worker must still end.
    SlowSampler sampler{std::chrono::milliseconds(50)};
    QElapsedTimer elapsed;
    {
        TSystemInfoThread monitor(sampler.function());
        monitor.Start();
        monitor.RequestUpdate();
        waitUntilStarted(sampler, 1);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(150));  // now waiting on the hand-over
        elapsed.start();
    }
    EXPECT_LT(elapsed.elapsed(), kBoundedShutdownMs);
}

TEST(LoadMonitor, WaitForTerminateTimesOutWhenNotTerminated) {
    TSystemInfoThread monitor([] { return LoadSample{}; });
    monitor.Start();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(monitor.WaitForTerminate(100));
    EXPECT_GE(elapsed.elapsed(), 90);
}
