#pragma once

#include "document/ResultsColumns.h"

class CTarget;

// The rows of the results list as the user sees them, read by the results file. The view
// implements it over its list; tests fake it.
class ResultsRows {
  public:
    virtual ~ResultsRows() = default;

    // Fills order[i] with the logical column shown at display position i. Returns false when
    // the order cannot be read.
    virtual bool GetColumnOrder(int order[kResultsColumnCount]) const = 0;

    // Number of rows, in the order they are shown.
    virtual int RowCount() const = 0;

    // The group shown in row (0 = top, below RowCount); owned by the results' group map.
    virtual const CTarget& RowGroup(int row) const = 0;
};
