/*
 * Turns the host's command line into one request and carries out the two requests that need no
 * window: listing plug-ins and queuing a print task. Output goes to the streams passed in, so
 * callers and tests decide where it lands.
 */
#include "host/core/host_command.h"

#include <QString>
#include <ostream>

#include "host/core/host_texts.h"
#include "print/bets/task_queue.h"

namespace host {

HostRequest parseHostArguments(const std::vector<std::string>& arguments) {
    // Only a first argument beginning with "--" counts as an option. Anything else, including Qt's
    // one-dash arguments such as {"-style", "x"}, gives OpenWindow.
    if (arguments.empty() || arguments.front().rfind("--", 0) != 0) return OpenWindow{};
    const std::string& option = arguments.front();
    if (option == "--list") {
        if (arguments.size() != 1) return UsageError{texts::listSemArgumentos};
        return ListPlugins{};
    }
    if (option == "--queue") {
        // Two or three words must follow "--queue": {"--queue", "k", "f.txt"} gives no
        // description, and a fourth word becomes the description.
        if (arguments.size() < 3 || arguments.size() > 4) return UsageError{texts::queueArgumentos};
        QueueTask task{arguments[1], arguments[2], std::nullopt};
        if (arguments.size() == 4) task.description = arguments[3];
        return task;
    }
    // An unknown option such as "--help" is named in the message.
    return UsageError{QString::fromUtf8(texts::opcaoDesconhecida)
                          .arg(QString::fromStdString(option))
                          .toStdString()};
}

void writePluginList(const std::vector<PluginFile>& plugins, std::ostream& out) {
    for (const PluginFile& plugin : plugins) {
        out << plugin.fileName.toStdString() << ": ";
        if (!plugin.module) {
            out << plugin.error.toStdString() << '\n';
            continue;
        }
        const PluginInfo& info = plugin.module->info();
        out << info.displayName.toStdString() << ' ' << info.version.toStdString() << '\n';
        for (const PluginCommandInfo& command : plugin.module->commands())
            out << "  " << command.caption.toStdString() << '\n';
    }
}

int runQueueCommand(const QueueTask& task, std::ostream& out, std::ostream& err) {
    const auto copy = print::queuePrintTask(task.lotteryKey, task.betFile, task.description);
    if (!copy) {
        err << copy.error().message << '\n';
        return 1;
    }
    out << copy.value().string() << '\n';
    return 0;
}

std::filesystem::path pluginFolder(const std::filesystem::path& programFolder) {
    return programFolder / "plugins";
}

}  // namespace host
