/*
 * Holds the full listing and the rows the grid shows. load replaces the table and shows a sorted
 * copy of it. search refills the rows from the whole table through the filters. clear empties
 * both.
 */
#include "plugins/covernet/core/design_table.h"

#include <algorithm>

namespace covernet {

void DesignTable::clear() {
    table_.clear();
    rows_.clear();
}

void DesignTable::load(std::vector<Design> designs) {
    table_ = std::move(designs);
    rows_ = table_;
    // Example: designs (10,5), (8,6), (10,3) show as (8,6), (10,3), (10,5). stable_sort keeps the
    // answer's order for pairs that are equal.
    std::stable_sort(rows_.begin(), rows_.end(), [](const Design& a, const Design& b) {
        return a.dezenas != b.dezenas ? a.dezenas < b.dezenas : a.cartao < b.cartao;
    });
}

void DesignTable::search(int dezenas, int cartao, int garante) {
    // A filter at 0 stands for any value.
    const auto matches = [](int filter, int value) { return filter <= 0 || filter == value; };
    rows_.clear();
    std::copy_if(table_.begin(), table_.end(), std::back_inserter(rows_), [&](const Design& d) {
        return matches(dezenas, d.dezenas) && matches(cartao, d.cartao) &&
               matches(garante, d.garante);
    });
}

}  // namespace covernet
