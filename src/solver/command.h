#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace solver {

// The options of tessaro64-cli.
struct CommandOptions {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
    std::int64_t t = 30;
    std::string file;
};

struct HelpRequested {};

struct ParseError {
    std::string message;
};

// Reads the command line (without the program's name). Options have a long
// form only, with the value after "=" or as the next argument; positional
// arguments are ignored.
std::variant<CommandOptions, HelpRequested, ParseError> parseCommandLine(
    const std::vector<std::string>& arguments);

// The generated help: description, use line and option list.
std::string helpText();

// The use line and option list, as shown after a command-line error.
std::string usageText();

// The cards as text: numbers separated by one blank, each card ending with a
// line feed.
std::string output(const std::vector<std::vector<std::int64_t>>& cards);

// Checks the case, searches and writes the cards, one per line, to `out` or
// to the options' file. Returns the exit status.
int runSearch(const CommandOptions& options, std::ostream& out);

// The whole program: parses the command line and runs the search. Only
// command-line errors and the usage go to `err`. Returns the exit status.
int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace solver
