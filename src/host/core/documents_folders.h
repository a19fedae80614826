#pragma once

#include <filesystem>

#include "platform/result.h"

namespace host {

// "Velmora Devezezevize/Jogos Exportados" in the user's documents folder:
// where the suite's programs put the bets they export, and where the
// plug-ins' file dialogs and the host's own start.
platform::Result<std::filesystem::path> exportedBetsFolder();

// Makes the suite's folders in the user's documents folder that the dialogs
// start in ("Jogos Exportados", and "Tarefas" of the queued print tasks),
// so that none of them falls back to the working folder.
platform::Status makeDocumentsFolders();

}  // namespace host
