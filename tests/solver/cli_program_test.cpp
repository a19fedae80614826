#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "solver/command.h"
#include "solver/command_texts.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;
    bool stoppedByTest = false;
    std::chrono::steady_clock::duration elapsed{};
};

// Runs tessaro64-cli with the arguments, collecting both streams; a run that
// outlasts `limit` is ended and marked so.
ProgramRun runProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) {
    ProgramRun run;
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<std::string> words{TESSARO64_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, TESSARO64_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return run;
    }

    pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* targets[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        const auto left = limit - (std::chrono::steady_clock::now() - start);
        if (left <= 0ms) {
            kill(child, SIGKILL);
            run.stoppedByTest = true;
            break;
        }
        if (poll(streams, 2,
                 static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) +
                     1) < 0)
            break;
        for (int index = 0; index < 2; ++index) {
            if (streams[index].fd < 0 || streams[index].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(streams[index].fd, buffer, sizeof buffer);
            if (got > 0) {
                targets[index]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(streams[index].fd);
                streams[index].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& stream : streams)
        if (stream.fd >= 0) close(stream.fd);
    int status = 0;
    waitpid(child, &status, 0);
    run.elapsed = std::chrono::steady_clock::now() - start;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

std::string lines(int first, int last) {
    std::string text;
    for (int number = first; number <= last; ++number)
        text += std::to_string(number) + (number < last ? " " : "\n");
    return text;
}

struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
};

std::string line(std::string_view text) {
    return std::string(text) + "\n";
}

// Every case runs at once in its own process, so the table takes about as
// long as its slowest row.
TEST(Tessaro64Cli, TableOfCommandLines) {
    const std::string usageError =
        "Error: required flag(s) \"z\" not set\n" + solver::usageText() + "\n";
    const std::vector<Case> cases = {
        {"whole pool on one card",
         {"--x", "6", "--y", "6", "--z", "6", "--t", "1"},
         lines(1, 6),
         "",
         0},
        {"equals signs, no guarantee", {"--x=9", "--y=4", "--z=0", "--t=1"}, lines(1, 4), "", 0},
        {"empty card", {"--x", "6", "--y", "0", "--z", "0", "--t", "1"}, "\n", "", 0},
        {"ties in mask order, positional words ignored",
         {"first", "--x", "4", "--y", "2", "--z", "2", "--t", "1", "last"},
         "1 2\n1 3\n2 3\n1 4\n2 4\n3 4\n",
         "",
         0},
        {"all 64 numbers",
         {"--x", "64", "--y", "64", "--z", "64", "--t", "1"},
         lines(1, 64),
         "",
         0},
        {"card larger than pool",
         {"--x", "5", "--y", "6", "--z", "2"},
         line(solver::texts::kOrderError),
         "",
         1},
        {"guarantee larger than card",
         {"--x", "6", "--y", "3", "--z", "4"},
         line(solver::texts::kOrderError),
         "",
         1},
        {"pool over 64",
         {"--x", "70", "--y", "6", "--z", "3"},
         line(solver::texts::kPoolTooLarge),
         "",
         1},
        {"negative values",
         {"--x", "-1", "--y", "-2", "--z", "-3"},
         line(solver::texts::kNegativeValue),
         "",
         1},
        {"no budget", {"--t", "0", "--x", "10", "--y", "6", "--z", "3"}, "", "", 0},
        {"missing option",
         {"--x", "5", "--y", "3"},
         "required flag(s) \"z\" not set\n",
         usageError,
         1},
        {"unknown option",
         {"--x", "5", "--y", "3", "--z", "2", "--bogus"},
         "unknown flag: --bogus\n",
         "Error: unknown flag: --bogus\n" + solver::usageText() + "\n",
         1},
        {"help", {"--help"}, solver::helpText(), "", 0},
        {"short help before missing options", {"-h", "--x", "5"}, solver::helpText(), "", 0},
    };

    std::vector<ProgramRun> runs(cases.size());
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < cases.size(); ++index)
        threads.emplace_back([&, index] { runs[index] = runProgram(cases[index].arguments, 20s); });
    for (std::thread& thread : threads) thread.join();

    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_EQ(runs[index].out, cases[index].out);
        EXPECT_EQ(runs[index].err, cases[index].err);
        EXPECT_EQ(runs[index].status, cases[index].status);
    }
}

TEST(Tessaro64Cli, BudgetAndMemoryLimits) {
    ProgramRun timed;
    ProgramRun huge;
    ProgramRun refused;
    ProgramRun wide;
    std::thread timedRun([&] {
        timed = runProgram({"--x", "4", "--y", "2", "--z", "2", "--t", "2"}, 20s);
    });
    // 9223372037 seconds overflow when turned into nanoseconds: the budget
    // must stay huge, not wrap round to nothing.
    std::thread hugeRun([&] {
        huge = runProgram({"--x", "4", "--y", "2", "--z", "2", "--t", "9223372037"}, 2500ms);
    });
    std::thread refusedRun([&] {
        refused = runProgram({"--x", "64", "--y", "32", "--z", "16"}, 20s);
    });
    std::thread wideRun([&] {
        wide = runProgram({"--x", "63", "--y", "3", "--z", "2", "--t", "1"}, 20s);
    });
    for (std::thread* thread : {&timedRun, &hugeRun, &refusedRun, &wideRun}) thread->join();

    EXPECT_EQ(timed.status, 0);
    EXPECT_GE(timed.elapsed, 2s);
    EXPECT_EQ(timed.out.size(), 24u);

    EXPECT_TRUE(huge.stoppedByTest);
    EXPECT_EQ(huge.out, "");

    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out.rfind("Error: the search for x=64, y=32, z=16 needs about ", 0), 0u)
        << refused.out;
    EXPECT_EQ(refused.err, "");

    EXPECT_EQ(wide.status, 0);
    EXPECT_EQ(std::count(wide.out.begin(), wide.out.end(), '\n'), 651);
    EXPECT_EQ(wide.out.rfind("1 2 3\n", 0), 0u);
    EXPECT_NE(wide.out.find(" 63\n"), std::string::npos);
}

}  // namespace
