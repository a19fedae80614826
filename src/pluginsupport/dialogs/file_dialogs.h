#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "shared/ui/message_presenter.h"

namespace kvdlg {

struct FileDialogSetup {
    QString title;         // empty: the dialog's own
    QString folder;        // empty: the dialog's own start folder
    QStringList types;     // "display name|mask"
    int selectedType = 0;  // counted from 0
    QWidget* parent = nullptr;
};

struct FileDialogOutcome {
    bool accepted = false;
    QString fileName;
};

// The file type of an entry "display name|mask"; parts after a second "|"
// are ignored, and an entry without a mask stands for all files.
shared::FileType fileTypeOf(const QString& entry);

// `fileName` with its extension replaced by the one the mask gives ("*.txt"
// gives ".txt"; a name without extension gets it appended). A mask that does
// not name one extension ("*.*", "*") leaves the name as it is.
QString withExtensionOf(const QString& fileName, const QString& mask);

// The open dialog: the file the user picked.
FileDialogOutcome runOpenDialog(const FileDialogSetup& setup);

// The save dialog: the chosen name with the selected type's extension; when
// that file exists the user confirms replacing it, or picks again.
FileDialogOutcome runSaveDialog(const FileDialogSetup& setup);

}  // namespace kvdlg
