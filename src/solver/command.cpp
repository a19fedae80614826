/*
 * Implements the command-line front end of the covering solver. parseCommandLine turns the
 * arguments into options, a help request or an error. runSearch checks the case, compares the
 * planned memory with what the process may use, runs CoveringSystem::Solve, and prints or saves
 * the cards. runCommand ties these together and picks the stream for each message. Problems are
 * reported as text plus exit status 1, except std::system_error codes other than
 * resource_unavailable_try_again, which propagate.
 */
#include "solver/command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <ostream>
#include <string_view>
#include <system_error>

#include "platform/atomic_file.h"
#include "solver/binomial.h"
#include "solver/command_texts.h"
#include "solver/covering_system.h"
#include "solver/greedy_search.h"
#include "solver/machine.h"

namespace solver {
namespace {

// This matches the largest n covered by the binomial table.
constexpr std::int64_t kLargestPool = 64;
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// The enumerators follow the order of kOptions and index `seen` in parseCommandLine. The first
// three, x, y and z, are the required options.
enum class OptionName { x, y, z, t, file };

struct OptionInfo {
    std::string_view name;
    OptionName id;
};

constexpr OptionInfo kOptions[] = {{"x", OptionName::x},
                                   {"y", OptionName::y},
                                   {"z", OptionName::z},
                                   {"t", OptionName::t},
                                   {"file", OptionName::file}};

const OptionInfo* findOption(std::string_view name) {
    for (const OptionInfo& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// An optional leading '+' is stripped because std::from_chars rejects it, while a '-' is left for
// from_chars. The whole text must be consumed, so "12abc" or an empty string gives "not an
// integer". A value beyond int64 passes the end test and gives "value out of range".
bool parseInteger(std::string_view text, std::int64_t& value, std::string& problem) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || end != digits.data() + digits.size() ||
        error == std::errc::invalid_argument) {
        problem = "not an integer";
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        problem = "value out of range";
        return false;
    }
    return true;
}

// Clamps instead of overflowing. For example, 10^10 seconds exceeds INT64_MAX / 10^9 (about
// 9.22·10^9), so the result is INT64_MAX. Negative values clamp to INT64_MIN in the same way.
std::int64_t secondsToNanoseconds(std::int64_t seconds) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();
    if (seconds > kLargest / kNanosecondsPerSecond) return kLargest;
    if (seconds < kSmallest / kNanosecondsPerSecond) return kSmallest;
    return seconds * kNanosecondsPerSecond;
}

// Divides by 1024 per unit and prints whole bytes with no decimals, and larger units with one
// decimal. For example, 1536 gives "1.5 KiB" and 1000 gives "1000 bytes". kTooMany, the saturated
// estimate, gets its own text.
std::string describeBytes(std::uint64_t bytes) {
    if (bytes == kTooMany) return "more than 16 EiB";
    constexpr const char* kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double amount = static_cast<double>(bytes);
    int unit = 0;
    // The `unit < 6` test stops at EiB, the last entry of kUnits, so the index always stays in
    // range.
    while (amount >= 1024 && unit < 6) {
        amount /= 1024;
        ++unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", amount, kUnits[unit]);
    return text;
}

// This is appended after searchNeeds when an allocation or a thread start fails during the search.
constexpr std::string_view kMoreMemory = "more memory than this process may use\n";

// The start of a refusal for lack of memory.
std::string searchNeeds(const CommandOptions& options) {
    return "Error: the search for x=" + std::to_string(options.x) +
           ", y=" + std::to_string(options.y) + ", z=" + std::to_string(options.z) + " needs ";
}

// This option list is written by hand and shown by both helpText and usageText. Its names and the
// default of 30 must stay in step with kOptions and CommandOptions::t.
constexpr std::string_view kOptionList =
    "Flags:\n"
    "      --file string   File to save the output\n"
    "  -h, --help          help for tessaro64\n"
    "      --t int         Maximum execution time in seconds (default 30)\n"
    "      --x int         Value of X\n"
    "      --y int         Value of Y\n"
    "      --z int         Value of Z\n";

}  // namespace

std::variant<CommandOptions, HelpRequested, ParseError> parseCommandLine(
    const std::vector<std::string>& arguments) {
    CommandOptions options;
    bool seen[std::size(kOptions)] = {};
    bool help = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // "--" ends the reading of options. Later arguments, positional ones and a lone "-" are
        // all skipped.
        if (argument == "--") break;
        if (argument.size() < 2 || argument.front() != '-') continue;
        // Help is only noted here, so a later bad flag still returns a ParseError. Help wins only
        // over missing required flags.
        if (argument == "-h" || argument == "--help") {
            help = true;
            continue;
        }
        // Other single-dash forms are refused, and the message names the character after the dash;
        // for example, "-x=3" reports 'x'.
        if (argument[1] != '-') {
            return ParseError{"unknown shorthand flag: '" + std::string(1, argument[1]) + "' in " +
                              std::string(argument)};
        }
        const std::string_view body = argument.substr(2);
        // Without "=", the next argument is taken as the value even if it starts with a dash. So
        // "--x --y" reads "--y" as x and fails with "not an integer".
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const OptionInfo* option = findOption(name);
        if (option == nullptr) return ParseError{"unknown flag: --" + std::string(name)};
        std::string value;
        if (equals != std::string_view::npos) {
            value = body.substr(equals + 1);
        } else if (index + 1 < arguments.size()) {
            // The index is advanced so that the value is not read again as a flag.
            value = arguments[++index];
        } else {
            return ParseError{"flag needs an argument: --" + std::string(name)};
        }
        // A repeated option overwrites its earlier value.
        seen[static_cast<int>(option->id)] = true;
        // An empty value, as in "--file=", leaves the cards going to `out`.
        if (option->id == OptionName::file) {
            options.file = value;
            continue;
        }
        std::int64_t number = 0;
        std::string problem;
        if (!parseInteger(value, number, problem)) {
            return ParseError{"invalid argument \"" + value + "\" for \"--" + std::string(name) +
                              "\" flag: " + problem};
        }
        switch (option->id) {
            case OptionName::x:
                options.x = number;
                break;
            case OptionName::y:
                options.y = number;
                break;
            case OptionName::z:
                options.z = number;
                break;
            // Only t reaches this case: file has already continued above, and x, y and z have
            // their own cases.
            default:
                options.t = number;
                break;
        }
    }
    // Help is returned before the required-flag check, so "-h" on its own succeeds.
    if (help) return HelpRequested{};

