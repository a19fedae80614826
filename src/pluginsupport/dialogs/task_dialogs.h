#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "shared/ui/message_presenter.h"

namespace kvdlg {

// The texts of a task dialog.
struct TaskDialogTexts {
    QString caption;      // window caption
    QString instruction;  // main instruction
    QString content;
};

struct CommandLink {
    QString caption;
    QString description;
};

// The icon of an icon kind (0 none, 1 warning, 2 question, 3 information,
// 4 error; any other kind none).
shared::DialogIcon iconOfKind(int iconKind);

// Each returns the answer code of the binary interface (see
// vrm_plugin_abi.h); the dialog goes through the program's presenter. The
// simple and the custom-button dialogs show <a href="...">...</a> in their
// content as links; the command-link dialog shows its content as written.
int taskDlgSimple(const TaskDialogTexts& texts, int iconKind, bool yesNoOnly, QWidget* parent);
int taskDlgButtonLinks(const TaskDialogTexts& texts, int iconKind,
                       const std::vector<CommandLink>& links, QWidget* parent);
int taskDlgButtonCustom(const TaskDialogTexts& texts, int iconKind, const QStringList& captions,
                        QWidget* parent);

}  // namespace kvdlg
