#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "shared/ui/shared_ui_export.h"

namespace shared {

// Identifiers of the standard buttons. They are the values that callers
// compare answers with, so they keep the platform's classic numbering.
enum class DialogButton : int { Ok = 1, Cancel = 2, Yes = 6, No = 7, Close = 8 };

enum class DialogIcon { None, Information, Warning, Question, Error, Shield };

// A button with its own caption (and, shown as a command link, a note below
// the caption). `id` is what the dialog answers when it is pressed.
struct DialogChoice {
    QString caption;
    QString note;
    int id = 0;
};

// Everything a message or question shows. Standard buttons come first, in
// the order given, then the choices.
struct DialogRequest {
    QString caption;  // window caption
    QString title;    // main instruction, shown bold above the message
    QString message;  // body text
    // Qt::RichText: `message` is markup made by the caller (escaped where it
    // must stay plain); otherwise it is shown as written.
    Qt::TextFormat messageFormat = Qt::PlainText;
    DialogIcon icon = DialogIcon::None;
    std::vector<DialogButton> buttons;
    std::vector<DialogChoice> choices;
    bool choicesAsCommandLinks = false;
    // What Esc and the close box answer.
    int escapeAnswer = static_cast<int>(DialogButton::Cancel);
    QWidget* parent = nullptr;
};

struct FileType {
    QString name;  // "Arquivo de Texto (*.txt)"
    QString mask;  // "*.txt"
};

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QString title;   // empty: the dialog's own title
    QString folder;  // empty: the dialog's own start folder
    QString suggestedName;
    std::vector<FileType> types;
    int selectedType = 0;
    bool confirmOverwrite = true;  // save dialogs only
    QString defaultSuffix;         // save dialogs: added to a name typed without one ("txt")
    QWidget* parent = nullptr;
};

struct FileDialogAnswer {
    bool accepted = false;
    QString fileName;
    int selectedType = 0;  // the type selected when the dialog closed
};

// Shows messages, questions and file dialogs. The program installs one
// presenter; the real one opens Qt dialogs, the tests' one answers from a
// script. Windows never open a dialog by themselves: they take a presenter
// (the installed one by default) and go through `showDialog` and
// `chooseFile` below. The presenter, the hooks and what is installed live
// in one shared library, so a program's choice reaches the dialogs of the
// plug-in libraries too.
class VRM_SHARED_UI_EXPORT MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Returns the id of the button that closed the dialog.
    virtual int present(const DialogRequest& request) = 0;
    virtual FileDialogAnswer presentFileDialog(const FileDialogRequest& request) = 0;
};

// Installs `presenter` as the program's presenter (not owned); nullptr
// restores the Qt presenter. Returns the one installed before.
VRM_SHARED_UI_EXPORT MessagePresenter* installPresenter(MessagePresenter* presenter);

// The presenter installed now: the Qt presenter unless another was installed.
VRM_SHARED_UI_EXPORT MessagePresenter& installedPresenter();

// Something to run right before any dialog opens (the print manager's wait
// panel closes itself there). Returns an id for `removeDialogOpeningHook`.
VRM_SHARED_UI_EXPORT int addDialogOpeningHook(std::function<void()> hook);
VRM_SHARED_UI_EXPORT void removeDialogOpeningHook(int id);

// The only way into a dialog: runs the opening hooks, then asks `presenter`.
VRM_SHARED_UI_EXPORT int showDialog(MessagePresenter& presenter, const DialogRequest& request);
VRM_SHARED_UI_EXPORT FileDialogAnswer chooseFile(MessagePresenter& presenter,
                                                 const FileDialogRequest& request);
// The same through the installed presenter.
VRM_SHARED_UI_EXPORT int showDialog(const DialogRequest& request);
VRM_SHARED_UI_EXPORT FileDialogAnswer chooseFile(const FileDialogRequest& request);

}  // namespace shared
