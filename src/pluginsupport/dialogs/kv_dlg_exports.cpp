// The exported functions of libkv_dlg.so: each converts the binary
// interface's arguments, runs the dialog and writes its answer back, and
// keeps every exception inside.

#include "pluginsupport/abi/abi_support.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"
#include "pluginsupport/dialogs/dialog_host.h"
#include "pluginsupport/dialogs/dialog_texts.h"
#include "pluginsupport/dialogs/file_dialogs.h"
#include "pluginsupport/dialogs/form_seletor_dezenas.h"
#include "pluginsupport/dialogs/task_dialogs.h"

using pluginsupport::booleanArgument;
using pluginsupport::byteArgument;
using pluginsupport::guardExport;
using pluginsupport::textOf;

namespace {

Q_LOGGING_CATEGORY(kvDlgLog, "vrm.kvdlg")

kvdlg::TaskDialogTexts taskTexts(const VrmWideChar* caption, const VrmWideChar* instruction,
                                 const VrmWideChar* content) {
    return {textOf(caption), textOf(instruction), textOf(content)};
}

QStringList textsOf(const VrmWideString* items, int32_t count) {
    QStringList texts;
    for (int32_t i = 0; items != nullptr && i < count; ++i) texts << textOf(items[i]);
    return texts;
}

TDialogFileResult* runFileDialog(TDialogFileResult* result, VrmWindow parent,
                                 const VrmWideChar* title, const VrmWideChar* defaultFolder,
                                 TListFileTypes fileTypes, int32_t selectedType,
                                 kvdlg::FileDialogOutcome (*run)(const kvdlg::FileDialogSetup&)) {
    if (result == nullptr) return result;
    return guardExport(kvDlgLog(), __func__, result, [&] {
        pluginsupport::assignWideText(&result->FileName, {});
        result->Accepted = 0;
        if (!kvdlg::readyForDialogs()) return result;
        const kvdlg::FileDialogSetup setup{textOf(title), textOf(defaultFolder),
                                           textsOf(fileTypes.Items, fileTypes.Count), selectedType,
                                           kvdlg::windowOf(parent)};
        const kvdlg::FileDialogOutcome outcome = run(setup);
        pluginsupport::assignWideText(&result->FileName, outcome.fileName);
        result->Accepted = outcome.accepted ? 1 : 0;
        return result;
    });
}

}  // namespace

extern "C" {

TDialogNumbers* DialogSelectNumbers(TDialogNumbers* result, VrmWindow parent,
                                    const VrmWideChar* title, const VrmWideChar* selectedNumbers,
                                    int32_t highestNumber) {
    if (result == nullptr) return result;
    return guardExport(kvDlgLog(), __func__, result, [&] {
        result->Accepted = 0;
        if (!kvdlg::readyForDialogs()) return result;
        kvdlg::TFormSeletorDezenas form(kvdlg::windowOf(parent));
        const QString caption = textOf(title);
        form.setWindowTitle(
            caption.isEmpty() ? QString::fromUtf8(kvdlg::texts::kSelectorDefaultCaption) : caption);
        form.setDezenasSelecionadas(textOf(selectedNumbers));
        form.setLimiteDezenas(highestNumber);
        if (form.exec() == QDialog::Accepted) {
            pluginsupport::assignWideText(&result->Numbers, form.DezenasSelecionadas());
            result->Accepted = 1;
        }
        return result;
    });
}

uint8_t TaskDlgSimple(VrmWindow parent, const VrmWideChar* caption, const VrmWideChar* instruction,
                      const VrmWideChar* content, int32_t iconKind, int32_t yesNoOnly) {
    return guardExport<uint8_t>(kvDlgLog(), __func__, VRM_ANSWER_CANCEL, [&]() -> uint8_t {
        if (!kvdlg::readyForDialogs()) return VRM_ANSWER_CANCEL;
        return static_cast<uint8_t>(
            kvdlg::taskDlgSimple(taskTexts(caption, instruction, content), byteArgument(iconKind),
                                 booleanArgument(yesNoOnly), kvdlg::windowOf(parent)));
    });
}

int32_t TaskDlgButtonLinks(VrmWindow parent, const VrmWideChar* caption,
                           const VrmWideChar* instruction, const VrmWideChar* content,
                           int32_t iconKind, TListButtonsLinks links) {
    return guardExport<int32_t>(kvDlgLog(), __func__, VRM_DIALOG_CANCELLED, [&]() -> int32_t {
        if (!kvdlg::readyForDialogs()) return VRM_DIALOG_CANCELLED;
        std::vector<kvdlg::CommandLink> commandLinks;
        for (int32_t i = 0; links.Items != nullptr && i < links.Count; ++i)
            commandLinks.push_back(
                {textOf(links.Items[i].Caption), textOf(links.Items[i].Description)});
        return kvdlg::taskDlgButtonLinks(taskTexts(caption, instruction, content),
                                         byteArgument(iconKind), commandLinks,
                                         kvdlg::windowOf(parent));
    });
}

int32_t TaskDlgButtonCustom(VrmWindow parent, const VrmWideChar* caption,
                            const VrmWideChar* instruction, const VrmWideChar* content,
                            int32_t iconKind, TListButtonsCustom captions) {
    return guardExport<int32_t>(kvDlgLog(), __func__, VRM_DIALOG_CANCELLED, [&]() -> int32_t {
        if (!kvdlg::readyForDialogs()) return VRM_DIALOG_CANCELLED;
        const QStringList texts = textsOf(captions.Items, captions.Count);
        return kvdlg::taskDlgButtonCustom(taskTexts(caption, instruction, content),
                                          byteArgument(iconKind), texts, kvdlg::windowOf(parent));
    });
}

TDialogFileResult* DialogSaveFile(TDialogFileResult* result, VrmWindow parent,
                                  const VrmWideChar* title, const VrmWideChar* defaultFolder,
                                  TListFileTypes fileTypes, int32_t selectedType) {
    return runFileDialog(result, parent, title, defaultFolder, fileTypes, selectedType,
                         &kvdlg::runSaveDialog);
}

TDialogFileResult* DialogOpenFile(TDialogFileResult* result, VrmWindow parent,
                                  const VrmWideChar* title, const VrmWideChar* defaultFolder,
                                  TListFileTypes fileTypes, int32_t selectedType) {
    return runFileDialog(result, parent, title, defaultFolder, fileTypes, selectedType,
                         &kvdlg::runOpenDialog);
}

}  // extern "C"
