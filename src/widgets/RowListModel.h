#pragma once

#include <QAbstractTableModel>
#include <functional>

// A table model whose rows are distinct objects, one row each (groups of the results list,
// entries of the details window), that its views may see reordered in place.
class RowListModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

  protected:
    // Runs reorder, which permutes the rows, between the layout signals, and moves every
    // persistent index (the views' selection and current cell) with its row. rowAt(r) is the
    // object in row r at the time of the call.
    void ReorderKeepingRows(const std::function<const void*(int row)>& rowAt,
                            const std::function<void()>& reorder);
};
