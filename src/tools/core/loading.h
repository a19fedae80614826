#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "tools/core/console.h"

namespace tools {

// A text spinner drawn on its own thread while a command works. It draws only
// when the console shows a spinner (a terminal); elsewhere it does nothing.
// Nothing else may be printed between Start and Stop.
class TLoading {
public:
    explicit TLoading(Console& console) : console_(console) {}
    TLoading(const TLoading&) = delete;
    TLoading& operator=(const TLoading&) = delete;
    ~TLoading() { Stop(); }

    void Start(const std::string& message);
    // Ends the spinner and blanks its line, leaving the cursor at its start.
    void Stop();

private:
    void drawFrame(size_t index);
    void Run();

    Console& console_;
    std::thread FThread;
    std::string FMessage;
    std::atomic<bool> FTerminated{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
};

}  // namespace tools
