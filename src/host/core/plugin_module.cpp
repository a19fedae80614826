/*
 * Loads plug-in shared libraries (.pvr files) with dlopen, checks them against the host's plug-in
 * interface, and wraps each one in a PluginModule that calls the plug-in through its function
 * table. load opens the library, finds InfoPlugin and RegisterPlugin, reads the info record, gets
 * the plug-in object and checks its table; readObject then copies its properties and commands.
 * Texts the plug-in writes are freed by RecordTexts once copied. Every call into the plug-in is
 * wrapped, so an exception that escapes is logged and becomes an error or an empty value.
 */
#include "host/core/plugin_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "host/core/host_texts.h"
#include "platform/small_file.h"
#include "platform/system_error.h"
#include "pluginsupport/abi/abi_support.h"

namespace host {
namespace {

Q_LOGGING_CATEGORY(hostLog, "vrm.host")

using pluginsupport::textOf;

// The message is what users see; detail is kept apart, and loadPluginFolder logs it.
platform::Error moduleError(const std::string& message, const std::string& detail = {}) {
    return platform::Error{message, platform::ErrorKind::other, {}, detail};
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString text(const char* utf8Text) {
    return QString::fromUtf8(utf8Text);
}

// Frees the texts of a record that the plug-in wrote, when the copy is done.
// (No parameter may be called "slots": Qt defines that word away.)
class RecordTexts {
public:
    // Keeps pointers to the fields rather than their values, so the destructor frees whatever the
    // plug-in wrote there. Declared before the plug-in's call, it frees the texts on every way
    // out, exceptions included.
    RecordTexts(std::initializer_list<VrmWideString*> fields) : fields_(fields) {}
    ~RecordTexts() {
        for (VrmWideString* field : fields_) VrmWideStringFree(*field);
    }
    RecordTexts(const RecordTexts&) = delete;
    RecordTexts& operator=(const RecordTexts&) = delete;

private:
    std::vector<VrmWideString*> fields_;
};

// Reads the first four bytes and compares them with the ELF magic (0x7f, 'E', 'L', 'F'). An
// unreadable or shorter file counts as not ELF. The result chooses between "not a library" and
// "library could not be loaded".
bool startsLikeElf(const std::filesystem::path& file) {
    const platform::Result<platform::FileDescriptor> opened = platform::openRegularFile(file);
    if (!opened) return false;
    char magic[4] = {};
    return ::read(opened.value().get(), magic, sizeof magic) == sizeof magic && magic[0] == 0x7f &&
           magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

PluginInfo readInfo(TInfoPluginFunction infoPlugin) {
    // The record starts zeroed, so any field the plug-in leaves alone stays null.
    TKVPluginInfo record{};
    const RecordTexts freed{&record.PluginID,    &record.DisplayName, &record.Description,
                            &record.ReleaseDate, &record.Version,     &record.Author,
                            &record.Reserved,    &record.PluginKey};
    infoPlugin(&record);
    return PluginInfo{textOf(record.PluginID),    textOf(record.DisplayName),
                      textOf(record.Description), textOf(record.ReleaseDate),
                      textOf(record.Version),     record.KindCode,
                      textOf(record.Author),      record.GroupCode,
                      record.OptionFlag != 0,     textOf(record.PluginKey)};
}

// The table must be at least as large as the host's struct and carry the same interface version.
bool ofThisInterface(const TVrmPlugin& plugin) {
    return plugin.Size >= sizeof(TVrmPlugin) &&
           plugin.InterfaceVersion == VRM_PLUGIN_INTERFACE_VERSION;
}

// Why the host cannot use the object's table: of another interface, or
// without one of its functions. Nothing when it can.
std::optional<platform::Error> tableFault(const TVrmPlugin& plugin) {
    // A table of another make may be shorter than ours: none of it is read.
    if (!ofThisInterface(plugin)) return moduleError(texts::outraVersaoInterface);
    // Checked in this order, and the message names the first null function.
    const std::pair<const char*, bool> functions[] = {
        {"GetProperties", plugin.GetProperties != nullptr},
        {"GetCommandCount", plugin.GetCommandCount != nullptr},
        {"GetCommand", plugin.GetCommand != nullptr},
        {"GetIcon", plugin.GetIcon != nullptr},
        {"Initialize", plugin.Initialize != nullptr},
        {"Execute", plugin.Execute != nullptr},
        {"Release", plugin.Release != nullptr}};
    for (const auto& [name, present] : functions) {
        if (!present) return moduleError(utf8(text(texts::faltaFuncaoTabela).arg(name)));
    }
    return std::nullopt;
}

// Maps Execute's answer to a message. A VRM_PLUGIN_FAILED answer uses the plug-in's own text when
// it gave one.
QString executeFailure(int32_t answer, const QString& errorText) {
    switch (answer) {
        case VRM_PLUGIN_NOT_INITIALIZED:
            return text(texts::naoInicializado);
        case VRM_PLUGIN_NO_SUCH_COMMAND:
            return text(texts::semEsseComando);
        case VRM_PLUGIN_FAILED:
            return errorText.isEmpty() ? text(texts::comandoFalhou) : errorText;
        default:
            return text(texts::codigoDesconhecido).arg(answer);
    }
}

}  // namespace

void CloseModule::operator()(void* handle) const {
    dlclose(handle);
}

platform::Result<std::unique_ptr<PluginModule>> PluginModule::load(
    const std::filesystem::path& file) {
    // Opening a FIFO or a device would wait, or read what is no library.
    if (const platform::Status regular = platform::checkRegularFile(file); !regular)
        return moduleError(std::string(platform::reasonOf(regular.error().kind)),
                           regular.error().message);
    // Resolved at once, so a missing function of a library it needs shows
    // here and not in the middle of a command. Never unloaded: see the class.
    ModuleHandle handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!handle) {
        const char* reason = dlerror();
        return moduleError(
            startsLikeElf(file) ? texts::bibliotecaNaoCarregada : texts::naoEBiblioteca,
            reason != nullptr ? reason : "");
    }
    // dlsym's result is cast to the exported functions' types; a symbol that is not found gives
    // null.
    auto infoPlugin = reinterpret_cast<TInfoPluginFunction>(dlsym(handle.get(), "InfoPlugin"));
    auto registerPlugin =
        reinterpret_cast<TRegisterPluginFunction>(dlsym(handle.get(), "RegisterPlugin"));
    // InfoPlugin is checked first, so when both are missing the message names InfoPlugin.
    const char* missing = infoPlugin == nullptr       ? "InfoPlugin"
                          : registerPlugin == nullptr ? "RegisterPlugin"
                                                      : nullptr;
    if (missing != nullptr)
        return moduleError(utf8(text(texts::faltaFuncaoExportada).arg(missing)));
    // A plug-in of another make may let an exception out; it is kept here.
    try {
        PluginInfo info = readInfo(infoPlugin);
        // The info is read before the object is made; a null object ends the load with its own
        // message.
        TVrmPlugin* plugin = registerPlugin();
        if (plugin == nullptr) return moduleError(texts::semObjeto);
        if (std::optional<platform::Error> fault = tableFault(*plugin)) {
            // Given back when the table says how; otherwise left as it is.
            if (ofThisInterface(*plugin) && plugin->Release != nullptr) plugin->Release(plugin);
            return *fault;
        }
        std::unique_ptr<PluginModule> module(
            new PluginModule(file, std::move(handle), plugin, std::move(info)));
        // On failure the module is destroyed here, and its destructor calls Release, since the
        // table was checked.
        if (const platform::Status read = module->readObject(); !read) return read.error();
        return module;
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "load");
        return moduleError(texts::falhaAoCarregar);
    }
}

// Properties are copied in the inner scope, so their texts are freed before any command is asked
// for.
platform::Status PluginModule::readObject() {
    TVrmPluginProperties properties{};
    {
        const RecordTexts freed{&properties.PluginID, &properties.Author, &properties.Copyright,
                                &properties.Description, &properties.PluginVersion};
        plugin_->GetProperties(&properties, plugin_);
        properties_ = {textOf(properties.PluginID), textOf(properties.Author),
                       textOf(properties.Copyright), textOf(properties.Description),
                       textOf(properties.PluginVersion)};
    }
    const int32_t count = plugin_->GetCommandCount(plugin_);
    // A count below 0 or above kMostPluginCommands is rejected before any command is read; 0
    // leaves the module with no commands.
    if (count < 0 || count > kMostPluginCommands)
        return moduleError(utf8(text(texts::comandosDemais).arg(count).arg(kMostPluginCommands)));
    for (int32_t index = 0; index < count; ++index) {
        TVrmPluginCommand command{};
        // Each command's texts are freed at the end of its own iteration, after the copy.
        const RecordTexts freed{&command.Name, &command.Caption, &command.Hint, &command.Data};
        plugin_->GetCommand(&command, plugin_, index);
        commands_.push_back({textOf(command.Name), textOf(command.Caption), textOf(command.Hint),
                             textOf(command.Data), command.ShortCut});
    }
    return {};
}

// Release's exception is logged and not rethrown, because an exception leaving a destructor would
// call std::terminate.
PluginModule::~PluginModule() {
    try {
        plugin_->Release(plugin_);
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "Release");
    }
}

