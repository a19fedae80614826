#pragma once

// Where the host program keeps the draw results of every lottery.

#include <filesystem>

#include "platform/result.h"

namespace shared {

// "Resultados/base_dados_universal.vbd" in the suite's data folder `suite`.
std::filesystem::path resultsDatabaseIn(const std::filesystem::path& suite);

// The results database in the suite's data folder (platform::suiteDataFolder()).
platform::Result<std::filesystem::path> resultsDatabasePath();

}  // namespace shared
