#pragma once

#include <filesystem>
#include <string>

#include "test_environment.h"

namespace print_test {

using testing_support::TemporaryFolder;

// Runs SQL statements on a new or existing SQLite file; fails the test on error.
void runSql(const std::filesystem::path& database, const std::string& sql);

// A small catalogue: Mega-Sena (id 1) with three components in two blocks,
// Timemania (id 6) with two clubs of block 11, Quina (id 5) with none.
//   item 10 "01" dz_gra_01 block 1 "Grupo Dezenas A"   ordem 2
//   item 11 "02" dz_gra_02 block 1 "Grupo Dezenas A"   ordem 3
//   item 12 "Barra 1" bar_1 block 4 "Marcas Fixas"     ordem 1
void createSmallCatalogue(const std::filesystem::path& database);

}  // namespace print_test
