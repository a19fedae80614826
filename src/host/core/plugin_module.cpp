#include "host/core/plugin_module.h"

#include <dlfcn.h>

#include <QLoggingCategory>
#include <algorithm>
#include <fstream>
#include <initializer_list>

#include "pluginsupport/abi/abi_support.h"

namespace host {
namespace {

Q_LOGGING_CATEGORY(hostLog, "vrm.host")

using pluginsupport::textOf;

platform::Error moduleError(const std::string& message, const std::string& detail = {}) {
    return platform::Error{message, platform::ErrorKind::other, {}, detail};
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Frees the texts of a record that the plug-in wrote, when the copy is done.
// (No parameter may be called "slots": Qt defines that word away.)
class RecordTexts {
public:
    RecordTexts(std::initializer_list<VrmWideString*> fields) : fields_(fields) {}
    ~RecordTexts() {
        for (VrmWideString* field : fields_) VrmWideStringFree(*field);
    }
    RecordTexts(const RecordTexts&) = delete;
    RecordTexts& operator=(const RecordTexts&) = delete;

private:
    std::vector<VrmWideString*> fields_;
};

bool startsLikeElf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    char magic[4] = {};
    stream.read(magic, sizeof magic);
    return stream && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

PluginInfo readInfo(TInfoPluginFunction infoPlugin) {
    TKVPluginInfo record{};
    const RecordTexts texts{&record.PluginID,    &record.DisplayName, &record.Description,
                            &record.ReleaseDate, &record.Version,     &record.Author,
                            &record.Reserved,    &record.PluginKey};
    infoPlugin(&record);
    return PluginInfo{textOf(record.PluginID),    textOf(record.DisplayName),
                      textOf(record.Description), textOf(record.ReleaseDate),
                      textOf(record.Version),     record.KindCode,
                      textOf(record.Author),      record.GroupCode,
                      record.OptionFlag != 0,     textOf(record.PluginKey)};
}

QString executeFailure(int32_t answer, const QString& errorText) {
    switch (answer) {
        case VRM_PLUGIN_NOT_INITIALIZED:
            return QStringLiteral("o plug-in não foi inicializado");
        case VRM_PLUGIN_NO_SUCH_COMMAND:
            return QStringLiteral("o plug-in não tem esse comando");
        case VRM_PLUGIN_FAILED:
            return errorText.isEmpty() ? QStringLiteral("o comando falhou") : errorText;
        default:
            return QStringLiteral("o plug-in respondeu com um código desconhecido (%1)")
                .arg(answer);
    }
}

}  // namespace

platform::Result<std::unique_ptr<PluginModule>> PluginModule::load(
    const std::filesystem::path& file) {
    // Resolved at once, so a missing function of a library it needs shows
    // here and not in the middle of a command. Never unloaded: see the class.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        const char* reason = dlerror();
        return moduleError(startsLikeElf(file)
                               ? "a biblioteca não pôde ser carregada (falta uma biblioteca de "
                                 "que ela depende, ou foi feita para outro sistema)"
                               : "o arquivo não é uma biblioteca",
                           reason != nullptr ? reason : "");
    }
    auto infoPlugin = reinterpret_cast<TInfoPluginFunction>(dlsym(handle, "InfoPlugin"));
    auto registerPlugin =
        reinterpret_cast<TRegisterPluginFunction>(dlsym(handle, "RegisterPlugin"));
    const char* missing = infoPlugin == nullptr       ? "InfoPlugin"
                          : registerPlugin == nullptr ? "RegisterPlugin"
                                                      : nullptr;
    if (missing != nullptr) {
        dlclose(handle);
        return moduleError(std::string("não é um plug-in: falta a função exportada ") + missing);
    }
    // A plug-in of another make may let an exception out; it is kept here.
    try {
        PluginInfo info = readInfo(infoPlugin);
        TVrmPlugin* plugin = registerPlugin();
        if (plugin == nullptr) {
            dlclose(handle);
            return moduleError("o plug-in não criou o seu objeto (RegisterPlugin)");
        }
        std::unique_ptr<PluginModule> module(new PluginModule(file, handle, plugin));
        if (plugin->Size < sizeof(TVrmPlugin) ||
            plugin->InterfaceVersion != VRM_PLUGIN_INTERFACE_VERSION) {
            // Its table may be shorter than ours: not even Release is safe.
            module->plugin_ = nullptr;
            return moduleError("o plug-in foi feito para outra versão da interface de plug-ins");
        }
        module->info_ = std::move(info);
        module->readObject();
        return module;
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "load");
        return moduleError("o plug-in falhou ao ser carregado");
    }
}

void PluginModule::readObject() {
    TVrmPluginProperties properties{};
    {
        const RecordTexts texts{&properties.PluginID, &properties.Author, &properties.Copyright,
                                &properties.Description, &properties.PluginVersion};
        plugin_->GetProperties(&properties, plugin_);
        properties_ = {textOf(properties.PluginID), textOf(properties.Author),
                       textOf(properties.Copyright), textOf(properties.Description),
                       textOf(properties.PluginVersion)};
    }
    const int32_t count = plugin_->GetCommandCount(plugin_);
    for (int32_t index = 0; index < count; ++index) {
        TVrmPluginCommand command{};
        const RecordTexts texts{&command.Name, &command.Caption, &command.Hint, &command.Data};
        plugin_->GetCommand(&command, plugin_, index);
        commands_.push_back({textOf(command.Name), textOf(command.Caption), textOf(command.Hint),
                             textOf(command.Data), command.ShortCut});
    }
}

PluginModule::~PluginModule() {
    if (plugin_ != nullptr) {
        try {
            plugin_->Release(plugin_);
        } catch (...) {
            pluginsupport::logCaughtException(hostLog(), "Release");
        }
    }
    dlclose(handle_);
}

QString PluginModule::fileName() const {
    return QString::fromStdString(file_.filename().string());
}

QByteArray PluginModule::icon(const QString& name) const {
    try {
        VrmWideString wideName = pluginsupport::newWideText(name);
        const RecordTexts texts{&wideName};
        const int32_t size = plugin_->GetIcon(plugin_, wideName, nullptr, 0);
        if (size <= 0) return {};
        QByteArray image(size, Qt::Uninitialized);
        const int32_t written =
            plugin_->GetIcon(plugin_, wideName, reinterpret_cast<uint8_t*>(image.data()), size);
        return written == size ? image : QByteArray();
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "GetIcon");
        return {};
    }
}

void PluginModule::initialise(void* mainWindow) {
    try {
        VrmWideString fileName = pluginsupport::newWideText(QString::fromStdString(file_.string()));
        const RecordTexts texts{&fileName};
        plugin_->Initialize(plugin_, mainWindow, fileName);
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "Initialize");
    }
}

platform::Status PluginModule::execute(int index) {
    VrmWideString errorText = nullptr;
    const RecordTexts texts{&errorText};
    try {
        const int32_t answer = plugin_->Execute(plugin_, index, &errorText);
        if (answer == VRM_PLUGIN_OK) return {};
        return moduleError(utf8(executeFailure(answer, textOf(errorText))));
    } catch (...) {
        pluginsupport::logCaughtException(hostLog(), "Execute");
        return moduleError("o plug-in falhou por um erro inesperado");
    }
}

std::vector<PluginFile> loadPluginFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".pvr" && !entry.is_directory(error))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<PluginFile> loaded;
    for (const auto& file : files) {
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
