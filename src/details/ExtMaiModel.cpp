/*
 * Feeds a Qt view from a flat vector of entry pointers, building the text of a cell only when the
 * view asks for it. Filling, clearing and sorting change the vector; painting goes through data(),
 * which takes its strings from a cache filled on demand. That cache is keyed by entry pointer, not
 * by row, so sorting leaves it valid, while a new unit or a refill empties it. Entries must
 * outlive their stay here, so the rows have to be cleared before the entries are freed.
 */
#include "details/ExtMaiModel.h"

#include <unordered_set>

#include "engine/EntryMap.h"
#include "engine/EntryTexts.h"
#include "engine/Format.h"
#include "engine/Mai.h"
#include "engine/Target.h"
#include "platform/FreeMemory.h"
#include "widgets/Utf8Text.h"

namespace {

// A sort of this many rows frees temporary buffers worth handing back to the system (about
// 44 bytes a row); below it the time the heap takes to trim is not worth it.
constexpr std::size_t kTrimRows = 200000;

// At about 44 bytes a row, the threshold of 200000 rows stands for roughly 8.8 MB; 199999 rows
// skip the trim.
void AfterLargeWork(std::size_t rows) {
    if (rows >= kTrimRows) ReturnFreeMemory();
}

}  // namespace

ExtMaiModel::ExtMaiModel(const PathRules& rules, QObject* parent)
    : RowListModel(parent), rules_(rules), coreTexts_(&CoreTexts::Japanese()) {}

int ExtMaiModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ExtMaiModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 5;
}

// The reference returned lasts only until the cache is next cleared, which a later call may do:
// with 4096 entries kept, asking for another one drops them all and starts again with that one.
const ExtMaiModel::RowTexts& ExtMaiModel::TextsOf(const CMai* entry) const {
    auto it = texts_.find(entry);
    if (it != texts_.end()) return it->second;
    // Only the rows shown lately keep their texts; the rest are made again when shown.
    if (texts_.size() >= kKeptRows) texts_.clear();
    RowTexts& t = texts_[entry];
    const EntryNode& node = NodeOfEntry(*entry);
    t.cells[0] = FromUtf8(EntryNameText(node, rules_));
    t.cells[1] = FromUtf8(GetKeyText(EntryExtText(node, rules_), *coreTexts_));
    std::string folder;
    AppendEntryFolderText(node, rules_, folder);
    t.cells[2] = FromUtf8(folder);
    if (!entry->folder) t.cells[3] = FromUtf8(FormatSize(unit_, entry->size));
    t.cells[4] = FromUtf8(MakeTimeText(entry->time));
    return t;
}

QVariant ExtMaiModel::data(const QModelIndex& index, int role) const {
    // Rejects stale or out-of-range indexes, so the unchecked subscripts below stay within the
    // rows and the five cells.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
        case Qt::DisplayRole: {
            const CMai* entry = rows_[static_cast<std::size_t>(index.row())];
            // A folder's size cell has no text at all.
            if (index.column() == 3 && entry->folder) return {};
            return TextsOf(entry).cells[index.column()];
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(
                (index.column() == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        case Qt::BackgroundRole:
            // Until a colour is set the brush has no style, and the empty variant leaves the view
            // its own background.
            return background_.style() == Qt::NoBrush ? QVariant() : QVariant(background_);
        default:
            return {};
    }
}

QVariant ExtMaiModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= 5) return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((section == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case 0:
            return tr("名前");
        case 1:
            return tr("拡張子");
        case 2:
            return tr("フォルダ名");
        case 3:
            return sizeHeader_;
        default:
            return tr("更新日時");
    }
}

void ExtMaiModel::Clear() {
    // Taken before the rows go, since the size is zero by the time the trim is decided.
    const std::size_t had = rows_.size();
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    // Keys are addresses: a later entry allocated at the same address would otherwise show the old
    // one's texts.
    texts_.clear();
    endResetModel();
    AfterLargeWork(had);
}

void ExtMaiModel::SetSizeColumn(ByteUnit unit, const QString& header) {
    unit_ = unit;
    sizeHeader_ = header;
    texts_.clear();
    emit headerDataChanged(Qt::Horizontal, 3, 3);
    // An empty list has no last row to name: rowCount() - 1 would be -1.
    if (!rows_.empty()) emit dataChanged(index(0, 3), index(rowCount() - 1, 3), {Qt::DisplayRole});
}

void ExtMaiModel::SortRows(const EntrySort& sort) {
    // The extension sort keeps the order of equal extensions, so sorting by name first leaves
    // each extension's rows in name order.
    if (sort.column == 1)
        SortEntriesByExtensionAndName(rows_, sort.reversed, rules_);
    else
        SortEntries(rows_, sort, rules_);
}

void ExtMaiModel::Fill(int total, const std::vector<CTarget*>& groups, const EntrySort& sort) {
    beginResetModel();
    texts_.clear();
    try {
        // total only sizes the reservation; the rows added are whatever the groups hold.
        if (total > 0) rows_.reserve(rows_.size() + static_cast<std::size_t>(total));
        for (const CTarget* g : groups)
            rows_.insert(rows_.end(), g->entries.begin(), g->entries.end());
        SortRows(sort);
    } catch (...) {
        // Short of memory the model ends its reset empty rather than half filled.
        rows_.clear();
        rows_.shrink_to_fit();
        texts_.clear();
        // The reset must be closed before the exception leaves, or views would go on waiting for
        // its end. Rows from earlier fills are gone too.
        endResetModel();
        throw;
    }
    endResetModel();
    AfterLargeWork(rows_.size());
}

void ExtMaiModel::Sort(const EntrySort& sort) {
    // The entry pointer identifies a row across the move. This calls SortEntries directly, so
    // unlike a fill, sorting by extension keeps equal extensions in the order they had on screen.
    ReorderKeepingRows([this](int row) { return rows_[static_cast<std::size_t>(row)]; },
                       [&] { SortEntries(rows_, sort, rules_); });
    AfterLargeWork(rows_.size());
}

void ExtMaiModel::SetBackground(const QColor& color) {
    background_ = QBrush(color);
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 4), {Qt::BackgroundRole});
}

// row is not checked here or in Entry(), so the caller must pass one below rowCount().
std::string ExtMaiModel::OpenPath(int row) const {
    return EntryOpenPath(NodeOfEntry(*Entry(row)), rules_);
}
