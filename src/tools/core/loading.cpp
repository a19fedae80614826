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
    // The first frame is drawn at once, so even a command that ends before
    // the thread gets to run has shown what it was doing.
    drawFrame(0);
    FThread = std::thread([this] { Run(); });
}

void TLoading::drawFrame(size_t index) {
    console_.writeRaw("\r" + FMessage + " " + kSpinnerCharacters[index % 4]);
}

void TLoading::Run() {
    size_t index = 0;
    std::unique_lock lock(wakeMutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100),
                           [this] { return FTerminated.load(); })) {
        drawFrame(++index);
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
