/*
 * Lookups over the constant kLotteries table by key or by catalogue id, using a linear scan. They
 * return a pointer into the static table, or nullptr when nothing matches.
 */
#include "shared/core/lotteries.h"

#include "platform/ascii_case.h"

namespace shared {
std::vector<std::string_view> Lottery::resultsTables() const {
    std::vector<std::string_view> tables;
    // Empty slots are skipped, so Dupla Sena yields two tables and every other lottery yields one.
    for (const std::string_view table : resultsTableSlots)
        if (!table.empty()) tables.push_back(table);
    return tables;
}

const Lottery* lotteryByKey(std::string_view key) {
    for (const Lottery& lottery : kLotteries)
        if (platform::equalIgnoringAsciiCase(key, lottery.key)) return &lottery;
    return nullptr;
}

const Lottery* lotteryByCatalogueId(int id) {
    for (const Lottery& lottery : kLotteries)
        if (lottery.catalogueId == id) return &lottery;
    return nullptr;
}

}  // namespace shared
