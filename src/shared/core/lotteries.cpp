#include "shared/core/lotteries.h"

namespace shared {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string_view> Lottery::resultsTables() const {
    std::vector<std::string_view> tables;
    for (const std::string_view table : resultsTableSlots)
        if (!table.empty()) tables.push_back(table);
    return tables;
}

const Lottery* lotteryByKey(std::string_view key) {
    for (const Lottery& lottery : kLotteries)
        if (equalIgnoringAsciiCase(key, lottery.key)) return &lottery;
    return nullptr;
}

const Lottery* lotteryByCatalogueId(int id) {
    for (const Lottery& lottery : kLotteries)
        if (lottery.catalogueId == id) return &lottery;
    return nullptr;
}

}  // namespace shared
