/*
 * Turns the arguments into one request and serves it: a usage error prints its message and the
 * usage text, a queue task runs before any Qt application exists, a listing prints the loaded
 * plug-ins, and otherwise the main window opens over them.
 */
#include <QApplication>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "host/core/host_command.h"
#include "host/core/host_texts.h"
#include "host/ui/tvelmora_principal.h"
#include "print/bets/task_queue.h"
#include "shared/ui/portuguese_translations.h"

int main(int argc, char** argv) {
    const host::HostRequest request =
        host::parseHostArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<host::UsageError>(&request)) {
        std::cerr << error->message << '\n' << host::texts::uso;
        return 1;
    }
    // The queue command's own result is the exit code.
    if (const auto* task = std::get_if<host::QueueTask>(&request))
        return host::runQueueCommand(*task, std::cout, std::cerr);
    const bool listing = std::holds_alternative<host::ListPlugins>(request);
    // The list opens no window, so it needs no display.
    if (listing) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    shared::installPortugueseTranslations(application);
    // The plug-in folder is found from the executable's folder, which needs the application built
    // above.
    auto plugins = host::loadPluginFolder(
        host::pluginFolder(QCoreApplication::applicationDirPath().toStdString()));
    if (listing) {
        host::writePluginList(plugins, std::cout);
        return 0;
    }
    host::Tvelmora_principal window(std::move(plugins), print::queuePrintTask);
    if (!window.open()) return 1;
    return QApplication::exec();
}
