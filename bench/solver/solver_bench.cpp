// Times the covering search on the cases players ask for. Each case runs in a
// child process of its own, so that its peak memory is its own; the plain
// greedy rule runs beside it where it can finish within the time limit, and
// the two outputs are compared byte for byte.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "literal_scan.h"
#include "platform/small_file.h"
#include "solver/binomial.h"
#include "solver/command.h"
#include "solver/covering_system.h"
#include "solver/greedy_search.h"
#include "solver/machine.h"
#include "solver/worker_pool.h"

namespace {

// One covering request: cards of Y numbers out of X, held as X-bit masks, chosen so that every
// Z-subset lies inside some card.
struct Case {
    int X, Y, Z;
};

// The default table, used when no X,Y,Z argument is given; every entry keeps Z <= Y <= X <= 64, as
// the command-line check demands.
const Case kCases[] = {{22, 6, 3},   {17, 8, 5},   {20, 10, 5}, {25, 15, 14}, {25, 15, 13},
                       {25, 15, 12}, {25, 15, 11}, {30, 6, 3},  {49, 6, 3},   {60, 6, 3},
                       {60, 6, 4},   {64, 6, 3},   {50, 10, 3}};

// The plain rule costs about C(X,Y) * C(X,Z) subset tests a step; beyond this
// many its first step alone takes minutes.
constexpr double kHopelessLiteralWork = 2e11;
// The cap passed to readSmallFile when loading both output texts for the byte comparison: 2^30
// bytes, 1 GiB.
constexpr std::size_t kLargestOutput = std::size_t{1} << 30;

// What measureInChild reports; a default value, with finished false, stands for a failed pipe, a
// timeout, a failed child or an unreadable report.
struct Measured {
    bool finished = false;
    std::size_t cards = 0;
    double seconds = 0;
    // The child's ru_maxrss, read as KiB and printed divided by 1024 as MiB.
    long peakKiB = 0;
    int threads = 0;
    // -1 when the plan keeps exact scores, otherwise the plan's lowNumbers; main prints it as the
    // method column.
    int lowNumbers = 0;
    // Set only once the report has parsed, so the comparison reads only the files of finished
    // runs.
    std::string outputPath;
};

// Turns raw masks into the solver's own output text by making them the bestCover of a fresh
// covering system. The plain scan's cover and the fast search's cover are then printed the same
// way and can be compared byte for byte.
std::string cardsText(int X, int Y, int Z, const std::vector<std::uint64_t>& masks) {
    solver::CoveringSystem system = solver::NewCoveringSystem(X, Y, Z);
    for (const std::uint64_t mask : masks) system.bestCover.push_back(solver::Set{mask});
    return solver::output(solver::Result(system));
}

// Runs `work` in a child process; it reports its cards, threads and block
// layout, and writes its output text to `outputPath`. Gives up after `limit`.
Measured measureInChild(
    const std::function<std::vector<std::uint64_t>(int& threads, int& lowNumbers)>& work,
    const Case& c, const std::string& outputPath, std::chrono::seconds limit) {
    // The child writes a report of at most 255 bytes, well under a pipe's buffer, so its write
    // does not block while the parent only polls for its exit.
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        int threads = 1;
        int lowNumbers = 0;
        const auto start = std::chrono::steady_clock::now();
        // threads starts at 1 and lowNumbers at 0, so a work function that ignores them, like the
        // plain scan, reports one thread.
        const std::vector<std::uint64_t> cover = work(threads, lowNumbers);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Peak memory is taken after the work but before the output text is built, so building
        // that text is not counted in the peak.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::ofstream(outputPath, std::ios::binary) << cardsText(c.X, c.Y, c.Z, cover);
        char report[256];
        const int length = std::snprintf(report, sizeof report, "%zu %.6f %ld %d %d", cover.size(),
                                         seconds, usage.ru_maxrss, threads, lowNumbers);
        // A short write ends the child with status 2, which the parent counts as a failure.
        if (write(channel[1], report, static_cast<std::size_t>(length)) != length) _exit(2);
        _exit(0);
    }
    close(channel[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // Polls every 20 ms instead of blocking, so that a child still running past the deadline can
    // be killed with SIGKILL and reaped; that path returns finished false.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(channel[0]);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Zero-filled and read with one byte to spare, so the text stays null-terminated for
    // istringstream.
    char report[256] = {};
    const ssize_t got = read(channel[0], report, sizeof report - 1);
    close(channel[0]);
    Measured measured;
    // A killed, crashed or nonzero-exit child, or an empty pipe, leaves finished false.
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return measured;
    std::istringstream fields(report);
    fields >> measured.cards >> measured.seconds >> measured.peakKiB >> measured.threads >>
        measured.lowNumbers;
    // finished is true only if all five fields parsed; for example, "1234 0.5 20480 8 -1" gives
    // 1234 cards, a 20 MiB peak, 8 threads and the exact method.
    measured.finished = static_cast<bool>(fields);
    measured.outputPath = outputPath;
    return measured;
}

// Returns the first three fields of /proc/loadavg, the 1, 5 and 15 minute load averages.
std::string loadAverage() {
    std::ifstream stream("/proc/loadavg");
    std::string one, five, fifteen;
    stream >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void printUsage() {
    std::puts(
        "usage: solver_bench [--literal-limit SECONDS] [--no-literal] [X,Y,Z ...]\n"
        "Without cases it runs the whole table. The method column says whether the\n"
        "search kept an exact score per card or bounds per block of cards that\n"
        "differ in k low numbers.");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Case> cases;
    long literalLimit = 60;
    bool literal = true;
    // Flags and cases may come in any order. Each X,Y,Z must satisfy 0 <= Z <= Y <= X <= 64, since
    // cards are 64-bit masks. Anything else prints the usage and exits with 0 for -h or --help,
    // and with 1 otherwise.
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        Case c{};
        // The index + 1 < argc test sends a trailing --literal-limit with no value on to the usage
        // branch.
        if (argument == "--literal-limit" && index + 1 < argc) {
            literalLimit = std::atol(argv[++index]);
        } else if (argument == "--no-literal") {
            literal = false;
        } else if (std::sscanf(argument.c_str(), "%d,%d,%d", &c.X, &c.Y, &c.Z) == 3 && c.Z >= 0 &&
                   c.Z <= c.Y && c.Y <= c.X && c.X <= 64) {
            cases.push_back(c);
        } else {
            printUsage();
            return argument == "-h" || argument == "--help" ? 0 : 1;
        }
    }
    // With no case given, all thirteen entries of kCases run.
    if (cases.empty()) cases.assign(std::begin(kCases), std::end(kCases));

    const std::string folder = std::filesystem::temp_directory_path().string();
    std::printf("logical processors: %lld, load average at start: %s\n",
                static_cast<long long>(solver::availableProcessors()), loadAverage().c_str());
    std::printf("%-12s %9s %12s %10s %8s %6s %12s %10s %10s\n", "case", "cards", "first run s",
                "peak MiB", "threads", "method", "literal s", "speed-up", "identical");
    for (const Case& c : cases) {
        char name[32];
        std::snprintf(name, sizeof name, "(%d,%d,%d)", c.X, c.Y, c.Z);
        // The process id in the name keeps output files apart between concurrent runs of the
        // bench.
        const std::string base = folder + "/solver_bench_" + std::to_string(getpid()) + "_" +
                                 std::to_string(c.X) + "_" + std::to_string(c.Y) + "_" +
                                 std::to_string(c.Z);
        // The fast search gets a one-hour limit. Its pool uses every logical processor, and
        // planSearch chooses between exact scores and block bounds from X, Y, Z and the pool size.
        const Measured fast = measureInChild(
            [&](int& threads, int& lowNumbers) {
                solver::WorkerPool pool(static_cast<int>(solver::availableProcessors()));
                const solver::SearchPlan plan = solver::planSearch(c.X, c.Y, c.Z, pool.size());
                threads = pool.size();
                lowNumbers = plan.exactScores ? -1 : plan.lowNumbers;
                std::vector<std::uint64_t> masks;
                for (const solver::Set& card : solver::greedyCover(c.X, c.Y, c.Z, plan, pool))
                    masks.push_back(card.mask);
                return masks;
            },
            c, base + ".search", std::chrono::hours(1));

        // Dashes fill the three literal columns whenever the plain scan does not run.
        std::string literalColumns = "           -          -          -";
        // Estimated cost of the plain scan's first step. For example, (22,6,3) gives 74,613 *
        // 1,540, about 1.15e8, which is under kHopelessLiteralWork, so the scan runs. (25,15,12)
        // gives 3,268,760 * 5,200,300, about 1.7e13, so it is skipped.
        const double literalWork = static_cast<double>(solver::binomial(c.X, c.Y)) *
                                   static_cast<double>(solver::binomial(c.X, c.Z));
        // Besides the estimate, X must be below 40, so the plain scan never runs for (49,6,3), the
        // 60-number cases, (64,6,3) or (50,10,3).
        if (literal && literalWork < kHopelessLiteralWork && c.X < 40) {
            const Measured plain = measureInChild(
                [&](int&, int&) { return solver_bench::literalScanCover(c.X, c.Y, c.Z); }, c,
                base + ".literal", std::chrono::seconds(literalLimit));
            char columns[96];
            // If either run did not finish, the columns read "over limit".
            if (plain.finished && fast.finished) {
                const platform::Result<std::string> plainText =
                    platform::readSmallFile(plain.outputPath, kLargestOutput);
                const platform::Result<std::string> fastText =
                    platform::readSmallFile(fast.outputPath, kLargestOutput);
                const bool identical =
                    plainText.ok() && fastText.ok() && plainText.value() == fastText.value();
                // The speed-up is plain seconds over fast seconds. identical is yes only if both
                // files were read within kLargestOutput and match byte for byte.
                std::snprintf(columns, sizeof columns, " %12.3f %10.0f %10s", plain.seconds,
                              plain.seconds / fast.seconds, identical ? "yes" : "NO");
            } else {
                std::snprintf(columns, sizeof columns, " %12s %10s %10s", "over limit", "-", "-");
            }
            literalColumns = columns;
            // The plain output is removed once compared; the fast output is removed after its row
            // is printed.
            std::remove((base + ".literal").c_str());
        }
        if (fast.finished) {
            // A lowNumbers of -1 marks exact scores; any other value k is printed as "k=" followed
            // by k.
            const std::string method =
                fast.lowNumbers < 0 ? "exact" : "k=" + std::to_string(fast.lowNumbers);
            std::printf("%-12s %9zu %12.3f %10.1f %8d %6s%s\n", name, fast.cards, fast.seconds,
                        static_cast<double>(fast.peakKiB) / 1024.0, fast.threads, method.c_str(),
                        literalColumns.c_str());
        } else {
            std::printf("%-12s did not finish\n", name);
        }
        // Flushing after each row shows each result while later cases still run.
        std::fflush(stdout);
        std::remove((base + ".search").c_str());
    }
    return 0;
}
