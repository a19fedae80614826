#pragma once

#include <QString>
#include <cstdint>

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
// Holds no state: one instance serves any number of calls.
class TCustomMessageDialog {
public:
    TDialogResult Show(TMessageType AMessageType, TButtonType AButtonType, const QString& ACaption,
                       const QString& ATitle, const QString& AMessage) const;
};

}  // namespace shared
