#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "archive_builder.h"
#include "named_process.h"
#include "update/core/process_watch.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using update::ProcessSearch;
using update_testing::NamedProcess;

std::string uniqueName(const char* stem) {
    return stem + std::to_string(::getpid());
}

bool becomesTrue(const std::atomic<bool>& flag, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    return flag;
}

TEST(ProcessWatchTest, FindsTheUsersProcessByProgramNameWhateverTheCase) {
    update_testing::TemporaryFolder folder;
    const std::string name = uniqueName("VrmSleeper");
    NamedProcess process(folder.path(), name);
    ASSERT_TRUE(process.running());

    EXPECT_EQ(update::findProgramByFileName(name), ProcessSearch::Found);
    std::string otherCase = name;
    for (char& character : otherCase) character = static_cast<char>(std::tolower(character));
    EXPECT_EQ(update::findProgramByFileName(otherCase), ProcessSearch::Found);
    EXPECT_EQ(update::findProgramByFileName(name + "x"), ProcessSearch::NotFound);
    EXPECT_EQ(update::findProgramByFileName(""), ProcessSearch::NotFound);

    process.end();
    EXPECT_EQ(update::findProgramByFileName(name), ProcessSearch::NotFound);
}

TEST(ProcessWatchTest, WaitHoldsWhileTheProgramRunsAndEndsWhenItExits) {
    update_testing::TemporaryFolder folder;
    const std::string name = uniqueName("TESSARO-old-");
    NamedProcess process(folder.path(), name);
    ASSERT_TRUE(process.running());

    update::StopSignal stop;
    std::atomic<bool> waited{false};
    std::thread waiter([&] {
        update::WaitForMainExe(name, {10ms, 10ms}, stop);
        waited = true;
    });
    EXPECT_FALSE(becomesTrue(waited, 300ms));
    process.end();
    EXPECT_TRUE(becomesTrue(waited, 60s));
    stop.request();
    waiter.join();
}

TEST(ProcessWatchTest, WaitPausesFirstEvenWithoutAProgramAndEndsOnAStopRequest) {
    update::StopSignal stop;
    std::atomic<bool> waited{false};
    std::thread waiter([&] {
        update::WaitForMainExe("", {60s, 1s}, stop);
        waited = true;
    });
    EXPECT_FALSE(becomesTrue(waited, 100ms));
    stop.request();
    EXPECT_TRUE(becomesTrue(waited, 60s));
    waiter.join();
}

}  // namespace
