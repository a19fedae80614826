// Times the combined join of the file join plug-in: 7 files of 6 lines
// (279,936 lines, run to the end) and 3 files of 1,000 lines (10^9 lines,
// cancelled after 2 s). Each case runs in a child process of its own, so that
// its peak memory is its own: the peak should not grow with the output, which
// is streamed to the file. For the cancelled case it also measures how long
// the run takes to notice the cancel, and to return with its output in place.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "child_case.h"
#include "plugins/filejoin/core/combined_join.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Bets of five numbers; line i of file f differs from every other line.
void writeInputs(const fs::path& folder, int files, int lines, std::vector<fs::path>& paths) {
    for (int f = 0; f < files; ++f) {
        paths.push_back(folder / ("file" + std::to_string(f) + ".txt"));
        std::ofstream out(paths.back(), std::ios::binary);
        for (int i = 0; i < lines; ++i) {
            char bet[64];  // room for any int, so the format cannot be cut
            std::snprintf(bet, sizeof bet, "%02d %02d %02d %02d %02d\r\n", f * 10 + i % 10,
                          i / 10 % 100, i / 1000 + 50, 60 + f, 99 - i % 40);
            out << bet;
        }
    }
}

std::uint64_t countLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> block(1 << 20);
    std::uint64_t breaks = 0;
    bool any = false;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        any = true;
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            breaks += block[static_cast<std::size_t>(i)] == '\n';
    }
    return any ? breaks + 1 : 0;
}

struct Figures {
    double seconds = 0;
    std::uint64_t lines = 0;
    double noticedMs = -1;   // cancel asked until the run noticed it
    double returnedMs = -1;  // cancel asked until the run returned, output in place
    double peakMiB = 0;
};

// One case: writes the inputs, runs the join, prints its figures.
int runCase(int files, int lines, double cancelAfterSeconds, const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<fs::path> paths;
    writeInputs(folder, files, lines, paths);
    auto lists = filejoin::LoadFileLists(paths);
    if (!lists) return std::fprintf(stderr, "%s\n", lists.error().message.c_str()), 1;

    std::atomic<bool> stop{false};
    std::atomic<Clock::rep> stopAsked{0};
    Clock::time_point noticed{};
    std::thread canceller;
    if (cancelAfterSeconds > 0) {
        canceller = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(cancelAfterSeconds));
            stopAsked = Clock::now().time_since_epoch().count();
            stop = true;
        });
    }
    const filejoin::ProgressCheck check = [&](int) {
        if (!stop) return false;
        noticed = Clock::now();
        return true;
    };
    const fs::path output = folder / "combined.txt";
    const auto start = Clock::now();
    auto run = filejoin::GenerateCombinations(lists.value(), output, {}, {}, check);
    const auto end = Clock::now();
    if (canceller.joinable()) canceller.join();
    if (!run) return std::fprintf(stderr, "%s\n", run.error().message.c_str()), 1;

    Figures figures;
    figures.seconds = std::chrono::duration<double>(end - start).count();
    figures.lines = countLines(output);
    if (run.value() == filejoin::JoinEnd::cancelled) {
        const Clock::time_point asked{Clock::duration(stopAsked.load())};
        figures.noticedMs = millisecondsBetween(asked, noticed);
        figures.returnedMs = millisecondsBetween(asked, end);
        figures.seconds = std::chrono::duration<double>(noticed - start).count();
    }
    std::printf("%.6f %llu %.3f %.3f\n", figures.seconds,
                static_cast<unsigned long long>(figures.lines), figures.noticedMs,
                figures.returnedMs);
    return 0;
}

// Runs one case in a child process and reads its figures and peak memory.
bool runChild(const char* self, int files, int lines, double cancelAfter, const fs::path& folder,
              Figures& out) {
    const auto result =
        bench_support::runChildCase(self, {"--case", std::to_string(files), std::to_string(lines),
                                           std::to_string(cancelAfter), folder.string()});
    if (!result) return false;
    out.peakMiB = result->peakMiB;
    unsigned long long lineCount = 0;
    const bool read = std::sscanf(result->output.c_str(), "%lf %llu %lf %lf", &out.seconds,
                                  &lineCount, &out.noticedMs, &out.returnedMs) == 4;
    out.lines = lineCount;
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--case")
        return runCase(std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]), argv[5]);
    const fs::path folder =
        fs::temp_directory_path() / ("plugins_bench." + std::to_string(getpid()));
    Figures small;
    Figures large;
    const bool ran = runChild(argv[0], 7, 6, 0, folder / "small", small) &&
                     runChild(argv[0], 3, 1000, 2.0, folder / "large", large);
    fs::remove_all(folder);
    if (!ran) return std::printf("the combined join failed\n"), 1;

    const double smallRate = static_cast<double>(small.lines) / small.seconds;
    const double largeRate = static_cast<double>(large.lines) / large.seconds;
    std::printf("7 files x 6 lines:     %9llu lines in %.3f s, %12.0f lines/s, peak %6.1f MiB\n",
                static_cast<unsigned long long>(small.lines), small.seconds, smallRate,
                small.peakMiB);
    std::printf(
        "3 files x 1,000 lines: %9llu lines in %.3f s, %12.0f lines/s, peak %6.1f MiB "
        "(cancelled after 2 s)\n",
        static_cast<unsigned long long>(large.lines), large.seconds, largeRate, large.peakMiB);
    std::printf("cancel noticed after %.1f ms; run returned, output in place, after %.1f ms\n",
                large.noticedMs, large.returnedMs);
    const double ratio = large.peakMiB / small.peakMiB;
    const bool met = small.lines == 279936 && smallRate >= 1e6 && largeRate >= 1e6 &&
                     large.noticedMs >= 0 && large.noticedMs <= 100 && ratio <= 1.5;
    std::printf(
        "peak cancelled / small: %.2f; targets (279,936 lines, >= 1e6 lines/s, cancel "
        "noticed <= 100 ms, peak ratio <= 1.5): %s\n",
        ratio, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
