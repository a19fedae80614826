/*
 * Turns a FileDialogSetup into shared::chooseFile requests. The open dialog returns the picked
 * file. The save dialog adds the selected type's extension; when that file exists, it asks before
 * replacing it and shows the dialog again after a No. The dialog's own overwrite prompt is turned
 * off, so the question is asked only about the final name.
 */
#include "pluginsupport/dialogs/file_dialogs.h"

#include <QFileInfo>

#include "pluginsupport/dialogs/dialog_texts.h"

namespace kvdlg {
namespace {

shared::FileDialogRequest fileDialogRequestOf(const FileDialogSetup& setup,
                                              shared::FileDialogMode mode) {
    shared::FileDialogRequest request;
    request.mode = mode;
    request.title = setup.title;
    request.folder = setup.folder;
    for (const QString& entry : setup.types) request.types.push_back(fileTypeOf(entry));
    request.selectedType = setup.selectedType;
    // The save dialog asks about an existing file itself, once the final
    // name (with the type's extension) is known.
    request.confirmOverwrite = false;
    request.parent = setup.parent;
    return request;
}

QString maskOfType(const shared::FileDialogRequest& request, int index) {
    // An out-of-range index yields an empty mask, which makes withExtensionOf return the name
    // unchanged.
    if (index < 0 || index >= static_cast<int>(request.types.size())) return {};
    return request.types[static_cast<std::size_t>(index)].mask;
}

bool userAllowsReplacing(const QString& fileName, const FileDialogSetup& setup) {
    shared::DialogRequest question;
    question.caption = QString::fromUtf8(texts::kReplaceCaption);
    question.message = QString::fromUtf8(texts::kReplaceMessage).arg(fileName);
    question.icon = shared::DialogIcon::Warning;
    question.buttons = {shared::DialogButton::Yes, shared::DialogButton::No};
    // Escape counts as No, so only an explicit Yes allows replacing.
    question.escapeAnswer = static_cast<int>(shared::DialogButton::No);
    question.parent = setup.parent;
    return shared::showDialog(question) == static_cast<int>(shared::DialogButton::Yes);
}

}  // namespace

shared::FileType fileTypeOf(const QString& entry) {
    const QStringList parts = entry.split('|');
    const QString mask = parts.size() > 1 ? parts.at(1) : QString();
    return {parts.at(0), mask.isEmpty() ? QStringLiteral("*") : mask};
}

QString withExtensionOf(const QString& fileName, const QString& mask) {
    // Several patterns ("*.txt;*.csv") name the first one's extension.
    QString extension = mask.section(';', 0, 0).trimmed();
    extension.remove('*');
    // "*.*" leaves "." (too short) and "*" leaves "" (no leading dot), so both keep the name as it
    // is.
    if (!extension.startsWith('.') || extension.size() < 2 || extension.contains('?'))
        return fileName;
    const qsizetype nameStart = fileName.lastIndexOf('/') + 1;
    const qsizetype dot = fileName.lastIndexOf('.');
    // A leading dot starts a hidden name, not an extension.
    const qsizetype stemEnd = dot > nameStart ? dot : fileName.size();
    // Traced: "/a/jogos.dat" with ".txt" gives "/a/jogos.txt". In "/a/.cfg" the dot sits at
    // nameStart, so the result is "/a/.cfg.txt".
    return fileName.left(stemEnd) + extension;
}

FileDialogOutcome runOpenDialog(const FileDialogSetup& setup) {
    const shared::FileDialogAnswer answer =
        shared::chooseFile(fileDialogRequestOf(setup, shared::FileDialogMode::Open));
    // An accepted answer with an empty name is treated as a cancel.
    if (!answer.accepted || answer.fileName.isEmpty()) return {};
    return {true, answer.fileName};
}

FileDialogOutcome runSaveDialog(const FileDialogSetup& setup) {
    shared::FileDialogRequest request = fileDialogRequestOf(setup, shared::FileDialogMode::Save);
    // Ends only when the user cancels, or accepts a name that does not exist yet or whose
    // replacement was confirmed.
    for (;;) {
        const shared::FileDialogAnswer answer = shared::chooseFile(request);
        if (!answer.accepted || answer.fileName.isEmpty()) return {};
        const QString fileName =
            withExtensionOf(answer.fileName, maskOfType(request, answer.selectedType));
        if (!QFileInfo::exists(fileName) || userAllowsReplacing(fileName, setup))
            return {true, fileName};
        // Back to the dialog where the user left it.
        request.folder = QFileInfo(fileName).absolutePath();
        request.suggestedName = QFileInfo(fileName).fileName();
        request.selectedType = answer.selectedType;
    }
}

}  // namespace kvdlg
