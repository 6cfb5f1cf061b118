#pragma once

#include <string>

// The rows of the results list as the user sees them, read by the results file. The view
// implements it over its list; tests fake it.
class ResultsRows {
  public:
    virtual ~ResultsRows() = default;

    // Fills order[i] with the logical column shown at display position i. Returns false when
    // the order cannot be read.
    virtual bool GetColumnOrder(int order[3]) const = 0;

    // Number of rows, in the order they are shown.
    virtual int RowCount() const = 0;

    // The text shown in row (0 = top) and logical column (0 extension, 1 count, 2 size).
    virtual std::string RowText(int row, int column) const = 0;
};