    std::string missing;
    // The first three entries of kOptions are x, y and z. For example, giving only --x yields:
    // required flag(s) "y", "z" not set.
    for (std::size_t index = 0; index < 3; ++index) {
        if (seen[index]) continue;
        if (!missing.empty()) missing += ", ";
        missing += "\"" + std::string(kOptions[index].name) + "\"";
    }
    if (!missing.empty()) return ParseError{"required flag(s) " + missing + " not set"};
    return options;
}

std::string helpText() {
    return std::string(texts::kShortDescription) + "\n\n" + usageText();
}

std::string usageText() {
    return "Usage:\n  " + std::string(texts::kUseLine) + " [flags]\n\n" + std::string(kOptionList);
}

// Numbers within a card are separated by single spaces with no trailing space. An empty card
// becomes an empty line, and no cards give an empty string.
std::string output(const std::vector<std::vector<std::int64_t>>& cards) {
    std::string text;
    for (const std::vector<std::int64_t>& card : cards) {
        for (std::size_t index = 0; index < card.size(); ++index) {
            if (index > 0) text += ' ';
            text += std::to_string(card[index]);
        }
        text += '\n';
    }
    return text;
}

int runSearch(const CommandOptions& options, std::ostream& out) {
    // The order is checked first, so x=5, y=6 fails here. Once z >= 0 is also checked, z <= y <= x
    // makes all three values non-negative.
    if (options.x < options.y || options.y < options.z) {
        out << texts::kOrderError << '\n';
        return 1;
    }
    if (options.x > kLargestPool) {
        out << texts::kPoolTooLarge << '\n';
        return 1;
    }
    if (options.z < 0) {
        out << texts::kNegativeValue << '\n';
        return 1;
    }

    // If t is zero or negative, maxTime is not positive. The memory check is then skipped, Solve
    // does nothing, and the output is empty.
    const std::int64_t maxTime = secondsToNanoseconds(options.t);
    CoveringSystem system = NewCoveringSystem(options.x, options.y, options.z);
    // A reported limit of 0 skips the comparison entirely.
    if (maxTime > 0) {
        const SearchPlan plan =
            planSearch(static_cast<int>(system.X), static_cast<int>(system.Y),
                       static_cast<int>(system.Z), static_cast<int>(system.numWorkers));
        const std::uint64_t memory = usableMemoryBytes();
        if (memory != 0 && plan.memoryBytes > memory) {
            out << searchNeeds(options) << "about " << describeBytes(plan.memoryBytes)
                << " of memory, more than this process may use (" << describeBytes(memory) << ")\n";
            return 1;
        }
    }
    std::string text;
    try {
        system.Solve(maxTime);
        // The text is formatted inside the try block, so an allocation failure during formatting
        // is reported like one during the search.
        text = output(Result(system));
    } catch (const std::bad_alloc&) {
        // The estimate above leaves out what the process has already mapped
        // and how the allocator splits memory: a run can still fall short.
        out << searchNeeds(options) << kMoreMemory;
        return 1;
    } catch (const std::system_error& error) {
        // A worker thread whose stack could not be mapped.
        if (error.code() != std::errc::resource_unavailable_try_again) throw;
        out << searchNeeds(options) << kMoreMemory;
        return 1;
    }
    // When a file is named, `out` receives only the confirmation or the write error, never the
    // cards.
    if (options.file.empty()) {
        out << text << std::flush;
        return 0;
    }
    if (platform::Status written = platform::writeFileAtomically(options.file, text); !written) {
        out << texts::kWriteError << written.error().message << '\n';
        return 1;
    }
    out << texts::kOutputSaved << options.file << '\n';
    return 0;
}

// Parse errors are written twice: to `err` together with the usage, and as the bare message to
// `out`.
int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const auto parsed = parseCommandLine(arguments);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        err << "Error: " << error->message << '\n' << usageText() << '\n' << std::flush;
        out << error->message << '\n' << std::flush;
        return 1;
    }
    if (std::holds_alternative<HelpRequested>(parsed)) {
        out << helpText() << std::flush;
        return 0;
    }
    return runSearch(std::get<CommandOptions>(parsed), out);
}

}  // namespace solver
