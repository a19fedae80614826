#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Cumulative processor times of all processors since boot, in 100-nanosecond
// units. `kernel` includes `idle`, as callers computing a load expect.
struct ProcessorTimes {
    std::int64_t idle = 0;
    std::int64_t kernel = 0;
    std::int64_t user = 0;
};

struct MemoryStatus {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// Parsers of the kernel's text files; each takes the whole file's text and
// gives nothing when the text lacks what it needs.

// The aggregate "cpu" line of /proc/stat; `ticksPerSecond` is the kernel's
// clock tick (USER_HZ).
std::optional<ProcessorTimes> parseProcStat(std::string_view text, long ticksPerSecond);

// MemTotal and MemAvailable of /proc/meminfo (MemFree on kernels without
// MemAvailable).
std::optional<MemoryStatus> parseMemInfo(std::string_view text);

// The first processor's name in /proc/cpuinfo ("model name", or "Processor"
// and "cpu model" on other architectures), trimmed.
std::optional<std::string> parseCpuInfoName(std::string_view text);

// PRETTY_NAME of an os-release file, unquoted.
std::optional<std::string> parseOsReleasePrettyName(std::string_view text);

// The same facts read from the running system.
std::optional<ProcessorTimes> readProcessorTimes();
std::optional<MemoryStatus> readMemoryStatus();
std::optional<std::string> readProcessorName();
// The distribution's display name, else the kernel's name and release.
std::string readOperatingSystemName();

}  // namespace platform
