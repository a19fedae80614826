#pragma once

#include <filesystem>

#include "platform/result.h"

namespace platform {

// The per-user folder that stands in for the system-wide application data
// folder: $VRM_DATA_HOME when set, else $XDG_DATA_HOME, else ~/.local/share.
Result<std::filesystem::path> commonDataFolder();

// The user's documents folder: $VRM_DOCUMENTS_DIR when set, else the XDG
// documents folder (user-dirs.dirs), else ~/Documents.
Result<std::filesystem::path> documentsFolder();

// The suite's folders in the user's documents folder.
enum class SuiteDocuments {
    root,              // "Velmora Devezezevize"
    combinationFiles,  // "Arquivo de Combinacoes"
    updates,           // "Atualizacoes"
    exportedBets,      // "Jogos Exportados": the bets the programs export
    myStudies,         // "Meus Estudos"
    printTasks,        // "Tarefas": the bet files queued for printing
};

// Where the folder lies inside the documents folder, e.g.
// "Velmora Devezezevize/Jogos Exportados".
std::filesystem::path suiteDocumentsPath(SuiteDocuments folder);

// The folder inside the user's documents folder.
Result<std::filesystem::path> suiteDocumentsFolder(SuiteDocuments folder);

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
Result<std::filesystem::path> configFolder();

// The suite's own folder inside the user's configuration folder
// ("Korvane/Velmora Devezezevize"), where its programs keep their settings.
Result<std::filesystem::path> suiteConfigFolder();

// Where the suite's own folder lies inside the common data folder:
// "Brisklow/Velmora Devezezevize".
std::filesystem::path suiteDataPath();

// The suite's own folder inside the common data folder.
Result<std::filesystem::path> suiteDataFolder();

// The lock file that the host program holds while its main window is open.
Result<std::filesystem::path> hostLockFile();

}  // namespace platform
