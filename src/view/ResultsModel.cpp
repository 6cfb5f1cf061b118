#include "view/ResultsModel.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/GroupMap.h"
#include "engine/GroupOrder.h"
#include "engine/Keys.h"

namespace {

QString FromBytes(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    switch (role) {
        case Qt::DisplayRole:
            return FromBytes(Text(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return index.column() == kExtension ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            return tint_.isValid() ? QVariant(tint_) : QVariant();
        default:
            return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole) return FromBytes(HeaderText(section));
    if (role == Qt::TextAlignmentRole)
        return section == kExtension ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                     : int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void ResultsModel::Clear() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    endResetModel();
}

void ResultsModel::Fill(const CGroupMap& groups, int unit, int column, bool reversed) {
    beginResetModel();
    unit_ = unit;
    rows_.clear();
    rows_.reserve(groups.GetCount());
    groups.ForEach([this](std::string_view, CTarget* g) { rows_.push_back(g); });
    std::stable_sort(rows_.begin(), rows_.end(), [column, reversed](CTarget* a, CTarget* b) {
        return CompareGroups(*a, *b, column, reversed) < 0;
    });
    endResetModel();
}

void ResultsModel::Sort(int column, bool reversed) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<CTarget*> held;
    held.reserve(before.size());
    for (const QModelIndex& i : before) held.push_back(rows_[i.row()]);
    std::stable_sort(rows_.begin(), rows_.end(), [column, reversed](CTarget* a, CTarget* b) {
        return CompareGroups(*a, *b, column, reversed) < 0;
    });
    if (!before.isEmpty()) {
        // Rows are unique pointers, so each persistent index finds its row again.
        std::vector<std::pair<CTarget*, int>> where;
        where.reserve(rows_.size());
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) where.emplace_back(rows_[r], r);
        std::sort(where.begin(), where.end());
        QModelIndexList after;
        for (qsizetype k = 0; k < before.size(); ++k) {
            auto it = std::lower_bound(where.begin(), where.end(), std::make_pair(held[k], -1));
            after.push_back(index(it->second, before[k].column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultsModel::SetSizeUnit(int unit) {
    unit_ = unit;
    emit headerDataChanged(Qt::Horizontal, kSize, kSize);
    if (!rows_.empty()) emit dataChanged(index(0, kSize), index(rowCount() - 1, kSize));
}

void ResultsModel::SetTint(const QColor& tint) {
    tint_ = tint;
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

CTarget* ResultsModel::Group(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : nullptr;
}

std::string ResultsModel::Text(int row, int column) const {
    const CTarget* g = Group(row);
    if (!g) return {};
    switch (column) {
        case kExtension:
            return std::string(GetKeyText(g->key));
        case kCount:
            return FormatCount(g->count);
        case kSize:
            return g->key == kFolderKey ? std::string() : FormatSize(unit_, g->size);
        default:
            return {};
    }
}

std::string ResultsModel::HeaderText(int column) const {
    switch (column) {
        case kExtension:
            return "拡張子";
        case kCount:
            return "数";
        case kSize:
            return GetSizeColumnTitle(unit_);
        default:
            return {};
    }
}
