// The catalogue builder names the lotteries as the rest of the suite does:
// a source that disagrees with the suite's table of lotteries is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "catalogue_build.h"

namespace {

using nlohmann::json;

json shippedSource() {
    std::ifstream file(VRM_CATALOGUE_SOURCE);
    std::stringstream text;
    text << file.rdbuf();
    return json::parse(text.str());
}

TEST(CatalogueSource, LotteriesMustMatchTheSuitesTable) {
    const struct {
        const char* name;
        const char* field;
        json value;
        std::string error;  // empty: builds
    } cases[] = {
        {"as shipped", "descricao", "Mega-Sena", ""},
        {"another display name", "descricao", "Mega Sena",
         "a loteria 1 (Mega Sena) não confere com a tabela das loterias"},
        {"another key", "arquivo", "mega",
         "a loteria 1 (Mega-Sena) não confere com a tabela das loterias"},
        {"an id outside the nine", "id", 10,
         "a loteria 10 (Mega-Sena) não confere com a tabela das loterias"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json source = shippedSource();
        source["loterias"][0][c.field] = c.value;
        const platform::Result<catalogue_build::Catalogue> built =
            catalogue_build::expandSource(source.dump());
        EXPECT_EQ(built.ok() ? std::string() : built.error().message, c.error);
    }
}

}  // namespace
