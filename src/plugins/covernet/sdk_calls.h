#pragma once

#include <QString>
#include <QWidget>
#include <optional>

// The calls of the covering-designs window into the host's support
// libraries (libplgsdk_vrm.so, libkv_dlg.so), with Qt types on this side of
// the binary interface.
namespace covernet::sdk {

// Task-dialog icon kinds the window uses.
enum class Icon { Warning = 1, Information = 3, Error = 4 };

// A message with the product's caption; the answer is not read.
void showMessage(QWidget* parent, const QString& instruction, const QString& content, Icon icon);

// The number selector over `parent`, starting from `chosen`; the numbers
// when the user accepted.
std::optional<QString> chooseNumbers(QWidget* parent, const QString& chosen);

// The save dialog for one text file, starting in `folder`; the file when
// the user accepted.
std::optional<QString> chooseTextFileToSave(QWidget* parent, const QString& folder);

// The suite's "Jogos Exportados" folder under the user's documents.
QString exportedGamesFolder();

// One of a plug-in's text settings, by the plug-in's identifier; empty when
// unset.
QString readPluginSetting(const QString& pluginId, const QString& name);

// Opens a written file with the desktop's default application.
void openFile(const QString& fileName);

}  // namespace covernet::sdk
