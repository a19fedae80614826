#pragma once

// The plug-ins' side of the exports of libkv_dlg.so and libplgsdk_vrm.so:
// the same calls with Qt texts, so a window does not handle the binary
// interface's strings itself.

#include <QString>
#include <QWidget>
#include <optional>

namespace sdkcalls {

// VRMTaskDlgSimple with Yes/No only; the answer is not needed by any caller.
void VRMTaskDlgSimple(QWidget* parent, const QString& instruction, const QString& content,
                      int iconKind);

// DialogOpenFile and DialogSaveFile with an empty title, one file type
// ("display name|mask") and type index 0: the chosen file, or nothing when
// the user cancelled.
std::optional<QString> DialogOpenFile(QWidget* parent, const QString& startFolder,
                                      const QString& fileType);
std::optional<QString> DialogSaveFile(QWidget* parent, const QString& startFolder,
                                      const QString& fileType);

// DialogSelectNumbers with an empty title over `parent`, starting from
// `selectedNumbers`: the marked numbers, or nothing when the user cancelled.
std::optional<QString> DialogSelectNumbers(QWidget* parent, const QString& selectedNumbers,
                                           int highestNumber);

// GetValueStr of the plug-in with identifier `pluginId`; empty when unset.
QString GetValueStr(const QString& pluginId, const QString& name);

// GetMyDocumentsVRM's kind of "Jogos Exportados", where the plug-ins read and
// write the exported bets.
inline constexpr int kExportedBetsFolder = 3;
QString GetMyDocumentsVRM(int kind);
QString AutoFormatting(const QString& text, bool sorted);
void ExecuteFile(const QString& fileName);

}  // namespace sdkcalls
