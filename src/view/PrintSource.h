#pragma once

#include <string>

#include "document/ResultsRows.h"

// What printing reads from the results list, afresh for every page: the rows and the column
// order (ResultsRows) plus each column's on-screen width and header. The view implements it over
// its list; tests fake it.
class PrintSource : public ResultsRows {
  public:
    // The on-screen width in pixels of logical column (0 extension, 1 count, 2 size).
    virtual int ColumnWidth(int logical) const = 0;

    // The header of logical column as the list shows it (UTF-8).
    virtual std::string HeaderText(int logical) const = 0;
};
