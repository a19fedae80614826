#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plugins {

// One command of a plug-in: what the host's menu shows and the window the
// command opens. The window is made anew for every run and released when it
// closes, so nothing of one run survives into the next.
struct PluginCommand {
    QString name;     // "RaZoruz"
    QString caption;  // "Matriz La Jolla"
    QString hint;
    QString data;  // the name of the command's icon: "<iconFolder>/<data>.png"
    std::function<std::unique_ptr<QDialog>()> createWindow;
};

// Everything a plug-in says about itself. The host reads the description
// through InfoPlugin and the published values and commands through the
// plug-in object.
struct PluginDefinition {
    QString pluginId;  // also the name of the plug-in's settings
    QString displayName;
    QString description;
    QString releaseDate;
    QString version;
    QString author;
    QString copyright;
    QString pluginKey;  // "cover-net"
    int kindCode = 1;
    int groupCode = 15;
    bool optionFlag = false;
    // Qt resource folder (":/covernet") holding the icons: "<data>.png" for
    // each command and "ICON_DLL.png" for the plug-in itself.
    QString iconFolder;
    std::vector<PluginCommand> commands;
};

// A failure a command reports to the host with a text the user can read
// (Portuguese, with the reason). Any other exception reaches the host as an
// unexpected failure, without its text.
class PluginError : public std::runtime_error {
public:
    explicit PluginError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace plugins
