#include "widgets/HeaderLayout.h"

#include <QHeaderView>

void HeaderLayout::ApplyTo(QHeaderView& header) const {
    const int n = header.count();
    for (int c = 0; c < n && c < static_cast<int>(widths.size()); ++c)
        header.resizeSection(c, widths[c]);
    // Moving each wanted column to its position in turn leaves the earlier positions alone.
    for (int i = 0; i < n && i < static_cast<int>(order.size()); ++i) {
        const int from = header.visualIndex(order[i]);
        if (from >= 0 && from != i) header.moveSection(from, i);
    }
}

HeaderLayout HeaderLayout::ReadFrom(const QHeaderView& header) {
    HeaderLayout layout;
    const int n = header.count();
    for (int c = 0; c < n; ++c) layout.widths.push_back(header.sectionSize(c));
    for (int i = 0; i < n; ++i) layout.order.push_back(header.logicalIndex(i));
    return layout;
}
