#include "update/core/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace update {
namespace {

// A signal handler may do next to nothing: it only writes a byte, and the
// watcher thread does the rest.
int handlerPipe = -1;
constexpr char kSignalled = 's';
constexpr char kClosing = 'c';

void onTerminationSignal(int) {
    const int savedErrno = errno;
    const char byte = kSignalled;
    [[maybe_unused]] const ssize_t written = ::write(handlerPipe, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(StopSignal& stop) : stop_(stop) {
    if (::pipe2(pipe_, O_CLOEXEC) != 0) return;
    handlerPipe = pipe_[1];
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
    while (::write(pipe_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
    handlerPipe = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::watch() {
    char byte = 0;
    while (true) {
        const ssize_t read = ::read(pipe_[0], &byte, 1);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0 || byte == kClosing) return;
        stop_.request();
    }
}

}  // namespace update
