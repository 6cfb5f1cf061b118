#pragma once

#include <vector>

class QHeaderView;

// The widths and the on-screen order of a list's columns, as the settings hold them: width[c]
// of logical column c in pixels, order[i] = the logical column shown at position i. The results
// list and the details window both keep their header this way.
struct HeaderLayout {
    std::vector<int> widths;
    std::vector<int> order;

    // Applies the widths and the order to header (not owned). The order must be a permutation of
    // the header's logical columns; the settings' loaders make sure of it.
    void ApplyTo(QHeaderView& header) const;

    // The header's current widths and order, read back for saving.
    static HeaderLayout ReadFrom(const QHeaderView& header);
};
