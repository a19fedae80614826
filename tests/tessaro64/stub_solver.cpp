// A stand-in for tessaro64-cli that behaves as the window's tests need:
// "--mode NAME" after the solver's own options picks the behaviour.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

namespace {

void say(const std::string& text) {
    // Unbuffered, so each call reaches the pipe as its own write.
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(9);
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string option(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = option(argc, argv, "--mode");
    if (mode == "split") {
        // The first card echoes the options; the second is cut in the middle
        // of a number; blank lines are no cards; the last one has no break.
        say(option(argc, argv, "--x") + " " + option(argc, argv, "--y") + " " +
            option(argc, argv, "--z") + "\n1 2 1");
        pause(150);
        say("0 11 12\r");
        pause(150);
        say("\n   \n\t\r\n3 4 5 6 7 8\n9 10 11 12 13 14");
        return 0;
    }
    if (mode == "three") {
        say("1 2 3\n4 5 6\n7 8 9\n");
        return 0;
    }
    if (mode == "many") {
        std::string cards;
        for (int card = 1; card <= 300; ++card)
            cards += std::to_string(card) + " " + std::to_string(card + 1) + "\n";
        say(cards);
        return 0;
    }
    if (mode == "slow") {
        say("1 2 3\n");
        pause(1500);
        say("4 5 6\n");
        return 0;
    }
    if (mode == "hang") {
        say("1 2 3\n");
        pause(60000);
        return 0;
    }
    if (mode == "fail") {
        say("Error: y must not be greater than x, and z must not be greater than y\n");
        return 1;
    }
    if (mode == "silent-fail") return 3;
    if (mode == "crash") {
        say("1 2 3\n");
        std::raise(SIGKILL);
    }
    return 0;
}
