#pragma once

// TDialogWait: the print manager's wait panel. While slow work runs on the
// user-interface thread it puts a coloured, semi-transparent box with a bold
// message over the active window, disables every other window, shows the
// busy cursor and holds back the active window's repaints; when it closes,
// the input given in the meantime is thrown away. It closes by itself before
// any dialog, file dialog or modal window opens. TWaitForm is the panel's
// window.

#include <QLabel>
#include <QString>
#include <QWidget>
#include <concepts>
#include <functional>

#include "print/core/wait_options.h"

namespace print {

class TWaitForm : public QWidget {
    Q_OBJECT
public:
    // A window of the owner's size (or of the options' size without an
    // owner), transparent but for the panel centred in it.
    TWaitForm(QWidget* owner, const TWaitMessageOptions& options);

    // Sets the message and the looks; the panel keeps its place.
    void Aplicar(const QString& message, const TWaitMessageOptions& options);

    QWidget* PanelContainer = nullptr;
    QLabel* LabelMessage = nullptr;
};

class TDialogWait {
public:
    static TDialogWait& GetInstance();
    // The class is a singleton: always fails with the message below.
    static TDialogWait& Create();
    static constexpr const char* kMensagemCreate =
        "O método \"Create\" da classe não pode ser usado, utilize \"GetInstance\".";

    // Shows the panel or, when it stands, changes its message and looks.
    static TDialogWait& ShowWaitMessage(const QString& AMessage);
    static TDialogWait& ShowWaitMessage(const QString& AMessage,
                                        const TWaitMessageOptions& AOptions);

    // Shows the panel, runs `AStep` (a procedure, or a function whose result
    // is ignored) and closes the panel on every way out; what `AStep` throws
    // passes on after the panel is gone.
    template <typename Step>
    requires std::invocable<Step&>
    static TDialogWait& ShowWaitMessage(const QString& AMessage, Step&& AStep,
                                        const TWaitMessageOptions& AOptions = {}) {
        ShowWaitMessage(AMessage, AOptions);
        const ClosingGuard guard;
        std::invoke(AStep);
        return GetInstance();
    }

    // Removes the panel, if any; re-enables the windows, restores the cursor
    // and drops the input queued meanwhile.
    static TDialogWait& CloseWaitMessage();

    // The standing panel, or nullptr.
    static TWaitForm* Panel();

    TDialogWait(const TDialogWait&) = delete;
    TDialogWait& operator=(const TDialogWait&) = delete;

private:
    TDialogWait();

    struct ClosingGuard {
        ~ClosingGuard() { CloseWaitMessage(); }
    };
};

}  // namespace print
