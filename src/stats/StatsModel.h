#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "engine/CoreTexts.h"
#include "engine/StatsTable.h"

// The statistics table's rows: per group its key, count, total and size percentiles, the sizes
// in the unit of the last fill. Texts are made when a cell is shown.
class StatsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Columns: key, count, total, then the figures of StatsTable::kPercents.
    static constexpr int kColumns = 3 + StatsTable::kFigures;

    explicit StatsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The cell's text and its alignment (numbers right).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column headers; the total's shows the size unit.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Orders the rows by column (-1: the order of the fill), the folder group's row first in
    // either direction; equal rows keep their order. Every text and export follows it.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows table's rows (not owned; alive until the next Fill or Clear) with sizes in
    // sizeUnit and the key texts and size title of texts (alive as long as the model): one reset.
    void Fill(const StatsTable* table, int sizeUnit,
              const CoreTexts& texts = CoreTexts::Japanese());
    // Removes every row.
    void Clear();

    // The text of a cell as shown (UTF-8): empty for the sizes of a group without sizes.
    std::string Text(int row, int column) const;
    // The header of column as shown (UTF-8).
    std::string Header(int column) const;
    // The cell as the comma-separated table writes it: the key's text, the count's digits, the
    // bytes' digits of a size (empty for a group without sizes).
    std::string ExactText(int row, int column) const;
    // The header of column as the comma-separated table writes it: a size column's names its
    // unit, bytes.
    std::string ExactHeader(int column) const;
    int SizeUnit() const { return unit_; }
    // Whether row is the folder group's, which has no sizes and is no type of file.
    bool IsFolderRow(int row) const;

  private:
    const StatsTable::Row& RowAt(int row) const {
        return table_->rows[order_[static_cast<std::size_t>(row)]];
    }

    const StatsTable* table_ = nullptr;
    std::vector<std::size_t> order_;  // the shown rows, by their index in table_->rows
    int unit_ = 0;
    const CoreTexts* texts_ = &CoreTexts::Japanese();
};
