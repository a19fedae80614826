/*
 * Translates the message-type and button-set interface into a DialogRequest, shows it through the
 * presenter the dialog holds, and returns the user's answer together with the inputs it was called
 * with. If an exception comes out of showing the dialog, the answer becomes mrCancel.
 */
#include "shared/ui/custom_message_dialog.h"

#include <exception>

namespace shared {
namespace {

std::vector<DialogButton> buttonsOf(TButtonType type) {
    switch (type) {
        case TButtonType::btOK:
            return {DialogButton::Ok};
        case TButtonType::btOKCancel:
            return {DialogButton::Ok, DialogButton::Cancel};
        case TButtonType::btYesNo:
            return {DialogButton::Yes, DialogButton::No};
        case TButtonType::btYesNoCancel:
            return {DialogButton::Yes, DialogButton::No, DialogButton::Cancel};
    }
    // This line is reached only for a value outside TButtonType; a single OK button is used.
    return {DialogButton::Ok};
}

DialogIcon iconOf(TMessageType type) {
    switch (type) {
        case TMessageType::mtInformation:
            return DialogIcon::Information;
        case TMessageType::mtWarning:
            return DialogIcon::Warning;
        case TMessageType::mtError:
            return DialogIcon::Error;
        case TMessageType::mtShield:
            return DialogIcon::Shield;
    }
    // A value outside TMessageType shows the information icon.
    return DialogIcon::Information;
}

}  // namespace

TDialogResult TCustomMessageDialog::Show(TMessageType AMessageType, TButtonType AButtonType,
                                         const QString& ACaption, const QString& ATitle,
                                         const QString& AMessage) const {
    // ModalResult starts as mrCancel; the other fields repeat the call's arguments for the caller.
    TDialogResult result{mrCancel, AMessageType, AButtonType, ACaption, ATitle, AMessage};
    DialogRequest request;
    request.caption = ACaption;
    request.title = ATitle;
    request.message = AMessage;
    request.icon = iconOf(AMessageType);
    request.buttons = buttonsOf(AButtonType);
    // Esc and the close box both answer mrCancel, the same as a failure to show the dialog.
    request.escapeAnswer = mrCancel;
    try {
        // The dialog goes through the presenter given at construction, not necessarily the one
        // installed now.
        result.ModalResult = showDialog(*presenter_, request);
    } catch (const std::exception&) {
        // A dialog that cannot be shown reads as Cancel: the user did not confirm.
        result.ModalResult = mrCancel;
    }
    return result;
}

}  // namespace shared
