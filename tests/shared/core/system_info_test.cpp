/*
 * Tests the Linux readings behind the system information. Parsers for /proc/stat, /proc/meminfo,
 * /proc/cpuinfo and os-release text are fed literal samples and give an empty result on the
 * malformed ones. Further tests cover the arithmetic that turns readings into clamped percentages,
 * the rounding and locale formatting of gigabytes, and the data folder taken from environment
 * variables. A last test asks the running machine and checks only that its answers are plausible.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdlib>

#include "platform/system_readings.h"
#include "shared/core/system_os_info.h"
#include "test_environment.h"

using platform::MemoryStatus;
using platform::ProcessorTimes;

namespace {

// The aggregate line's fields are, in order, user, nice, system, idle, iowait, irq, softirq,
// steal, guest and guest_nice; the per-core and other lines are not read.
constexpr char procStat[] =
    "cpu  4705 356 584 3699 23 23 0 5 7 0\n"
    "cpu0 1393 280 360 3590 17 4 0 0 0 0\n"
    "intr 114930548 113199788 3 0 5 263 0 4 [... lots more numbers ...]\n"
    "ctxt 1990473\n";

constexpr char memInfo[] =
    "MemTotal:       16303428 kB\n"
    "MemFree:         9120020 kB\n"
    "MemAvailable:   12877276 kB\n"
    "Buffers:          310300 kB\n"
    "HugePages_Total:       0\n";

constexpr char cpuInfoX86[] =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "model name\t:   Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz  \n"
    "\n"
    "processor\t: 1\n"
    "model name\t: Some Other CPU\n";

using testing_support::ScopedVariable;

}  // namespace

TEST(ProcStat, AggregateLineGivesIdleKernelAndUserTimes) {
    // 100 ticks a second: one tick is 100000 units of 100 ns.
    const auto times = platform::parseProcStat(procStat, 100);
    ASSERT_TRUE(times);
    // Idle is idle plus iowait: 3722 ticks, so 372200000 units.
    EXPECT_EQ(times->idle, (3699 + 23) * 100000LL);
    // Kernel time includes the idle time as system + irq + softirq + steal + idle + iowait, 4334
    // ticks; user is user + nice, so guest time counts nowhere.
    EXPECT_EQ(times->kernel, (584 + 23 + 0 + 5 + 3699 + 23) * 100000LL);
    EXPECT_EQ(times->user, (4705 + 356) * 100000LL);

    // A line with only four fields still parses, with the missing ones taken as zero: kernel is
    // system 5 plus idle 85.
    const auto oldKernel = platform::parseProcStat("cpu 10 0 5 85\n", 100);
    ASSERT_TRUE(oldKernel);
    EXPECT_EQ(oldKernel->kernel, 90 * 100000LL);

    // These inputs all give no reading: a per-core line only, too few fields, no text, or a tick
    // rate of zero, which would be the divisor.
    EXPECT_FALSE(platform::parseProcStat("cpu0 1 2 3 4\nctxt 5\n", 100));
    EXPECT_FALSE(platform::parseProcStat("cpu 1 2\n", 100));
    EXPECT_FALSE(platform::parseProcStat("", 100));
    EXPECT_FALSE(platform::parseProcStat(procStat, 0));
}

TEST(MemInfo, TotalAndAvailableInBytes) {
    const auto status = platform::parseMemInfo(memInfo);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->totalBytes, 16303428ULL * 1024);
    EXPECT_EQ(status->availableBytes, 12877276ULL * 1024);

    // Without MemAvailable, MemFree stands in for the available amount.
    const auto oldKernel = platform::parseMemInfo("MemTotal: 2000 kB\nMemFree: 500 kB\n");
    ASSERT_TRUE(oldKernel);
    EXPECT_EQ(oldKernel->availableBytes, 500ULL * 1024);

    // A missing MemTotal, a value that is not a number, or a unit other than kB is refused.
    EXPECT_FALSE(platform::parseMemInfo("MemFree: 500 kB\n"));
    EXPECT_FALSE(platform::parseMemInfo("MemTotal: lots kB\nMemFree: 1 kB\n"));
    EXPECT_FALSE(platform::parseMemInfo("MemTotal: 2 MB\nMemFree: 1 kB\n"));
}

TEST(CpuInfo, FirstProcessorNameTrimmed) {
    // Only the first processor's model name counts, with the surrounding whitespace trimmed; ARM
    // uses Processor, and some kernels use cpu model.
    EXPECT_EQ(platform::parseCpuInfoName(cpuInfoX86), "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz");
    EXPECT_EQ(platform::parseCpuInfoName("processor : 0\nBogoMIPS : 38.40\n"
                                         "Processor : ARMv7 Processor rev 4 (v7l)\n"),
              "ARMv7 Processor rev 4 (v7l)");
    EXPECT_EQ(platform::parseCpuInfoName("cpu model : Loongson-3A4000\n"), "Loongson-3A4000");
    // A name that is blank after trimming counts as none.
    EXPECT_FALSE(platform::parseCpuInfoName("processor : 0\nmodel name :   \n"));
}

TEST(OsRelease, PrettyNameUnquoted) {
    struct Case {
        const char* text;
        std::optional<std::string> name;
    };
    // Double-quoted values lose their backslash escapes and single quotes are stripped; a missing
    // or empty PRETTY_NAME gives none.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME=Arch\n", "Arch"},
        {"PRETTY_NAME='Single quoted'\n", "Single quoted"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME\"\n", "Say \"hi\" \\ $HOME"},
        {"NAME=Debian\n", std::nullopt},
        {"PRETTY_NAME=\"\"\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::parseOsReleasePrettyName(c.text), c.name);
    }
}

TEST(CpuUsage, PercentOfBusyTimeBetweenTwoReadings) {
    struct Case {
        const char* name;
        ProcessorTimes first, second;
        double usage;
    };
    // Fields are idle, kernel and user, with kernel including idle. Usage is (kernel + user -
    // idle) over (kernel + user) between the two readings. For quarter busy, the deltas 150, 100
    // and 100 give 50 busy out of 200. A total of zero or below gives 0, and busy time outside 0
    // to the total is clamped.
    const Case cases[] = {
        {"quarter busy", {100, 300, 100}, {250, 400, 200}, 25},
        {"fully busy", {0, 0, 0}, {0, 50, 50}, 100},
        {"no time passed", {10, 20, 30}, {10, 20, 30}, 0},
        {"clock went back", {10, 200, 300}, {10, 100, 300}, 0},
        {"idle above total clamps to 0", {0, 0, 0}, {300, 100, 100}, 0},
        {"negative idle clamps to 100", {500, 500, 0}, {0, 600, 100}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(shared::CpuUsageBetween(c.first, c.second), c.usage);
    }
}

TEST(MemoryUsage, PercentInUseClampedAndZeroWithoutATotal) {
    // MemoryStatus is total, then available: 750 of 1000 in use gives 75. Available at or above
    // the total gives 0, and a zero total gives 0 instead of dividing by it.
    EXPECT_DOUBLE_EQ(shared::MemoryUsageOf(MemoryStatus{1000, 250}), 75);
    EXPECT_DOUBLE_EQ(shared::MemoryUsageOf(MemoryStatus{1000, 1000}), 0);
    EXPECT_DOUBLE_EQ(shared::MemoryUsageOf(MemoryStatus{1000, 2000}), 0);
    EXPECT_DOUBLE_EQ(shared::MemoryUsageOf(MemoryStatus{0, 0}), 0);
}

TEST(BytesToGB, RoundsToTwoDecimalsHalvesToEven) {
    struct Case {
        std::uint64_t bytes;
        double gigabytes;
    };
    // Bytes are divided by 2^30 and rounded to two decimals.
    const Case cases[] = {
        {8589934592ULL, 8.0},     // exactly 8 GiB
        {8589934591ULL, 8.0},     // one byte less still reads as 8
        {134217728ULL, 0.12},     // 0.125: the half goes down to the even 12
        {402653184ULL, 0.38},     // 0.375: the half goes up to the even 38
        {17018388480ULL, 15.85},  // 15.849609375
        {0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_DOUBLE_EQ(shared::BytesToGB(c.bytes), c.gigabytes);
    }
    // Rounding must not leave a value just under 8 for a size that reads as 8.
    EXPECT_FALSE(shared::BytesToGB(8589934591ULL) < 8);
}

TEST(FormatBytesToGB, TwoDecimalsInTheUserLocaleWithoutGrouping) {
    struct Case {
        QLocale locale;
        std::uint64_t bytes;
        const char* text;
    };
    // Only the decimal separator follows the locale; 2048 gets no group separator in either one.
    const Case cases[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 17179869184ULL, "16,00 GB"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 17018388480ULL, "15,85 GB"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 2199023255552ULL, "2048,00 GB"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 17179869184ULL, "16.00 GB"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 2199023255552ULL, "2048.00 GB"},
    };
    // The current default locale is kept and restored after the loop, so later tests do not run in
    // the last case's locale.
    const QLocale previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QLocale::setDefault(c.locale);
        EXPECT_EQ(shared::FormatBytesToGB(c.bytes), c.text);
    }
    QLocale::setDefault(previous);
}

TEST(ProgramDataPath, CommonDataFolderWithOneTrailingSlash) {
    {
        // VRM_DATA_HOME names the folder itself, and a slash is added only when it is missing.
        // Each case is a block, so its ScopedVariable objects are destroyed before the next case
        // runs.
        ScopedVariable data("VRM_DATA_HOME", "/srv/dados");
        const auto path = shared::GetProgramDataPath();
        ASSERT_TRUE(path);
        EXPECT_EQ(path.value(), "/srv/dados/");
    }
    {
        ScopedVariable data("VRM_DATA_HOME", "/srv/dados/");
        const auto path = shared::GetProgramDataPath();
        ASSERT_TRUE(path);
        EXPECT_EQ(path.value(), "/srv/dados/");
    }
    {
        // With all three variables unset there is nothing to build the path from, and the error
        // carries the shared text.
        ScopedVariable data("VRM_DATA_HOME", nullptr);
        ScopedVariable xdg("XDG_DATA_HOME", nullptr);
        ScopedVariable home("HOME", nullptr);
        const auto path = shared::GetProgramDataPath();
        ASSERT_FALSE(path);
        EXPECT_EQ(path.error().message, "Não foi possível obter o caminho da pasta ProgramData.");
    }
}

TEST(SystemReadings, TheRunningSystemAnswers) {
    shared::TSystemTimes times;
    // Before Update, every reading is zero.
    EXPECT_EQ(times.IdleTime() + times.KernelTime() + times.UserTime(), 0);
    times.Update();
    EXPECT_GT(times.KernelTime(), 0);
    // Kernel time includes idle time, so it is at least as large.
    EXPECT_GE(times.KernelTime(), times.IdleTime());

    const double cpu = shared::GetCPUUsage();
    EXPECT_GE(cpu, 0);
    EXPECT_LE(cpu, 100);
    const double memory = shared::GetMemoryUsage();
    // On a live machine some memory is in use and some is free, hence the strict bounds.
    EXPECT_GT(memory, 0);
    EXPECT_LT(memory, 100);
    EXPECT_GT(shared::GetTotalPhysicalMemory(), 0);

    const shared::TSystemInfo info = shared::GetSystemOSInfo();
    EXPECT_FALSE(info.OS.isEmpty());
    EXPECT_FALSE(info.CPUName.isEmpty());
    EXPECT_TRUE(info.TotalMemoryGB.endsWith(" GB")) << info.TotalMemoryGB.toStdString();
}
