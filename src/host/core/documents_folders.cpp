/*
 * Resolves the suite's documents folders and creates them on disk. makeDocumentsFolders handles
 * the exported-bets folder and then the queued-copies folder, and stops at the first one that
 * cannot be resolved or created, returning its error.
 */
#include "host/core/documents_folders.h"

#include <system_error>

#include "platform/folders.h"
#include "platform/system_error.h"
#include "print/bets/task_queue.h"

namespace host {

namespace fs = std::filesystem;

platform::Result<fs::path> exportedBetsFolder() {
    return platform::suiteDocumentsFolder(platform::SuiteDocuments::exportedBets);
}

platform::Status makeDocumentsFolders() {
    for (const platform::Result<fs::path>& folder :
         {exportedBetsFolder(), print::queuedCopiesFolder()}) {
        if (!folder) return folder.error();
        std::error_code error;
        fs::create_directories(folder.value(), error);
        if (error) return platform::systemError(error.value(), folder.value());
    }
    return {};
}

}  // namespace host