// Only the last component of the path.
QString PluginModule::fileName() const {
    return QString::fromStdString(file_.filename().string());
}

QByteArray PluginModule::icon(const QString& name) const {
    try {
        VrmWideString wideName = pluginsupport::newWideText(name);
        const RecordTexts freed{&wideName};
        // The first call, with no buffer, asks for the size, which must be between 1 and
        // kLargestPluginIcon. The second call fills a buffer of that size. The image is kept only
        // if exactly that many bytes were written, and any failure gives an empty array.
        const int32_t size = plugin_->GetIcon(plugin_, wideName, nullptr, 0);
        if (size <= 0 || size > kLargestPluginIcon) return {};
        QByteArray image(size, Qt::Uninitialized);
        const int32_t written =
            plugin_->GetIcon(plugin_, wideName, reinterpret_cast<uint8_t*>(image.data()), size);
        return written == size ? image : QByteArray();
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "GetIcon");
        return {};
    }
}

// Passes the main window and the library's full path as a wide text; a failure is only logged.
void PluginModule::initialise(void* mainWindow) {
    try {
        VrmWideString fileName = pluginsupport::newWideText(QString::fromStdString(file_.string()));
        const RecordTexts freed{&fileName};
        plugin_->Initialize(plugin_, mainWindow, fileName);
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "Initialize");
    }
}

