#pragma once

#include <string>

#include "document/ResultsColumns.h"

// What printing reads from the results list, afresh for every page: the column order, the rows'
// texts, and each column's on-screen width and header. The view implements it over its list;
// tests fake it.
class PrintSource {
  public:
    virtual ~PrintSource() = default;

    // Fills order[i] with the logical column shown at display position i. Returns false when
    // the order cannot be read.
    virtual bool GetColumnOrder(int order[kResultsColumnCount]) const = 0;

    // Number of rows, in the order they are shown.
    virtual int RowCount() const = 0;

    // The text shown in row (0 = top) and logical column (a kResultsColumns index).
    virtual std::string RowText(int row, int column) const = 0;

    // The on-screen width in pixels of logical column.
    virtual int ColumnWidth(int logical) const = 0;

    // The header of logical column as the list shows it (UTF-8).
    virtual std::string HeaderText(int logical) const = 0;
};
