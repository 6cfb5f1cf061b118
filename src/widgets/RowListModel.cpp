/*
 * Reorders rows in place while views keep their selection: it notes the object behind each
 * persistent index, reorders, then finds that object's new row.
 */
#include "widgets/RowListModel.h"

#include <unordered_map>
#include <vector>

void RowListModel::ReorderKeepingRows(const std::function<const void*(int row)>& rowAt,
                                      const std::function<void()>& reorder) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<const void*> held;
    held.reserve(static_cast<std::size_t>(before.size()));
    // Has to come before reorder, while the row numbers still mean the old order.
    for (const QModelIndex& i : before) held.push_back(rowAt(i.row()));
    reorder();
    if (!before.isEmpty()) {
        // Each object is in one row only, so a row's new place follows from its object.
        std::unordered_map<const void*, int> rowOf;
        // Indexes in several columns of one row share an entry. With A, B, C reordered to C, A, B,
        // an index on A moves from row 0 to row 1.
        for (const void* row : held) rowOf.emplace(row, -1);
        for (int r = 0, rows = rowCount(); r < rows; ++r) {
            auto it = rowOf.find(rowAt(r));
            if (it != rowOf.end()) it->second = r;
        }
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.push_back(index(rowOf[held[static_cast<std::size_t>(i)]], before[i].column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
