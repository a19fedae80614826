/*
 * Reports system figures: CPU use from two processor-time samples taken 500 ms apart, memory use,
 * total memory, and the names of the operating system and processor. Failed platform reads fall
 * back to zeroed values, so these figures come out as 0 instead of errors. GetProgramDataPath is
 * the exception and returns an error.
 */
#include "shared/core/system_os_info.h"

#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/folders.h"
#include "shared/core/shared_texts.h"

namespace shared {
namespace {

constexpr double bytesPerGigabyte = 1073741824.0;

double clampPercent(double value) {
    return std::clamp(value, 0.0, 100.0);
}

}  // namespace

void TSystemTimes::Update() {
    // A failed read leaves every time at zero.
    times_ = platform::readProcessorTimes().value_or(platform::ProcessorTimes{});
}

platform::Result<QString> GetProgramDataPath() {
    const auto folder = platform::commonDataFolder();
    // An empty folder counts as a failure.
    if (!folder || folder.value().empty())
        return platform::Error{texts::pastaProgramDataIndisponivel};
    QString path = QString::fromStdString(folder.value().string());
    // The trailing slash lets callers append a file name directly.
    if (!path.endsWith('/')) path += '/';
    return path;
}

double CpuUsageBetween(const platform::ProcessorTimes& first,
                       const platform::ProcessorTimes& second) {
    // For example, a total of 1000 with an idle delta of 250 gives 100 − 25 = 75 %. A zero or
    // negative total, such as two zeroed samples, gives 0.
    const std::int64_t total = (second.kernel + second.user) - (first.kernel + first.user);
    if (total <= 0) return 0;
    const std::int64_t idle = second.idle - first.idle;
    return clampPercent(100.0 - static_cast<double>(idle) * 100.0 / static_cast<double>(total));
}

double MemoryUsageOf(const platform::MemoryStatus& status) {
    // For example, 4 GB available out of 16 GB gives 75 %. A total of zero, as after a failed
    // read, gives 0 rather than dividing by zero.
    if (status.totalBytes == 0) return 0;
    return clampPercent(100.0 - static_cast<double>(status.availableBytes) /
                                    static_cast<double>(status.totalBytes) * 100.0);
}

double GetCPUUsage() {
    TSystemTimes first;
    first.Update();
    // Blocks the calling thread for half a second between the two samples.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    TSystemTimes second;
    second.Update();
    return CpuUsageBetween(first.times(), second.times());
}

double GetMemoryUsage() {
    return MemoryUsageOf(platform::readMemoryStatus().value_or(platform::MemoryStatus{}));
}

std::int64_t GetTotalPhysicalMemory() {
    const auto status = platform::readMemoryStatus();
    // A failed read yields 0.
    return status ? static_cast<std::int64_t>(status->totalBytes) : 0;
}

// Rounds to two decimals; for example, 2147483648 bytes gives 2.0.
double BytesToGB(std::uint64_t bytes) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return std::nearbyint(static_cast<double>(bytes) / bytesPerGigabyte * 100.0) / 100.0;
}

QString FormatBytesToGB(std::uint64_t bytes) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Uses the default locale's decimal sign and never a group separator, for example "1,00 GB" in
    // a Portuguese locale for 1073741824 bytes.
    return locale.toString(static_cast<double>(bytes) / bytesPerGigabyte, 'f', 2) + " GB";
}

TSystemInfo GetSystemOSInfo() {
    TSystemInfo info;
    info.OS = QString::fromStdString(platform::readOperatingSystemName());
    // A processor name that cannot be read becomes empty, and surrounding spaces are trimmed.
    info.CPUName = QString::fromStdString(platform::readProcessorName().value_or("")).trimmed();
    info.TotalMemoryGB = FormatBytesToGB(static_cast<std::uint64_t>(GetTotalPhysicalMemory()));
    return info;
}

}  // namespace shared
