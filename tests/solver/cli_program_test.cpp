/*
 * Tests the tessaro64-cli program end to end by spawning it as a child process and checking
 * exactly what it writes to standard output and standard error, and how it exits. runProgram is
 * the only launcher. It wires the child's streams to pipes, to /dev/full or to nothing, and can
 * wrap the child in a shell that sets an address-space limit. It then drains both pipes with poll
 * until they close or a deadline passes, and reaps the child. Each test starts every run on its
 * own thread so the runs proceed in parallel, joins them all, and only then asserts on the test's
 * own thread.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "solver/command.h"
#include "solver/command_texts.h"
#include "solver/greedy_search.h"
#include "solver/machine.h"
#include "test_environment.h"

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VRM_CLANG_ADDRESS_SANITIZER
#endif
#endif

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing_support::TemporaryFolder;

// Result of one child run. status stays -1 unless the child exited normally, so a failed spawn and
// a kill by signal, including the deadline SIGKILL, both read as -1; stoppedByTest singles out the
// deadline case.
struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;
    bool stoppedByTest = false;
    // Measured from just before the spawn to after waitpid, so it spans the child's whole life.
    std::chrono::steady_clock::duration elapsed{};
};

// Where the child's descriptor 1 goes: a pipe read back into ProgramRun::out, /dev/full, where
// every write fails with ENOSPC, or nowhere at all.
enum class StandardOutput { collected, deviceFull, closed };

struct Launch {
    StandardOutput output = StandardOutput::collected;
    // An address-space limit in KiB, as `ulimit -v` sets it; none when 0.
    long addressSpaceKiB = 0;
};

// Runs tessaro64-cli with the arguments, collecting both streams; a run that
// outlasts `limit` is ended and marked so.
ProgramRun runProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds limit,
                      Launch launch = {}) {
    ProgramRun run;
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec matters because runs are spawned concurrently from several threads: without
    // it, another child spawned meanwhile would inherit these write ends, and this run's reads
    // would not see end-of-file until that other child exited. The dup2 copies at 1 and 2 lose the
    // flag, so the child still gets its streams.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (launch.output) {
        case StandardOutput::collected:
            posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
            break;
        case StandardOutput::deviceFull:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case StandardOutput::closed:
            // The child starts with nothing open at descriptor 1.
            posix_spawn_file_actions_addclose(&actions, 1);
            break;
    }
    // Standard error always goes to a pipe, whatever launch.output says.
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // posix_spawn does not search PATH, so argv[0] must be a usable path.
    std::vector<std::string> words{TESSARO64_CLI};
    if (launch.addressSpaceKiB > 0) {
        // The shell sets the limit and then execs the program, which keeps it. In a -c script,
        // "$0" is the first word after the script (the program path) and "$@" is the rest, which
        // are the arguments appended below.
        words = {"/bin/sh", "-c",
                 "ulimit -v " + std::to_string(launch.addressSpaceKiB) + " && exec \"$0\" \"$@\"",
                 TESSARO64_CLI};
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // words is never resized after this point, so the char pointers stay valid until the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or the read ends never reach end-of-file and the loop
    // below would wait out the whole limit.
    close(outPipe[1]);
    close(errPipe[1]);
    // On spawn failure the run comes back with status -1 and empty streams.
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return run;
    }

    // A finished stream leaves the set by having its fd set to -1, which poll ignores; open counts
    // the streams still being read.
    pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* targets[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        // Recomputed on each pass, so the limit counts from the spawn rather than from each poll.
        const auto left = limit - (std::chrono::steady_clock::now() - start);
        // At the deadline the child is killed. The pipes are closed below and waitpid reaps it, so
        // status stays -1.
        if (left <= 0ms) {
            kill(child, SIGKILL);
            run.stoppedByTest = true;
            break;
        }
        // duration_cast truncates, so a remainder of 0.4 ms would become a 0 ms timeout and poll
        // would return at once in a busy loop; the +1 prevents that. A timeout simply loops back
        // to the deadline check, while a poll error ends collection.
        if (poll(streams, 2,
                 static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) +
                     1) < 0)
            break;
        for (int index = 0; index < 2; ++index) {
            if (streams[index].fd < 0 || streams[index].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(streams[index].fd, buffer, sizeof buffer);
            // A read of 0 (end-of-file after POLLHUP) and a read error both retire the stream.
            if (got > 0) {
                targets[index]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(streams[index].fd);
                streams[index].fd = -1;
                --open;
            }
        }
    }
    // Streams left open by the deadline or a poll error are closed here.
    for (const pollfd& stream : streams)
        if (stream.fd >= 0) close(stream.fd);
    int status = 0;
    // After the deadline path, this waits for the SIGKILL to take effect.
    waitpid(child, &status, 0);
    run.elapsed = std::chrono::steady_clock::now() - start;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// Builds one output line with first..last separated by single blanks, e.g. lines(1, 4) is "1 2 3
// 4\n"; when first > last the result is empty.
std::string lines(int first, int last) {
    std::string text;
    for (int number = first; number <= last; ++number)
        text += std::to_string(number) + (number < last ? " " : "\n");
    return text;
}

// One command line, with the exact standard output, standard error and exit status expected from
// it.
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
    // A parse error shows up on standard error as the message prefixed with "Error: ", then the
    // usage text, then a newline.
    const std::string usageError =
        "Error: required flag(s) \"z\" not set\n" + solver::usageText() + "\n";
    // As the row names use them, x is the pool, y the card size, z the guarantee and t the budget
    // in seconds. In the mask-order row, number n stands for bit n-1, so the pairs come out by
    // increasing mask: 3, 5, 6, 9, 10, 12.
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

    // runs is sized before any thread starts and each thread writes only its own slot, so no lock
    // is needed; the vector must not grow while threads run.
    std::vector<ProgramRun> runs(cases.size());
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < cases.size(); ++index)
        threads.emplace_back([&, index] { runs[index] = runProgram(cases[index].arguments, 20s); });
    for (std::thread& thread : threads) thread.join();

    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Labels any failure below with the row's name.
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
        // With a 2 s budget the run is expected to use the whole budget, then print the six pairs
        // of 4 numbers.
        timed = runProgram({"--x", "4", "--y", "2", "--z", "2", "--t", "2"}, 20s);
    });
    // 9223372037 seconds overflow when turned into nanoseconds: the budget
    // must stay huge, not wrap round to nothing.
    std::thread hugeRun([&] {
        // 9223372037 × 10^9 exceeds the int64 maximum of about 9.22 × 10^18. Only the test's own
        // 2.5 s limit may end this run.
        huge = runProgram({"--x", "4", "--y", "2", "--z", "2", "--t", "9223372037"}, 2500ms);
    });
    std::thread refusedRun([&] {
        // This case is expected to be refused on its memory estimate, with no search.
        refused = runProgram({"--x", "64", "--y", "32", "--z", "16"}, 20s);
    });
    std::thread wideRun([&] {
        // Checked below for 651 lines: 63 numbers give 63·62/2 = 1953 pairs and a card of 3 holds
        // 3 pairs, so 1953 / 3 = 651 is the fewest cards that can hold every pair.
        wide = runProgram({"--x", "63", "--y", "3", "--z", "2", "--t", "1"}, 20s);
    });
    for (std::thread* thread : {&timedRun, &hugeRun, &refusedRun, &wideRun}) thread->join();

    EXPECT_EQ(timed.status, 0);
    EXPECT_GE(timed.elapsed, 2s);
    // 24 bytes is the six pairs "1 2\n" … "3 4\n", 4 bytes each.
    EXPECT_EQ(timed.out.size(), 24u);

    // Killed by the test before printing anything, which shows the huge budget was not cut short.
    EXPECT_TRUE(huge.stoppedByTest);
    EXPECT_EQ(huge.out, "");

    EXPECT_EQ(refused.status, 1);
    // rfind(prefix, 0) == 0 is a starts-with test; the refusal goes to standard output, and
    // standard error stays empty.
    EXPECT_EQ(refused.out.rfind("Error: the search for x=64, y=32, z=16 needs about ", 0), 0u)
        << refused.out;
    EXPECT_EQ(refused.err, "");

    EXPECT_EQ(wide.status, 0);
    EXPECT_EQ(std::count(wide.out.begin(), wide.out.end(), '\n'), 651);
    EXPECT_EQ(wide.out.rfind("1 2 3\n", 0), 0u);
    // The top number, 63, must end at least one card.
    EXPECT_NE(wide.out.find(" 63\n"), std::string::npos);
}

// What stands at --file before the run, and what must hold after it.
struct FileCase {
    std::string name;
    std::function<fs::path(const fs::path& folder)> prepare;  // returns the --file value
    // Builds the expected standard output from the target path, since messages embed it.
    std::function<std::string(const fs::path& target)> out;
    int status;
    // Runs after the program, on the test thread, to inspect what was left at the target.
    std::function<void(const fs::path& folder)> check;
};

// The six cards for x=4, y=2, z=2; 24 bytes in all.
constexpr std::string_view kCards = "1 2\n1 3\n2 3\n1 4\n2 4\n3 4\n";

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
std::string contentsOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// lstat rather than stat, so a symlink reports its own type and not its target's; a failing lstat
// records a test failure and returns 0.
mode_t modeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(lstat(file.c_str(), &info), 0) << file;
    return info.st_mode;
}

std::string saved(const fs::path& target) {
    return std::string(solver::texts::kOutputSaved) + target.string() + "\n";
}

// The lambda keeps the string_view, not a copy, so reason must outlive it; that holds for the
// string literals passed here.
std::function<std::string(const fs::path&)> writeError(std::string_view reason) {
    return [reason](const fs::path& target) {
        return std::string(solver::texts::kWriteError) + target.string() + ": " +
               std::string(reason) + "\n";
    };
}

// Whatever stands at the target, --file never turns it into something else:
// devices and FIFOs are written in place, links keep pointing at their
// replaced file, and what may not be written stays as it was.
TEST(Tessaro64Cli, FileTargetsKeepWhatTheyAre) {
    TemporaryFolder folder;
    // Shared by reference between the fifo case's prepare and check: prepare opens the read end
    // before the program runs, and check reads from it and closes it.
    int fifoReader = -1;
    const std::vector<FileCase> cases = {
        {"new file", [](const fs::path& f) { return f / "new.txt"; }, saved, 0,
         [](const fs::path& f) {
             EXPECT_EQ(contentsOf(f / "new.txt"), kCards);
             EXPECT_EQ(modeOf(f / "new.txt") & 0777, 0644u);
         }},
        {"private file",
         [](const fs::path& f) {
             std::ofstream(f / "private.txt") << "old";
             fs::permissions(f / "private.txt", fs::perms(0600));
             return f / "private.txt";
         },
         saved, 0,
         [](const fs::path& f) {
             EXPECT_EQ(contentsOf(f / "private.txt"), kCards);
             EXPECT_EQ(modeOf(f / "private.txt") & 0777, 0600u);
         }},
        {"link to a file",
         [](const fs::path& f) {
             std::ofstream(f / "linked.txt") << "old";
             fs::create_symlink("linked.txt", f / "link");
             return f / "link";
         },
         saved, 0,
         [](const fs::path& f) {
             EXPECT_TRUE(S_ISLNK(modeOf(f / "link")));
             EXPECT_EQ(contentsOf(f / "linked.txt"), kCards);
         }},
        {"fifo with a reader",
         [&fifoReader](const fs::path& f) {
             EXPECT_EQ(mkfifo((f / "fifo").c_str(), 0600), 0);
             // O_NONBLOCK lets a read-side open of a FIFO return at once; a blocking open would
             // wait for a writer that has not started yet.
             fifoReader = open((f / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             return f / "fifo";
         },
         saved, 0,
         [&fifoReader](const fs::path& f) {
             EXPECT_TRUE(S_ISFIFO(modeOf(f / "fifo")));
             char bytes[64] = {};
             // Reads at most 63 bytes, leaving a zero terminator for the std::string; the 24 card
             // bytes fit.
             EXPECT_EQ(read(fifoReader, bytes, sizeof bytes - 1),
                       static_cast<ssize_t>(kCards.size()));
             EXPECT_EQ(std::string(bytes), kCards);
             close(fifoReader);
         }},
        {"fifo without a reader",
         [](const fs::path& f) {
             // With no reader the run must fail with status 1, and the FIFO must still be a FIFO.
             EXPECT_EQ(mkfifo((f / "lonely").c_str(), 0600), 0);
             return f / "lonely";
         },
         writeError("dispositivo inexistente ou sem leitor"), 1,
         [](const fs::path& f) { EXPECT_TRUE(S_ISFIFO(modeOf(f / "lonely"))); }},
        {"read-only file",
         [](const fs::path& f) {
             std::ofstream(f / "locked.txt") << "keep";
             // With mode 0444 the run must fail, and both the contents and the mode must be left
             // as they were.
             fs::permissions(f / "locked.txt", fs::perms(0444));
             return f / "locked.txt";
         },
         writeError("permissão negada"), 1,
         [](const fs::path& f) {
             EXPECT_EQ(contentsOf(f / "locked.txt"), "keep");
             EXPECT_EQ(modeOf(f / "locked.txt") & 0777, 0444u);
         }},
        {"folder",
         [](const fs::path& f) {
             fs::create_directory(f / "cards");
             return f / "cards";
         },
         writeError("é uma pasta"), 1,
         [](const fs::path& f) { EXPECT_TRUE(fs::is_empty(f / "cards")); }},
        {"full device", [](const fs::path&) { return fs::path("/dev/full"); },
         writeError("disco cheio"), 1,
         [](const fs::path&) { EXPECT_TRUE(S_ISCHR(modeOf("/dev/full"))); }},
    };

    std::vector<fs::path> targets;
    // All targets are prepared in order on the test thread before any run starts, so the fifo
    // already has its reader.
    for (const FileCase& c : cases) targets.push_back(c.prepare(folder.path()));
    std::vector<ProgramRun> runs(cases.size());
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        threads.emplace_back([&, index] {
            // targets[index] converts implicitly to std::string for the argument list.
            runs[index] = runProgram(
                {"--x", "4", "--y", "2", "--z", "2", "--t", "1", "--file", targets[index]}, 20s);
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_EQ(runs[index].out, cases[index].out(targets[index]));
        EXPECT_EQ(runs[index].err, "");
        EXPECT_EQ(runs[index].status, cases[index].status);
        cases[index].check(folder.path());
    }
    // Nothing was left beside the targets.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".vrm", 0), 0u) << entry.path();
}

// Cards that cannot reach standard output are reported on the error stream.
TEST(Tessaro64Cli, FailedStandardOutputIsReported) {
    TemporaryFolder folder;
    const fs::path saved = folder.path() / "saved.txt";
    ProgramRun full;
    ProgramRun closed;
    ProgramRun confirmationLost;
    const std::vector<std::string> search = {"--x", "4", "--y", "2", "--z", "2", "--t", "1"};
    std::vector<std::string> toFile = search;
    toFile.insert(toFile.end(), {"--file", saved.string()});
    // Cards go to standard output, where every write fails.
    std::thread fullRun([&] { full = runProgram(search, 20s, {StandardOutput::deviceFull}); });
    // Cards go to standard output, which is not open.
    std::thread closedRun([&] { closed = runProgram(search, 20s, {StandardOutput::closed}); });
    // Cards go to the file, so only the confirmation line is lost; the run must still fail, and
    // the file must still hold the cards.
    std::thread lostRun(
        [&] { confirmationLost = runProgram(toFile, 20s, {StandardOutput::deviceFull}); });
    for (std::thread* thread : {&fullRun, &closedRun, &lostRun}) thread->join();

    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, std::string(solver::texts::kOutputError) + "disco cheio\n");
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, std::string(solver::texts::kOutputError) + "a saída está fechada\n");
    EXPECT_EQ(confirmationLost.status, 1);
    EXPECT_EQ(confirmationLost.err, std::string(solver::texts::kOutputError) + "disco cheio\n");
    EXPECT_EQ(contentsOf(saved), kCards);
}

// Under an address-space limit the search is refused with a message, never
// ended by an uncaught allocation failure (exit status 134): before it starts
// when the estimate is over the limit, or when memory runs out during the run
// because the estimate leaves out what the process maps besides.
TEST(Tessaro64Cli, AddressSpaceLimitIsAClearRefusal) {
#if defined(__SANITIZE_ADDRESS__) || defined(VRM_CLANG_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer needs more address space than any limit here allows";
#endif
    // The program's own estimate for x=24, y=12, z=6 on this machine's processor count, turned
    // from bytes into KiB for ulimit -v and raised by 1024 KiB; e.g. an estimate of 512 MiB gives
    // 524288 + 1024 = 525312 KiB.
    const long tightKiB = static_cast<long>(
        solver::planSearch(24, 12, 6, static_cast<int>(solver::availableProcessors())).memoryBytes /
            1024 +
        1024);
    ProgramRun estimated;
    ProgramRun ranOut;
    std::thread estimatedRun([&] {
        // 2000000 KiB, about 1.9 GiB, is expected to be below this case's estimate, so the run is
        // refused before searching.
        estimated = runProgram({"--x", "64", "--y", "12", "--z", "9", "--t", "1"}, 60s,
                               {.addressSpaceKiB = 2000000});
    });
    std::thread ranOutRun([&] {
        ranOut = runProgram({"--x", "24", "--y", "12", "--z", "6", "--t", "1"}, 60s,
                            {.addressSpaceKiB = tightKiB});
    });
    // Both threads write only their own ProgramRun, so both are joined before any check reads
    // them.
    estimatedRun.join();
    ranOutRun.join();

    EXPECT_EQ(estimated.status, 1);
    EXPECT_EQ(estimated.out.rfind("Error: the search for x=64, y=12, z=9 needs about ", 0), 0u)
        << estimated.out;
    EXPECT_NE(estimated.out.find(" of memory, more than this process may use ("), std::string::npos)
        << estimated.out;
    EXPECT_EQ(estimated.err, "");

    // Running out during the search gives a shorter message than the estimate refusal, with no
    // figures.
    EXPECT_EQ(ranOut.status, 1);
    EXPECT_EQ(
        ranOut.out,
        "Error: the search for x=24, y=12, z=6 needs more memory than this process may use\n");
    EXPECT_EQ(ranOut.err, "");
}

}  // namespace
