// Writes the results database that the plain-C interface test reads.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/folders.h"
#include "suite_data_writer.h"

int main() {
    try {
        // An error becomes an exception, which the catch below turns into exit code 1.
        platform::Result<std::filesystem::path> suite = platform::suiteDataFolder();
        if (!suite) throw std::runtime_error(suite.error().message);
        const std::filesystem::path file = testing_support::resultsDatabaseIn(suite.value());
        // The earlier database is removed first, so the test sees only these rows.
        std::filesystem::remove(file);
        testing_support::ResultsDatabaseWriter writer(file);
        // Three draws, 100 to 102. The test expects a count of 3 and reads them by number.
        writer.addDraws("mega_sena", {{"100", "01 02 03 04 05 06", "01/01/2020", ""},
                                      {"101", "07 08 09 10 11 12", "04/01/2020", ""},
                                      {"102", "13 14 15 16 17 18", "08/01/2020", ""}});
        // The last field holds a text for each draw.
        writer.addDraws("timemania", {{"1", "01 02 03 04 05 06 07", "01/03/2008", "FLAMENGO/RJ"},
                                      {"2", "08 09 10 11 12 13 14", "08/03/2008", "SANTOS/SP"}});
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
