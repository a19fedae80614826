/*
 * Turns the updater's command line into UpdateArguments. commandLineArguments either splits a lone
 * parameter string through splitParameterString or strips enclosing quotes from separate key=value
 * arguments; readUpdateArguments then matches exact key prefixes and requires the four mandatory
 * values.
 */
#include "update/core/update_arguments.h"

#include <array>
#include <utility>

namespace update {
namespace {

// Four keys are required, so a shorter list cannot hold them all; mainexe is optional.
constexpr size_t kMinimumArgumentCount = 4;

bool isSeparator(char character) {
    const auto code = static_cast<unsigned char>(character);
    // The space and every control character split, tabs and newlines included; NUL cannot occur,
    // since the string is cut at the first one.
    return code >= 1 && code <= 32;
}

// key="value" loses the pair of quotes around its value; any other quote is
// part of the value, so that a path holding one passes unchanged.
std::string withoutEnclosingQuotes(const std::string& argument) {
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) return argument;
    const std::string_view value = std::string_view(argument).substr(equals + 1);
    // pathzip="a b.zip" becomes pathzip=a b.zip; a value of one lone quote, or one quoted at one
    // end only, stays as it is.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return argument;
    return argument.substr(0, equals + 1) + std::string(value.substr(1, value.size() - 2));
}

}  // namespace

std::vector<std::string> splitParameterString(std::string_view parameters) {
    // The string ends at a NUL character, as a C string would.
    parameters = parameters.substr(0, parameters.find('\0'));
    // Reads past the end as NUL, so the look-ahead for a quote pair needs no bounds check.
    const auto at = [&](size_t index) {
        return index < parameters.size() ? parameters[index] : '\0';
    };

    std::vector<std::string> arguments;
    size_t position = 0;
    while (true) {
        while (true) {
            while (position < parameters.size() && isSeparator(parameters[position])) ++position;
            // A pair of quotes standing before an argument is skipped along with the separators: x
            // "" y gives x and y.
            if (at(position) != '"' || at(position + 1) != '"') break;
            position += 2;
        }
        std::string argument;
        while (position < parameters.size() && !isSeparator(parameters[position])) {
            if (parameters[position] != '"') {
                argument += parameters[position++];
                continue;
            }
            // An unclosed quote runs to the end of the string; a"b c"d gives ab cd.
            const size_t closing = parameters.find('"', position + 1);
            const size_t end = closing == std::string_view::npos ? parameters.size() : closing;
            argument += parameters.substr(position + 1, end - position - 1);
            position = closing == std::string_view::npos ? end : closing + 1;
        }
        // An empty argument can only stand at the end: the string is read.
        if (argument.empty()) break;
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::vector<std::string> commandLineArguments(const std::vector<std::string>& given) {
    // Split as one parameter string, even when it holds no separator.
    if (given.size() == 1) return splitParameterString(given.front());
    std::vector<std::string> arguments;
    arguments.reserve(given.size());
    for (const std::string& argument : given) arguments.push_back(withoutEnclosingQuotes(argument));
    return arguments;
}

std::optional<UpdateArguments> readUpdateArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() < kMinimumArgumentCount) return std::nullopt;

    UpdateArguments read;
    const std::array<std::pair<std::string_view, std::string*>, 5> keys{{
        {"pathzip=", &read.pathZip},
        {"pathupdate=", &read.pathUpdate},
        {"version=", &read.version},
        {"openupdate=", &read.openUpdate},
        {"mainexe=", &read.mainExe},
    }};
    for (const std::string& argument : arguments) {
        for (const auto& [prefix, value] : keys) {
            // No key is a prefix of another, so at most one matches; a repeated key overwrites the
            // earlier value.
            if (std::string_view(argument).substr(0, prefix.size()) == prefix) {
                *value = argument.substr(prefix.size());
                break;
            }
        }
    }
    if (read.pathZip.empty() || read.pathUpdate.empty() || read.version.empty() ||
        read.openUpdate.empty())
        return std::nullopt;
    return read;
}

}  // namespace update
