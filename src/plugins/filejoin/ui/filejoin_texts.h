/*
 * Holds the plug-in's user-facing Portuguese strings as inline QString constants shared by both
 * windows and the plug-in definition. Strings holding %1 are filled with QString::arg. When the
 * combination count passes 64 bits, kTotalBeyond is nested inside kTotal. kFileType is the filter
 * string passed to the support library's open-file dialog.
 */
#pragma once

#include <QString>

// Every text the file join plug-in shows: its description, its windows and
// their messages.
namespace filejoin::texts {

// The plug-in as the host lists it, and its two commands.
inline const QString kDisplayName = QStringLiteral("File Join TXT");
inline const QString kDescription =
    QStringLiteral("Faz a união de arquivos do tipo txt de modo de jogo comum ou combinados.");
inline const QString kPlainCommand = QStringLiteral("Unir Arquivo TXT");
inline const QString kCombinedCommand = QStringLiteral("Unir Arquivo TXT Combinado");

inline const QString kPlainCaption = QStringLiteral("Unir Arquivos de Jogos TXT");
inline const QString kPlainHeader =
    QStringLiteral("Faz a união de vários arquivos de jogos TXT em um único arquivo TXT.");
inline const QString kCombinedCaption = QStringLiteral("Unir Arquivos de Jogos Combinados em TXT");
inline const QString kCombinedHeader =
    QStringLiteral("Faz a união de vários arquivos de jogos combinados em um arquivo TXT");

inline const QString kOutputLabel = QStringLiteral("Defina o arquivo final a ser gerado");
inline const QString kFileColumn = QStringLiteral(" Arquivo");
inline const QString kAddFile = QStringLiteral("Adicionar TXT");
inline const QString kRemoveFile = QStringLiteral("Deletar TXT");
inline const QString kAutoFormat = QStringLiteral("Auto Formatação");
inline const QString kSortEachLine = QStringLiteral("Ordenar cada linha das dezenas");
inline const QString kRemoveRepeated = QStringLiteral("Eliminar Jogos Repetidos Ordenando");
// In Qt, the ampersand makes U the button's keyboard accelerator.
inline const QString kRunPlain = QStringLiteral("&Unir Arquivos");
inline const QString kRunCombined = QStringLiteral("&Unir Combinados");
inline const QString kFileType = QStringLiteral("Arquivo de Texto (*.txt)|*.txt");

// "Total de Jogos: %d jogos"; past 64 bits the count says how far it goes.
inline const QString kTotal = QStringLiteral("Total de Jogos: %1 jogos");
// totalText fills this with the largest 64-bit value and places the result in kTotal.
inline const QString kTotalBeyond = QStringLiteral("mais de %1");

// kWait labels the plain join's wait window, and kCombining labels the combined join's progress
// window.
inline const QString kWait = QStringLiteral("Aguarde ...");
inline const QString kCombining = QStringLiteral("Unindo arquivos de Combinações");

// These are title and text pairs for message boxes.
inline const QString kNoOutputTitle = QStringLiteral("Arquivo não definido");
inline const QString kNoOutputText = QStringLiteral("Defina o nome do arquivo a ser gerado");
inline const QString kTooFewTitle = QStringLiteral("Arquivos não definidos");
inline const QString kTooFewText = QStringLiteral("Defina pelo menos dois arquivos");
inline const QString kListedTitle = QStringLiteral("Arquivo Existente");
// The plain and combined windows each use one of these two variants, which differ only by the
// closing exclamation mark.
inline const QString kListedTextPlain = QStringLiteral("O arquivo já existe na lista!");
inline const QString kListedTextCombined = QStringLiteral("O arquivo já existe na lista");
inline const QString kNothingSelectedTitle = QStringLiteral("Impossível Deletar");
inline const QString kNothingSelectedText = QStringLiteral("Não há itens selecionados");
// Shown after the user stops a combined join partway.
inline const QString kCancelledTitle = QStringLiteral("Cancelado");
inline const QString kCancelledText = QStringLiteral("O processo atual foi cancelado");

}  // namespace filejoin::texts
