/*
 * Checks the lottery catalogue's two lookups. Lookup by text key matches ASCII letters in any case
 * and nothing looser. Lookup by catalogue number covers 1 to 9, each naming a distinct lottery
 * whose key leads back to the same entry and which lists its results tables.
 */
#include "shared/core/lotteries.h"

#include <gtest/gtest.h>

#include <set>

namespace shared {
namespace {

TEST(Lotteries, KeysIgnoreOnlyTheCaseOfAsciiLetters) {
    // A catalogueId of 0 marks a lookup that must return null: a trailing space, a prefix, the
    // empty key and an accented letter all miss.
    const struct {
        const char* key;
        int catalogueId;  // 0: no lottery
    } cases[] = {
        {"megasena", 1}, {"MegaSena", 1},  {"MILIONARIA", 9}, {"duplasena", 2},
        {"mega", 0},     {"megasena ", 0}, {"", 0},           {"milionária", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Lottery* lottery = lotteryByKey(c.key);
        EXPECT_EQ(lottery != nullptr ? lottery->catalogueId : 0, c.catalogueId);
    }
}

TEST(Lotteries, EveryCatalogueIdFrom1To9NamesOneLotteryWithItsTables) {
    std::set<std::string_view> keys;
    std::set<std::string_view> tables;
    for (int id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        const Lottery* lottery = lotteryByCatalogueId(id);
        ASSERT_NE(lottery, nullptr);
        EXPECT_EQ(lottery->catalogueId, id);
        EXPECT_EQ(lotteryByKey(lottery->key), lottery);
        keys.insert(lottery->key);
        ASSERT_FALSE(lottery->resultsTables().empty());
        for (const std::string_view table : lottery->resultsTables()) tables.insert(table);
    }
    EXPECT_EQ(keys.size(), 9u);
    // Ten distinct tables come from nine lotteries, and the one checked below brings two of them.
    EXPECT_EQ(tables.size(), 10u);
    EXPECT_EQ(lotteryByCatalogueId(0), nullptr);
    EXPECT_EQ(lotteryByCatalogueId(10), nullptr);
    EXPECT_EQ(lotteryByKey("duplasena")->resultsTables(),
              (std::vector<std::string_view>{"dupla_sena_01", "dupla_sena_02"}));
    EXPECT_EQ(lotteryByKey("timemania")->displayName, "Timemania");
}

}  // namespace
}  // namespace shared
