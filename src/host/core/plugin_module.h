#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/result.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace host {

// What a plug-in's InfoPlugin wrote into the host's record.
struct PluginInfo {
    QString pluginId;
    QString displayName;
    QString description;
    QString releaseDate;
    QString version;
    int kindCode = 0;
    QString author;
    int groupCode = 0;
    bool optionFlag = false;
    QString pluginKey;
};

// The published values of a plug-in object.
struct PluginProperties {
    QString pluginId;
    QString author;
    QString copyright;
    QString description;
    QString pluginVersion;
};

struct PluginCommandInfo {
    QString name;
    QString caption;
    QString hint;
    QString data;  // the name of its icon
    int shortCut = 0;
};

// The most commands a plug-in may declare, and the largest icon it may
// hand over: far above any real plug-in, low enough that a hostile one
// cannot make the host hold gigabytes.
inline constexpr int32_t kMostPluginCommands = 1000;
inline constexpr int32_t kLargestPluginIcon = 1 << 20;

// The handle of a module opened with dlopen, given back with dlclose when it
// goes.
struct CloseModule {
    void operator()(void* handle) const;
};
using ModuleHandle = std::unique_ptr<void, CloseModule>;

// One loaded plug-in module with its object: its description, its
// published values and commands read once at loading, and its commands run
// on request. Releases the object when it goes; the module itself stays
// mapped, since Qt keeps pointers into it (its types, its resources).
class PluginModule {
public:
    // Loads the module, reads its description and makes its object. Only a
    // regular file is opened, and an object whose table lacks a function or
    // declares more than kMostPluginCommands commands is refused. Errors say,
    // in Portuguese, why the file is no usable plug-in.
    static platform::Result<std::unique_ptr<PluginModule>> load(const std::filesystem::path& file);

    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    QString fileName() const;
    const PluginInfo& info() const { return info_; }
    const PluginProperties& properties() const { return properties_; }
    const std::vector<PluginCommandInfo>& commands() const { return commands_; }

    // The PNG image called `name` (a command's data, or "ICON_DLL"); empty
    // when the plug-in has none.
    QByteArray icon(const QString& name) const;

    // Hands the host's main window (a QWidget*) to the plug-in; needed
    // before any command runs.
    void initialise(void* mainWindow);

    // Runs command `index` and returns when its window has closed.
    platform::Status execute(int index);

private:
    PluginModule(std::filesystem::path file, ModuleHandle handle, TVrmPlugin* plugin,
                 PluginInfo info)
        : file_(std::move(file)),
          handle_(std::move(handle)),
          plugin_(plugin),
          info_(std::move(info)) {}
    platform::Status readObject();

    std::filesystem::path file_;
    ModuleHandle handle_;  // declared before the object, so it goes after it
    TVrmPlugin* plugin_;
    PluginInfo info_;
    PluginProperties properties_;
    std::vector<PluginCommandInfo> commands_;
};

// One `*.pvr` file of a plug-in folder: its module, or why it has none.
struct PluginFile {
    QString fileName;
    std::unique_ptr<PluginModule> module;
    QString error;
};

// Loads every `*.pvr` in `folder`, in the order of their names, but for
// sub-folders. A file that is no usable plug-in (a FIFO or a device among
// them, which is never opened) keeps its error and the others still load; a
// folder that is missing holds no plug-ins.
std::vector<PluginFile> loadPluginFolder(const std::filesystem::path& folder);

}  // namespace host
