#pragma once

#include "document/ColumnLayout.h"

class QHeaderView;

// A list's column layout (ColumnLayout, as the settings hold it) on its header: the results list
// and the details window both keep their header this way.
struct HeaderLayout : ColumnLayout {
    // Applies the widths and the order to header (not owned). The order must be a permutation of
    // the header's logical columns; the settings' loaders make sure of it.
    void ApplyTo(QHeaderView& header) const;

    // The header's current widths and order, read back for saving.
    static HeaderLayout ReadFrom(const QHeaderView& header);
};
