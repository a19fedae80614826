#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/plugin_module.h"
#include "platform/file_lock.h"
#include "shared/ui/custom_message_dialog.h"

namespace host {

// Queues a bet file for the print manager and answers the path of the copy
// that the task names.
using QueuePrintTask = std::function<platform::Result<std::filesystem::path>(
    std::string_view lotteryKey, const std::filesystem::path& betFile,
    const std::optional<std::string>& description)>;

// The host's main window: offers the commands of its plug-ins in a menu and
// hands bet files to the print manager. It holds the suite's host lock
// while it is open, so the tools that must not run beside the host wait.
class Tvelmora_principal : public QMainWindow {
public:
    Tvelmora_principal(std::vector<PluginFile> plugins, QueuePrintTask queuePrintTask,
                       shared::MessagePresenter& presenter = shared::installedPresenter());

    // Takes the host lock, shows the window, gives it to the plug-ins and
    // tells the user which plug-ins were skipped. When the lock is held
    // elsewhere it says so and shows nothing.
    bool open();

    // Picks a bet file, asks its lottery and a description and queues it
    // for the print manager.
    void EnviarParaImpressao();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void addPluginMenu(QMenu& menu, PluginModule& plugin);
    void runCommand(PluginModule& plugin, int index);
    void reportSkippedPlugins();

    std::vector<PluginFile> plugins_;
    QueuePrintTask queuePrintTask_;
    shared::TCustomMessageDialog messages_;
    std::optional<platform::FileLock> hostLock_;
};

}  // namespace host
