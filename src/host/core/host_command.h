#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/core/plugin_module.h"

namespace host {

// What the command line asks for.
struct OpenWindow {};
struct ListPlugins {};
struct QueueTask {
    std::string lotteryKey;
    std::filesystem::path betFile;
    std::optional<std::string> description;
};
struct UsageError {
    std::string message;
};
using HostRequest = std::variant<OpenWindow, ListPlugins, QueueTask, UsageError>;

// Reads the arguments (without the program's name): none opens the window
// (arguments with one dash are Qt's, for the window too); `--list`;
// `--queue <lottery key> <bet file> [<description>]`.
HostRequest parseHostArguments(const std::vector<std::string>& arguments);

// Per plug-in file: "<file name>: <name> <version>" and one line per
// command, indented by two blanks, holding its caption; for a file that is
// no plug-in, "<file name>: <why>".
void writePluginList(const std::vector<PluginFile>& plugins, std::ostream& out);

// Queues the task for the print manager: prints the path of the copy the
// task names and answers 0, or prints why not on `err` and answers 1.
int runQueueCommand(const QueueTask& task, std::ostream& out, std::ostream& err);

// The plug-in folder beside the program.
std::filesystem::path pluginFolder(const std::filesystem::path& programFolder);

}  // namespace host
