#pragma once

#include <QString>
#include <cstdint>

#include "platform/result.h"
#include "platform/system_readings.h"

namespace shared {

struct TSystemInfo {
    QString OS;
    QString CPUName;
    QString TotalMemoryGB;
};

// One reading of the system's cumulative processor times (all zero until
// Update, and after a failed one).
class TSystemTimes {
public:
    void Update();
    std::int64_t IdleTime() const { return times_.idle; }
    std::int64_t KernelTime() const { return times_.kernel; }
    std::int64_t UserTime() const { return times_.user; }
    const platform::ProcessorTimes& times() const { return times_; }

private:
    platform::ProcessorTimes times_;
};

// The common data folder with a trailing "/", or the error the user reads.
platform::Result<QString> GetProgramDataPath();

// Processor load in percent over half a second; blocks the caller that long.
double GetCPUUsage();
// Percent of physical memory in use; 0 when it cannot be read.
double GetMemoryUsage();
// Physical memory in bytes; 0 when it cannot be read.
std::int64_t GetTotalPhysicalMemory();
// Gigabytes (2^30 bytes) rounded to two decimals, halves to the even neighbour.
double BytesToGB(std::uint64_t bytes);
// "15,85 GB": two decimals in the user's number format, without grouping.
QString FormatBytesToGB(std::uint64_t bytes);
TSystemInfo GetSystemOSInfo();

// The load between two readings, 0 to 100 (0 when no time passed).
double CpuUsageBetween(const platform::ProcessorTimes& first,
                       const platform::ProcessorTimes& second);
// The memory load of a status, 0 to 100 (0 for an empty status).
double MemoryUsageOf(const platform::MemoryStatus& status);

}  // namespace shared