platform::Status PluginModule::execute(int index) {
    // Declared and registered before the try, so the plug-in's error text is freed after it is
    // mapped, also when Execute throws.
    VrmWideString errorText = nullptr;
    const RecordTexts freed{&errorText};
    try {
        const int32_t answer = plugin_->Execute(plugin_, index, &errorText);
        if (answer == VRM_PLUGIN_OK) return {};
        return moduleError(utf8(executeFailure(answer, textOf(errorText))));
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "Execute");
        return moduleError(texts::erroInesperado);
    }
}

std::vector<PluginFile> loadPluginFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error_code, a folder that cannot be opened gives an empty range, and so an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // A failed is_directory check counts as not a directory, so the entry is still tried.
        if (entry.path().extension() == ".pvr" && !entry.is_directory(error))
            files.push_back(entry.path());
    }
    // Sorted, so the load order and the list order follow the paths.
    std::sort(files.begin(), files.end());
    std::vector<PluginFile> loaded;
    for (const auto& file : files) {
        // Each file gets one entry: a loaded module, or the user-facing reason, with the detail
        // sent only to the log.
        PluginFile plugin{QString::fromStdString(file.filename().string()), nullptr, {}};
        auto module = PluginModule::load(file);
        if (module) {
            plugin.module = std::move(module).value();
        } else {
            plugin.error = QString::fromStdString(module.error().message);
            qCWarning(hostLog).noquote()
                << plugin.fileName << plugin.error << QString::fromStdString(module.error().detail);
        }
        loaded.push_back(std::move(plugin));
    }
    return loaded;
}

}  // namespace host
