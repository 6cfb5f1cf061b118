#pragma once

#include <QWidget>
#include <vector>

#include "stats/StatsPainter.h"

// The statistics window's pictures on screen: drawn by StatsPainter from the picture it is given,
// telling which histogram bar is under the mouse and which one was clicked.
class StatsChart : public QWidget {
    Q_OBJECT
  public:
    explicit StatsChart(QWidget* parent = nullptr);

    // What to draw (not owned; alive until the next call); repaints.
    void SetPicture(const StatsPainter::Picture& picture);
    const StatsPainter::Picture& Picture() const { return picture_; }
    // The histogram's bars as last drawn.
    const std::vector<StatsPainter::BarHit>& Hits() const { return hits_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // The text of the bar under the mouse (empty when none is), as the mouse moves.
    void barHovered(const QString& text);
    // The text of the bar clicked.
    void barClicked(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString TextAt(const QPointF& point) const;

    StatsPainter::Picture picture_;
    std::vector<StatsPainter::BarHit> hits_;
    QString hovered_;
};
