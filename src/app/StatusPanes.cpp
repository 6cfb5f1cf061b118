#include "app/StatusPanes.h"

#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

namespace {

// Pixels between two panes, as a status bar control separates its parts.
constexpr int kGap = 2;

}  // namespace

StatusPanes::StatusPanes(QWidget* parent) : QWidget(parent) {
    // Up to the row's own width, down to nothing; never wider.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void StatusPanes::AddPane(QLabel* pane) {
    pane->setParent(this);
    panes_.push_back(pane);
    Arrange();
    updateGeometry();
}

QSize StatusPanes::sizeHint() const {
    int width = 0;
    for (const QLabel* pane : panes_) width += pane->width() + kGap;
    return {std::max(0, width - kGap), minimumSizeHint().height()};
}

QSize StatusPanes::minimumSizeHint() const {
    int height = 0;
    for (const QLabel* pane : panes_) height = std::max(height, pane->sizeHint().height());
    return {0, height};
}

void StatusPanes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void StatusPanes::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) Arrange();
}

void StatusPanes::Arrange() {
    // The panes keep their places whatever the row's width: the row clips what it cannot show.
    int x = 0;
    const int height = std::max(this->height(), minimumSizeHint().height());
    for (QLabel* pane : panes_) {
        // Mirrored in a right-to-left window, where the row starts at the right.
        pane->setGeometry(
            QStyle::visualRect(layoutDirection(), rect(), QRect(x, 0, pane->width(), height)));
        x += pane->width() + kGap;
    }
}
