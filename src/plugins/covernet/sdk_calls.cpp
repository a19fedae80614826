/*
 * Bridges Qt strings and the host's wide-string interface. Every text handed to a host call
 * becomes a WideText that owns it for that call. Every text the host hands back is copied into a
 * QString and freed by takeText. The dialogs report acceptance through a flag, and these functions
 * turn a decline into an empty optional.
 */
#include "plugins/covernet/sdk_calls.h"

#include "plugins/covernet/core/covernet_texts.h"
#include "pluginsupport/abi/abi_support.h"

namespace covernet::sdk {
namespace {

// A text of the binary interface owned for one call.
class WideText {
public:
    explicit WideText(const QString& text) : text_(pluginsupport::newWideText(text)) {}
    ~WideText() { VrmWideStringFree(text_); }
    // Copying is deleted so each wide text is freed exactly once, by the destructor at the end of
    // the call's scope.
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;

    VrmWideString get() const { return text_; }

private:
    VrmWideString text_;
};

// Takes a text result of the binary interface and releases it.
QString takeText(VrmWideString& text) {
    QString copy = pluginsupport::textOf(text);
    VrmWideStringFree(text);
    // Cleared after freeing, so the caller's variable no longer points at released memory.
    text = nullptr;
    return copy;
}

// The exported games folder of the product's documents.
constexpr std::int32_t kJogosExportados = 3;
constexpr std::int32_t kHighestSelectableNumber = 100;

}  // namespace

void showMessage(QWidget* parent, const QString& instruction, const QString& content, Icon icon) {
    const WideText wideInstruction(instruction);
    const WideText wideContent(content);
    VRMTaskDlgSimple(parent, wideInstruction.get(), wideContent.get(), static_cast<int>(icon), 1);
}

std::optional<QString> chooseNumbers(QWidget* parent, const QString& chosen) {
    const WideText wideChosen(chosen);
    TDialogNumbers result{};
    DialogSelectNumbers(&result, parent, nullptr, wideChosen.get(), kHighestSelectableNumber);
    // The returned text is taken before the acceptance check, so it is freed even when the user
    // declines.
    QString numbers = takeText(result.Numbers);
    if (result.Accepted == 0) return std::nullopt;
    return numbers;
}

std::optional<QString> chooseTextFileToSave(QWidget* parent, const QString& folder) {
    const WideText wideFolder(folder);
    const WideText textType(QString::fromUtf8(texts::kTipoTexto));
    // The type list is an array of one entry, and that count is passed alongside it.
    const VrmWideString types[] = {textType.get()};
    TDialogFileResult result{};
    DialogSaveFile(&result, parent, nullptr, wideFolder.get(), TListFileTypes{types, 1}, 0);
    QString fileName = takeText(result.FileName);
    if (result.Accepted == 0) return std::nullopt;
    return fileName;
}

QString exportedGamesFolder() {
    VrmWideString folder = nullptr;
    GetMyDocumentsVRM(&folder, kJogosExportados);
    return takeText(folder);
}

QString readPluginSetting(const QString& pluginId, const QString& name) {
    const WideText wideId(pluginId);
    const WideText wideName(name);
    TKVPluginInfo plugin{};
    plugin.PluginID = wideId.get();
    VrmWideString value = nullptr;
    GetValueStr(&value, plugin, wideName.get());
    return takeText(value);
}

void openFile(const QString& fileName) {
    const WideText wideName(fileName);
    ExecuteFile(wideName.get());
}

}  // namespace covernet::sdk
