// The plug-in object behind RegisterPlugin and the description behind
// InfoPlugin: the table of functions that the host calls, made from a
// plug-in's definition. Every function of the table is a boundary to the
// host, so each one keeps every exception inside.
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>
#include <cstring>
#include <memory>
#include <new>

#include "plugins/common/plugin_exports.h"
#include "plugins/common/plugin_texts.h"
#include "pluginsupport/abi/abi_support.h"

namespace plugins {
namespace {

Q_LOGGING_CATEGORY(pluginLog, "vrm.plugin")

using pluginsupport::assignWideText;
using pluginsupport::guardExport;
using pluginsupport::textOf;

// Made when the module loads, so that reporting a lack of memory needs none.
const QString kOutOfMemoryText = QString::fromUtf8(texts::kMemoriaInsuficiente);
const QString kUnexpectedFailureText = QString::fromUtf8(texts::kFalhaInesperada);

// The object the host holds; `table` comes first, so the host's pointer to
// the table is a pointer to the object as well.
struct PluginObject {
    TVrmPlugin table{};
    PluginDefinition definition;
    QPointer<QWidget> mainWindow;
    QString fileName;
    bool initialised = false;
};

PluginObject& objectOf(TVrmPlugin* plugin) {
    return *static_cast<PluginObject*>(plugin->Instance);
}

TVrmPluginProperties* getProperties(TVrmPluginProperties* result, TVrmPlugin* plugin) {
    return guardExport(pluginLog(), "GetProperties", result, [&] {
        const PluginDefinition& definition = objectOf(plugin).definition;
        assignWideText(&result->PluginID, definition.pluginId);
        assignWideText(&result->Author, definition.author);
        assignWideText(&result->Copyright, definition.copyright);
        assignWideText(&result->Description, definition.description);
        assignWideText(&result->PluginVersion, definition.version);
        return result;
    });
}

int32_t getCommandCount(TVrmPlugin* plugin) {
    return static_cast<int32_t>(objectOf(plugin).definition.commands.size());
}

const PluginCommand* commandAt(const PluginObject& object, int32_t index) {
    const auto& commands = object.definition.commands;
    if (index < 0 || static_cast<std::size_t>(index) >= commands.size()) return nullptr;
    return &commands[static_cast<std::size_t>(index)];
}

TVrmPluginCommand* getCommand(TVrmPluginCommand* result, TVrmPlugin* plugin, int32_t index) {
    return guardExport(pluginLog(), "GetCommand", result, [&] {
        const PluginCommand* command = commandAt(objectOf(plugin), index);
        const PluginCommand none;
        const PluginCommand& shown = command != nullptr ? *command : none;
        assignWideText(&result->Name, shown.name);
        assignWideText(&result->Caption, shown.caption);
        assignWideText(&result->Hint, shown.hint);
        assignWideText(&result->Data, shown.data);
        result->ShortCut = 0;
        return result;
    });
}

int32_t getIcon(TVrmPlugin* plugin, const VrmWideChar* name, uint8_t* buffer, int32_t capacity) {
    return guardExport(pluginLog(), "GetIcon", int32_t{0}, [&]() -> int32_t {
        const QString iconName = textOf(name);
        const QString& folder = objectOf(plugin).definition.iconFolder;
        if (folder.isEmpty() || iconName.isEmpty() || iconName.contains(u'/')) return 0;
        QFile file(folder + u'/' + iconName + QStringLiteral(".png"));
        if (!file.open(QIODevice::ReadOnly)) return 0;
        const QByteArray image = file.readAll();
        if (buffer != nullptr && capacity >= image.size())
            std::memcpy(buffer, image.constData(), static_cast<std::size_t>(image.size()));
        return static_cast<int32_t>(image.size());
    });
}

int32_t initialize(TVrmPlugin* plugin, VrmWindow mainWindow, const VrmWideChar* fileName) {
    return guardExport(pluginLog(), "Initialize", int32_t{VRM_PLUGIN_FAILED}, [&] {
        PluginObject& object = objectOf(plugin);
        object.mainWindow = static_cast<QWidget*>(mainWindow);
        object.fileName = textOf(fileName);
        object.initialised = true;
        return int32_t{VRM_PLUGIN_OK};
    });
}

// Opens the command's window over the host's main window and waits until it
// closes. The window goes with the run, unless the main window took it
// along when it was destroyed itself.
void runCommand(const PluginCommand& command, QWidget* mainWindow) {
    std::unique_ptr<QDialog> window = command.createWindow();
    if (!window) throw std::logic_error("the command made no window");
    FormDialogCenter(window.get(), mainWindow);
    const QPointer<QDialog> alive = window.get();
    window->exec();
    if (alive.isNull()) (void)window.release();
}

int32_t failWith(VrmWideString* errorText, const QString& text) noexcept {
    try {
        if (errorText != nullptr) assignWideText(errorText, text);
    } catch (...) {
        // No memory even for the text: the answer alone tells the host.
    }
    return VRM_PLUGIN_FAILED;
}

int32_t execute(TVrmPlugin* plugin, int32_t index, VrmWideString* errorText) noexcept {
    try {
        PluginObject& object = objectOf(plugin);
        // The window is centred over the host's main window, which only the
        // initialisation gives.
        if (!object.initialised) return VRM_PLUGIN_NOT_INITIALIZED;
        const PluginCommand* command = commandAt(object, index);
        if (command == nullptr) return VRM_PLUGIN_NO_SUCH_COMMAND;
        runCommand(*command, object.mainWindow.data());
        return VRM_PLUGIN_OK;
    } catch (const PluginError& error) {
        return failWith(errorText, error.message());
    } catch (const std::bad_alloc&) {
        return failWith(errorText, kOutOfMemoryText);
    } catch (...) {
        pluginsupport::logCaughtException(pluginLog(), "Execute");
        return failWith(errorText, kUnexpectedFailureText);
    }
}

void release(TVrmPlugin* plugin) {
    guardExport(pluginLog(), "Release", [&] { delete &objectOf(plugin); });
}

}  // namespace

void fillPluginInfo(TKVPluginInfo* info, DescribePlugin describe) noexcept {
    guardExport(pluginLog(), "InfoPlugin", [&] {
        if (info == nullptr) return;
        const PluginDefinition definition = describe();
        assignWideText(&info->PluginID, definition.pluginId);
        assignWideText(&info->DisplayName, definition.displayName);
        assignWideText(&info->Description, definition.description);
        assignWideText(&info->ReleaseDate, definition.releaseDate);
        assignWideText(&info->Version, definition.version);
        info->KindCode = definition.kindCode;
        assignWideText(&info->Author, definition.author);
        info->GroupCode = definition.groupCode;
        info->OptionFlag = definition.optionFlag ? 1 : 0;
        assignWideText(&info->PluginKey, definition.pluginKey);
    });
}

TVrmPlugin* registerPlugin(DescribePlugin describe) noexcept {
    return guardExport(pluginLog(), "RegisterPlugin", static_cast<TVrmPlugin*>(nullptr), [&] {
        auto object = std::make_unique<PluginObject>();
        object->definition = describe();
        TVrmPlugin& table = object->table;
        table.Size = sizeof(TVrmPlugin);
        table.InterfaceVersion = VRM_PLUGIN_INTERFACE_VERSION;
        table.Instance = object.get();
        table.GetProperties = getProperties;
        table.GetCommandCount = getCommandCount;
        table.GetCommand = getCommand;
        table.GetIcon = getIcon;
        table.Initialize = initialize;
        table.Execute = execute;
        table.Release = release;
        return &object.release()->table;
    });
}

}  // namespace plugins
