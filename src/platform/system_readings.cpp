/*
 * Reads processor times, memory totals, the processor's name and the operating system's name from
 * /proc and os-release files. Pure parsers of text are kept separate from the read functions,
 * which fetch a file's text and hand it to them. Each file is read whole through readSmallFile
 * under a 4 MiB cap. An unreadable file or a missing field gives an empty optional rather than an
 * error. The parsers walk lines with forEachLine and stop as soon as the visitor reports that it
 * has what it needs.
 */
#include "platform/system_readings.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/small_file.h"
#include "platform/text_trim.h"

namespace platform {
namespace {

constexpr std::string_view blanks = " \t\r\n";

// Calls `visit(line)` for each line until it returns true.
template <typename Visitor>
void forEachLine(std::string_view text, Visitor visit) {
    // A trailing newline ends the loop without visiting an empty last line: "a\nb\n" visits "a"
    // and "b". Blank lines in the middle are still visited.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (visit(line)) return;
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

std::optional<std::uint64_t> parseNumber(std::string_view text) {
    text = trimmed(text, blanks);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Blank text is refused. from_chars also fails on a sign or other non-digit at the start, and
    // on a value too large for 64 bits.
    if (error != std::errc{} || text.empty()) return std::nullopt;
    return value;
}

// "Key:   value unit" lines of /proc/meminfo and /proc/cpuinfo.
std::optional<std::string_view> valueOfKey(std::string_view line, std::string_view key) {
    const auto colon = line.find(':');
    // The key must equal the whole trimmed text before the first colon. So "model name\t: Foo"
    // with the key "model name" gives "Foo", and the key "model" gives nothing.
    if (colon == std::string_view::npos || trimmed(line.substr(0, colon), blanks) != key)
        return std::nullopt;
    return trimmed(line.substr(colon + 1), blanks);
}

// /proc and os-release files; a file that cannot be read is no reading.
// /proc/cpuinfo of a machine with hundreds of processors is the largest.
std::optional<std::string> readTextFile(const char* path) {
    // 4 << 20 is 4 MiB.
    constexpr std::size_t kLargestReading = 4 << 20;
    Result<std::string> text = readSmallFile(path, kLargestReading);
    if (!text) return std::nullopt;
    return std::move(text).value();
}

// A shell-style value of os-release: quoted or bare, with backslash escapes
// inside double quotes.
std::string unquote(std::string_view value) {
    // Single quotes are stripped with no escapes inside them. Inside double quotes each backslash
    // is dropped and the character after it is kept, and a lone backslash at the end stays. A
    // value shorter than two characters, or one not quoted, is returned as it is.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return std::string(value.substr(1, value.size() - 2));
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
    value = value.substr(1, value.size() - 2);
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        result += value[i];
    }
    return result;
}

}  // namespace

std::optional<ProcessorTimes> parseProcStat(std::string_view text, long ticksPerSecond) {
    // A non-positive tick rate is refused, since it cannot be divided by; sysconf gives -1 when it
    // fails.
    if (ticksPerSecond <= 0) return std::nullopt;
    std::optional<ProcessorTimes> times;
    forEachLine(text, [&](std::string_view line) {
        // Only the aggregate line, "cpu" followed by a space, is used, so per-processor lines such
        // as "cpu0" are skipped. The first such line ends the walk, even one with fewer than four
        // fields, which leaves the result empty.
        if (line.substr(0, 4) != "cpu ") return false;
        std::vector<std::uint64_t> fields;
        std::istringstream numbers{std::string(line.substr(4))};
        std::uint64_t value = 0;
        while (numbers >> value) fields.push_back(value);
        // user nice system idle are always there; iowait irq softirq steal since 2.6.
        if (fields.size() < 4) return true;
        // Fields that older kernels lack are filled with zero, so indices 4 to 7 always exist. Any
        // fields past the eighth are kept but not used.
        fields.resize(std::max<std::size_t>(fields.size(), 8), 0);
        // The fields are user, nice, system, idle, iowait, irq, softirq and steal. They are
        // grouped as user plus nice, idle plus iowait, and system plus irq, softirq and steal.
        const std::uint64_t user = fields[0] + fields[1];
        const std::uint64_t idle = fields[3] + fields[4];
        const std::uint64_t busyKernel = fields[2] + fields[5] + fields[6] + fields[7];
        // For example, at 100 ticks per second, 250 ticks become 250 * 10,000,000 / 100 =
        // 25,000,000 units, which is 2.5 seconds.
        const auto toHundredNanoseconds = [ticksPerSecond](std::uint64_t ticks) {
            return static_cast<std::int64_t>(ticks * 10'000'000 / ticksPerSecond);
        };
        // kernel is the busy kernel time plus idle, which keeps the header's rule that kernel
        // includes idle.
        times = ProcessorTimes{toHundredNanoseconds(idle), toHundredNanoseconds(busyKernel + idle),
                               toHundredNanoseconds(user)};
        return true;
    });
    return times;
}

std::optional<MemoryStatus> parseMemInfo(std::string_view text) {
    std::optional<std::uint64_t> totalKiB, availableKiB, freeKiB;
    forEachLine(text, [&](std::string_view line) {
        // A value whose unit is anything but kB is refused. A value with no unit at all is read as
        // a plain number.
        const auto kibibytes = [&](std::string_view key) -> std::optional<std::uint64_t> {
            const auto value = valueOfKey(line, key);
            if (!value) return std::nullopt;
            const auto unit = value->find(' ');
            if (unit != std::string_view::npos && trimmed(value->substr(unit), blanks) != "kB")
                return std::nullopt;
            return parseNumber(value->substr(0, unit));
        };
        // The visitor never stops the walk, so the whole text is read, and a key that appears
        // twice keeps its last value.
        if (auto value = kibibytes("MemTotal")) totalKiB = value;
        if (auto value = kibibytes("MemAvailable")) availableKiB = value;
        if (auto value = kibibytes("MemFree")) freeKiB = value;
        return false;
    });
    // Without MemAvailable, MemFree stands in. For example, MemTotal 8000000 kB and MemFree
    // 2000000 kB give 8,192,000,000 and 2,048,000,000 bytes.
    if (!availableKiB) availableKiB = freeKiB;
    if (!totalKiB || !availableKiB) return std::nullopt;
    return MemoryStatus{*totalKiB * 1024, *availableKiB * 1024};
}

std::optional<std::string> parseCpuInfoName(std::string_view text) {
    std::optional<std::string> name;
    // Each key is tried over the whole text in turn, so a "model name" line anywhere wins over an
    // earlier "Processor" line. Within one key, the first non-empty value is taken.
    for (const std::string_view key : {"model name", "Processor", "cpu model"}) {
        forEachLine(text, [&](std::string_view line) {
            const auto value = valueOfKey(line, key);
            if (value && !value->empty()) name = std::string(*value);
            return name.has_value();
        });
        if (name) return name;
    }
    return std::nullopt;
}

std::optional<std::string> parseOsReleasePrettyName(std::string_view text) {
    std::optional<std::string> name;
    forEachLine(text, [&](std::string_view line) {
        line = trimmed(line, blanks);
        constexpr std::string_view key = "PRETTY_NAME=";
        // The key is matched after leading blanks are trimmed. The first PRETTY_NAME line ends the
        // walk even when its value is blank, which leaves the result empty.
        if (line.substr(0, key.size()) != key) return false;
        const std::string value = unquote(line.substr(key.size()));
        if (!trimmed(value, blanks).empty()) name = std::string(trimmed(value, blanks));
        return true;
    });
    return name;
}

std::optional<ProcessorTimes> readProcessorTimes() {
    const auto text = readTextFile("/proc/stat");
    if (!text) return std::nullopt;
    // The tick rate from sysconf is passed on as it is; parseProcStat refuses one that is not
    // positive.
    return parseProcStat(*text, sysconf(_SC_CLK_TCK));
}

std::optional<MemoryStatus> readMemoryStatus() {
    const auto text = readTextFile("/proc/meminfo");
    if (!text) return std::nullopt;
    return parseMemInfo(*text);
}

std::optional<std::string> readProcessorName() {
    const auto text = readTextFile("/proc/cpuinfo");
    if (!text) return std::nullopt;
    return parseCpuInfoName(*text);
}

std::string readOperatingSystemName() {
    // /etc/os-release is tried first. A missing file, or one without a usable PRETTY_NAME, falls
    // through to the next file and then to uname.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        if (const auto text = readTextFile(path)) {
            if (auto name = parseOsReleasePrettyName(*text)) return *name;
        }
    }
    utsname system{};
    if (uname(&system) != 0) return {};
    // The kernel's name and release are joined by a space; a failed uname gives the empty string.
    return std::string(system.sysname) + " " + system.release;
}

}  // namespace platform
