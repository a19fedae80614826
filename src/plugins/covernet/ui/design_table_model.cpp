/*
 * Exposes DesignTable to Qt views. Each change runs inside reset, which wraps it in
 * beginResetModel and endResetModel. Views therefore drop their indexes and reread everything,
 * including the row count.
 */
#include "plugins/covernet/ui/design_table_model.h"

#include "plugins/covernet/core/covernet_texts.h"

namespace covernet {
namespace {

constexpr int kColumns = 4;

}  // namespace

void DesignTableModel::clear() {
    reset([this] { table_.clear(); });
}

void DesignTableModel::load(std::vector<Design> designs) {
    // designs is captured by reference and moved inside the change, which runs before reset
    // returns.
    reset([this, &designs] { table_.load(std::move(designs)); });
}

void DesignTableModel::search(int dezenas, int cartao, int garante) {
    reset([&] { table_.search(dezenas, cartao, garante); });
}

int DesignTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(table_.rows().size());
}

int DesignTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant DesignTableModel::data(const QModelIndex& index, int role) const {
    // Rows past the end of the current query give no data.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    const Design& design = designAt(index.row());
    // The values follow the header titles' order: column 0 gives dezenas and column 3 gives total.
    const int values[kColumns] = {design.dezenas, design.cartao, design.garante, design.total};
    return values[index.column()];
}

QVariant DesignTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns ||
        role != Qt::DisplayRole)
        return {};
    const char* titles[kColumns] = {texts::kColunaDezenas, texts::kColunaCartao,
                                    texts::kColunaGarante, texts::kColunaTotal};
    return QString::fromUtf8(titles[section]);
}

}  // namespace covernet

#include "moc_design_table_model.cpp"
