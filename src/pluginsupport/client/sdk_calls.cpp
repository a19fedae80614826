/*
 * Wraps the exports of the binary interface so that Qt code passes and receives QString. Each text
 * argument becomes a WideText that lives until the export returns, and each text result is
 * converted and freed by takeText. Both file dialogs share runFileDialog, which turns the result's
 * Accepted flag into an empty optional on cancel.
 */
#include "pluginsupport/client/sdk_calls.h"

#include "pluginsupport/abi/abi_support.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace sdkcalls {
namespace {

// A text argument of the binary interface, freed when the call is over.
class WideText {
public:
    explicit WideText(const QString& text) : text_(pluginsupport::newWideText(text)) {}
    // VrmWideStringFree does nothing on null, so a null text needs no special case here.
    ~WideText() { VrmWideStringFree(text_); }
    // Copying is deleted because two copies would free the same block twice.
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;
    operator VrmWideString() const { return text_; }

private:
    VrmWideString text_;
};

// Takes a text result of the binary interface, freeing it.
QString takeText(VrmWideString& result) {
    QString text = pluginsupport::textOf(result);
    VrmWideStringFree(result);
    // Resetting the caller's variable means it never keeps a pointer to a freed block.
    result = nullptr;
    return text;
}

using FileDialogExport = TDialogFileResult* (*)(TDialogFileResult*, VrmWindow, const VrmWideChar*,
                                                const VrmWideChar*, TListFileTypes, int32_t);

std::optional<QString> runFileDialog(FileDialogExport dialog, QWidget* parent,
                                     const QString& startFolder, const QString& fileType) {
    const WideText title{QString()};
    const WideText folder{startFolder};
    const WideText type{fileType};
    const VrmWideString types[] = {type};
    TDialogFileResult result{};
    dialog(&result, parent, title, folder, TListFileTypes{types, 1}, 0);
    // The file name is taken before Accepted is checked, so a text the export filled in is freed
    // on cancel too.
    QString fileName = takeText(result.FileName);
    if (result.Accepted == 0) return std::nullopt;
    return fileName;
}

}  // namespace

// The WideText temporaries last until the end of the full call expression, so their texts stay
// valid during the export and are freed right after it.
void VRMTaskDlgSimple(QWidget* parent, const QString& instruction, const QString& content,
                      int iconKind) {
    ::VRMTaskDlgSimple(parent, WideText(instruction), WideText(content), iconKind, 1);
}

std::optional<QString> DialogOpenFile(QWidget* parent, const QString& startFolder,
                                      const QString& fileType) {
    return runFileDialog(::DialogOpenFile, parent, startFolder, fileType);
}

std::optional<QString> DialogSaveFile(QWidget* parent, const QString& startFolder,
                                      const QString& fileType) {
    return runFileDialog(::DialogSaveFile, parent, startFolder, fileType);
}

std::optional<QString> DialogSelectNumbers(QWidget* parent, const QString& selectedNumbers,
                                           int highestNumber) {
    const WideText title{QString()};
    TDialogNumbers result{};
    ::DialogSelectNumbers(&result, parent, title, WideText(selectedNumbers), highestNumber);
    QString numbers = takeText(result.Numbers);
    if (result.Accepted == 0) return std::nullopt;
    return numbers;
}

QString GetValueStr(const QString& pluginId, const QString& name) {
    const WideText id{pluginId};
    TKVPluginInfo plugin{};
    // PluginID only borrows the text owned by id, which is why id is a named local that outlives
    // the call below.
    plugin.PluginID = id;
    VrmWideString result = nullptr;
    ::GetValueStr(&result, plugin, WideText(name));
    return takeText(result);
}

QString GetMyDocumentsVRM(int kind) {
    // Starting from null leaves VrmWideStringFree nothing to free if the export does not set a
    // result.
    VrmWideString result = nullptr;
    ::GetMyDocumentsVRM(&result, kind);
    return takeText(result);
}

QString AutoFormatting(const QString& text, bool sorted) {
    VrmWideString result = nullptr;
    ::AutoFormatting(&result, WideText(text), sorted ? 1 : 0);
    return takeText(result);
}

void ExecuteFile(const QString& fileName) {
    ::ExecuteFile(WideText(fileName));
}

}  // namespace sdkcalls
