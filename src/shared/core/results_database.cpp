/*
 * Builds the path of the results database, either under a given suite folder or under the
 * platform's suite data folder. When that folder cannot be found, its error is passed on
 * unchanged.
 */
#include "shared/core/results_database.h"

#include "platform/folders.h"

namespace shared {

std::filesystem::path resultsDatabaseIn(const std::filesystem::path& suite) {
    return suite / "Resultados" / "base_dados_universal.vbd";
}

platform::Result<std::filesystem::path> resultsDatabasePath() {
    platform::Result<std::filesystem::path> suite = platform::suiteDataFolder();
    if (!suite) return suite.error();
    return resultsDatabaseIn(suite.value());
}

}  // namespace shared
