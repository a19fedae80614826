#include "tools/core/loading.h"

#include <chrono>

#include "platform/text_encoding.h"

namespace tools {
namespace {

constexpr const char* kSpinnerCharacters[] = {"|", "/", "-", "\\"};

}  // namespace

void TLoading::Start(const std::string& message) {
    if (!console_.showsSpinner() || FThread.joinable()) return;
    FMessage = message;
    FTerminated = false;
    FThread = std::thread([this] { Run(); });
}

void TLoading::Run() {
    size_t index = 0;
    std::unique_lock lock(wakeMutex_);
    while (!FTerminated) {
        console_.writeRaw("\r" + FMessage + " " + kSpinnerCharacters[index]);
        index = (index + 1) % 4;
        wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return FTerminated.load(); });
    }
}

void TLoading::Stop() {
    if (!FThread.joinable()) return;
    {
        std::lock_guard lock(wakeMutex_);
        FTerminated = true;
    }
    wake_.notify_all();
    FThread.join();
    console_.writeRaw("\r" + std::string(platform::utf16Length(FMessage) + 2, ' '));
    console_.writeRaw("\r");
}

}  // namespace tools
