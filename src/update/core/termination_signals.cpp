#include "update/core/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace update {
namespace {

// A signal handler may do next to nothing: it only writes a byte, and the
// watcher thread does the rest. The descriptor it writes to is set by other
// threads, hence an atomic that needs no lock.
std::atomic<int> handlerPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);
constexpr char kSignalled = 's';
constexpr char kClosing = 'c';

void onTerminationSignal(int) {
    const int savedErrno = errno;
    const char byte = kSignalled;
    [[maybe_unused]] const ssize_t written = ::write(handlerPipe.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(StopSignal& stop, int notUpdatedStatus, int updatedStatus)
    : stop_(stop), notUpdatedStatus_(notUpdatedStatus), updatedStatus_(updatedStatus) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    readEnd_ = platform::FileDescriptor(ends[0]);
    writeEnd_ = platform::FileDescriptor(ends[1]);
    handlerPipe = writeEnd_.get();
    watcher_ = std::thread([this] { watch(); });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t at = 0; at < kSignals.size(); ++at)
        ::sigaction(kSignals[at], &action, &previous_[at]);
}

TerminationSignals::~TerminationSignals() {
    if (!watcher_.joinable()) return;
    for (size_t at = 0; at < kSignals.size(); ++at)
        ::sigaction(kSignals[at], &previous_[at], nullptr);
    const char byte = kClosing;
    while (::write(writeEnd_.get(), &byte, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
    handlerPipe = -1;
}

void TerminationSignals::watch() {
    char byte = 0;
    while (true) {
        const ssize_t read = ::read(readEnd_.get(), &byte, 1);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0 || byte == kClosing) return;
        // Nothing to undo: the folder stays as it is, whatever window shows.
        if (!stop_.request())
            std::_Exit(stop_.changeCommitted() ? updatedStatus_ : notUpdatedStatus_);
    }
}

}  // namespace update
