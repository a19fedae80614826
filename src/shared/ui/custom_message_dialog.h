#pragma once

#include <QString>
#include <cstdint>

#include "shared/ui/message_presenter.h"

namespace shared {

enum class TMessageType : std::uint8_t { mtInformation, mtWarning, mtError, mtShield };
enum class TButtonType : std::uint8_t { btOK, btOKCancel, btYesNo, btYesNoCancel };

// Identifiers found in TDialogResult::ModalResult.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

struct TDialogResult {
    int ModalResult = mrCancel;
    TMessageType MessageType = TMessageType::mtInformation;
    TButtonType ButtonType = TButtonType::btOK;
    QString Caption;
    QString Title;
    QString Message;
};

// The one way the desktop programs put a message in front of the user.
// Keeps only the presenter it shows through: one instance serves any
// number of calls.
class VRM_SHARED_UI_EXPORT TCustomMessageDialog {
public:
    explicit TCustomMessageDialog(MessagePresenter& presenter = installedPresenter())
        : presenter_(&presenter) {}

    TDialogResult Show(TMessageType AMessageType, TButtonType AButtonType, const QString& ACaption,
                       const QString& ATitle, const QString& AMessage) const;

    // The presenter the messages go through, for the window's other dialogs.
    MessagePresenter& presenter() const { return *presenter_; }

private:
    MessagePresenter* presenter_;
};

}  // namespace shared
