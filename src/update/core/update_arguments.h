#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace update {

// What the program being updated tells the updater.
struct UpdateArguments {
    std::string pathZip;     // the downloaded archive
    std::string pathUpdate;  // the folder to unpack into
    std::string version;     // shown to the user
    std::string openUpdate;  // the program to start once updated
    std::string mainExe;     // file name of the program to wait for; may be empty
};

// Splits one parameter string, as the callers write it, into arguments:
// characters 1 to 32 separate arguments, a double quote opens and closes a
// quoted run (blanks included) and is dropped, an empty pair of quotes at
// the start of an argument is skipped, and a backslash is an ordinary
// character.
std::vector<std::string> splitParameterString(std::string_view parameters);

// The arguments as the updater reads them: a lone argument is a whole
// parameter string and is split; otherwise each argument is one key=value
// pair whose value is taken as it stands, but for a pair of double quotes
// enclosing it (key="value"), which is dropped.
std::vector<std::string> commandLineArguments(const std::vector<std::string>& given);

// Reads key=value arguments (exact-case keys; a later key wins; others are
// ignored). Nothing when there are fewer than four arguments or one of
// pathzip, pathupdate, version and openupdate is missing or empty.
std::optional<UpdateArguments> readUpdateArguments(const std::vector<std::string>& arguments);

}  // namespace update
