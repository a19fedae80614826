#pragma once

#include <QAbstractTableModel>

#include "plugins/covernet/core/design_table.h"

namespace covernet {

// The designs the current query shows, as the grid reads them: four
// centred columns (dezenas, cartao, garante, total); the link stays hidden.
class DesignTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void clear();
    void load(std::vector<Design> designs);
    void search(int dezenas, int cartao, int garante);

    const Design& designAt(int row) const {
        return table_.rows().at(static_cast<std::size_t>(row));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    template <typename Change>
    void reset(Change&& change) {
        beginResetModel();
        change();
        endResetModel();
    }

    DesignTable table_;
};

}  // namespace covernet
