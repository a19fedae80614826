#pragma once

#include <QString>
#include <QWidget>

namespace plgsdk {

// Makes `form` a window owned by `parent` and centres its frame over the
// parent's frame; a form larger than the parent overhangs it on both sides.
// Does nothing when either is missing.
void FormDialogCenter(QWidget* form, QWidget* parent);

// Opens a local file with the desktop's default application, when the
// process has a GUI application. Silent on failure.
void ExecuteFile(const QString& fileName);

}  // namespace plgsdk
