#pragma once

#include <QWidget>
#include <vector>

class QLabel;

// The status bar's panes side by side from the left, each at its own fixed width. A bar too
// narrow for them all cuts the row off at its right edge: no pane is squeezed onto its
// neighbour, and none stretches into the room a wider bar leaves.
class StatusPanes : public QWidget {
  public:
    explicit StatusPanes(QWidget* parent = nullptr);

    // Appends pane (its width fixed by the caller; it becomes a child of this row) right of the
    // last one.
    void AddPane(QLabel* pane);

    // The row of every pane whole.
    QSize sizeHint() const override;
    // No width at all: the bar may be narrower than the row, which is then cut off.
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Arrange();

    std::vector<QLabel*> panes_;
};
