#include "widgets/ListLook.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

namespace {

// Report lists without full-row selection show the selection on a row's first cell only (the
// logical first column, wherever the user dragged it); the row as a whole is still selected.
class FirstCellSelection : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != 0) option->state &= ~QStyle::State_Selected;
    }
};

}  // namespace

QColor TintedWindowColor(const QColor& window) {
    const int red = window.red();
    return QColor(red < 32 ? red + 32 : red - 24, window.green(), window.blue(), window.alpha());
}

void ApplyListLook(QTableView& list) {
    list.setShowGrid(true);
    list.setItemDelegate(new FirstCellSelection(&list));
    list.setWordWrap(false);
    list.setSortingEnabled(false);
    list.setCornerButtonEnabled(false);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.verticalHeader()->hide();
    list.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int textHeight = QFontMetrics(list.font()).height() + 2;
    list.verticalHeader()->setMinimumSectionSize(16);
    list.verticalHeader()->setDefaultSectionSize(std::max(16, textHeight));
    QHeaderView* header = list.horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(0);
}
