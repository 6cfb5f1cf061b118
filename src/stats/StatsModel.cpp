/*
 * Turns a statistics table it does not own into the rows and columns a Qt view shows, and into the
 * exact texts an export writes. Filling it stores the table's address and builds a list of row
 * indexes; sorting rearranges that list and leaves the table itself alone. Cell lookups go through
 * the list, so shown and exported texts come out in the same order. Filling, sorting a filled
 * model and clearing each reset the model, which makes attached views drop their selection and
 * indexes.
 */
#include "stats/StatsModel.h"

#include <algorithm>
#include <numeric>

#include "engine/Format.h"
#include "engine/Keys.h"
#include "engine/Target.h"
#include "stats/StatsPainter.h"
#include "widgets/Utf8Text.h"

StatsModel::StatsModel(QObject* parent) : QAbstractTableModel(parent) {}

int StatsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
}

int StatsModel::columnCount(const QModelIndex& parent) const {
    // Does not depend on the table, so the headers stay in place while the model is empty.
    return parent.isValid() ? 0 : kColumns;
}

std::string StatsModel::Text(int row, int column) const {
    // Text does not check its arguments: a table must be filled in and row must be below
    // rowCount().
    const StatsTable::Row& r = RowAt(row);
    switch (column) {
        case 0: {
            // A name holding a newline would otherwise spill into the next row.
            return StatsPainter::ShownName(FromUtf8(GetKeyText(r.group->key, *texts_)))
                .toStdString();
        }
        case 1:
            return FormatCount(r.count);
        case 2:
            // The folder group has no size, as in the results list.
            return r.sized ? FormatSize(unit_, r.total) : std::string();
        default:
            // Column 3 reads figures[0], the smallest size, and column 6 reads figures[3], the
            // median.
            return r.sized ? FormatSize(unit_, r.figures[static_cast<std::size_t>(column - 3)])
                           : std::string();
    }
}

bool StatsModel::IsFolderRow(int row) const {
    return RowAt(row).group->key == kFolderKey;
}

std::string StatsModel::ExactText(int row, int column) const {
    const StatsTable::Row& r = RowAt(row);
    switch (column) {
        case 0:
            // Unlike Text, control characters in the key are left unescaped here.
            return std::string(GetKeyText(r.group->key, *texts_));
        case 1:
            return std::to_string(r.count);
        case 2:
            return r.sized ? ByteTotalDigits(r.total) : std::string();
        default:
            return r.sized ? std::to_string(r.figures[static_cast<std::size_t>(column - 3)])
                           : std::string();
    }
}

std::string StatsModel::ExactHeader(int column) const {
    if (column < 2) return Header(column);
    // The size column's title in bytes is the list's own ("サイズ(B)"); the figures' follow it.
    if (column == 2) return GetSizeColumnTitle(1, *texts_);
    // The median's column becomes "中央値(B)", for example.
    return tr("%1(B)").arg(QString::fromStdString(Header(column))).toStdString();
}

std::string StatsModel::Header(int column) const {
    switch (column) {
        case 0:
            return tr("拡張子").toStdString();
        case 1:
            return tr("数").toStdString();
        case 2:
            return GetSizeColumnTitle(unit_, *texts_);
        case 3:
            return tr("最小").toStdString();
        case 6:
            return tr("中央値").toStdString();
        case kColumns - 1:
            return tr("最大").toStdString();
        default:
            return tr("%1%")
                .arg(kStatsPercents[static_cast<std::size_t>(column - 3)])
                .toStdString();
    }
}

QVariant StatsModel::data(const QModelIndex& index, int role) const {
    // Also covers the cleared model: with no rows every index fails here, before RowAt could use
    // the null table.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(Text(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    return {};
}

QVariant StatsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range test keeps Header from indexing kStatsPercents outside its bounds.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(Header(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    return {};
}

void StatsModel::sort(int column, Qt::SortOrder order) {
    if (!table_) return;
    beginResetModel();
    std::vector<std::size_t> rows(table_->rows.size());
    // Starts from the table's own order, not the one now shown, so ties do not depend on earlier
    // sorts.
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    if (column >= 0 && column < kColumns) {
        const auto& all = table_->rows;
        // The figure a row is ordered by; a key compares by its bytes, as the results list's.
        const auto less = [&](std::size_t a, std::size_t b) {
            const StatsTable::Row& x = all[a];
            const StatsTable::Row& y = all[b];
            switch (column) {
                case 0:
                    return x.group->key < y.group->key;
                case 1:
                    return x.count < y.count;
                case 2:
                    return x.total < y.total;
                default:
                    return x.figures[static_cast<std::size_t>(column - 3)] <
                           y.figures[static_cast<std::size_t>(column - 3)];
            }
        };
        std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
            const bool fa = all[a].group->key == kFolderKey, fb = all[b].group->key == kFolderKey;
            // Decided before the direction is looked at, which keeps the folder row on top when
            // descending too.
            if (fa != fb) return fa;
            // Descending swaps the arguments instead of negating the result: equal rows still
            // compare as equal, so the stable sort keeps their order.
            return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
        });
    }
    order_ = std::move(rows);
    endResetModel();
}

void StatsModel::Fill(const StatsTable* table, int sizeUnit, const CoreTexts& texts) {
    beginResetModel();
    table_ = table;
    order_.resize(table ? table->rows.size() : 0);
    // A new fill starts in the table's order; an earlier sort is not applied again.
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    unit_ = sizeUnit;
    texts_ = &texts;
    endResetModel();
}

void StatsModel::Clear() {
    beginResetModel();
    // The unit and texts stay, since the headers still need them.
    table_ = nullptr;
    order_.clear();
    endResetModel();
}
