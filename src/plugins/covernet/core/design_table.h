#pragma once

#include <vector>

#include "plugins/covernet/core/service_answers.h"

namespace covernet {

// The listed designs (`tb_matriz`) and the rows the current query shows.
class DesignTable {
public:
    // Empties the table; the query then shows no row.
    void clear();

    // Fills the table in the answer's order and shows every design ordered
    // by `dezenas`, then `cartao` (ties keep the answer's order).
    void load(std::vector<Design> designs);

    // Shows the designs that match every filter value above 0, in the
    // table's order; all three at 0 show every design.
    void search(int dezenas, int cartao, int garante);

    const std::vector<Design>& rows() const { return rows_; }

private:
    std::vector<Design> table_;
    std::vector<Design> rows_;
};

}  // namespace covernet
