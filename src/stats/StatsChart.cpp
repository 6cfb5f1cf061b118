/*
 * Paints the picture it is given through StatsPainter and answers the mouse from the bar
 * rectangles that painting hands back. SetPicture drops the old rectangles, so no bar answers
 * until the next paint. hovered_ remembers the last text told, which keeps moves within one bar
 * silent.
 */
#include "stats/StatsChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

StatsChart::StatsChart(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events come only while a button is held, and hovering would tell
    // nothing.
    setMouseTracking(true);
    // Qt no longer clears the background first, so the painting has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatsChart::SetPicture(const StatsPainter::Picture& picture) {
    picture_ = picture;
    // The series and bin numbers in the old hits belong to the old table and must not be looked up
    // in the new one.
    hits_.clear();
    hovered_.clear();
    update();
}

QSize StatsChart::minimumSizeHint() const {
    // Smaller pictures still draw, with fewer labels; the window's stored size decides.
    return {120, 90};
}

QSize StatsChart::sizeHint() const {
    return {StatsPainter::MinimumWidth(font()), StatsPainter::MinimumHeight(font())};
}

void StatsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    StatsPainter::PaintPictures(painter, QRectF(rect()), picture_,
                                StatsPainter::Look::Of(palette(), font()), &hits_);
}

QString StatsChart::TextAt(const QPointF& point) const {
    if (!picture_.table) return {};
    for (const StatsPainter::BarHit& hit : hits_) {
        // A bar a pixel tall is still easy to point at: its column counts up to the axis.
        QRectF target = hit.rect;
        // A bar from 99 to 100 is hit from 94 on; one from 20 to 100 keeps its top.
        target.setTop(std::min(target.top(), target.bottom() - 6));
        if (target.contains(point))
            return StatsPainter::BarText(*picture_.table, hit.series, hit.bin, *picture_.texts);
    }
    return {};
}

void StatsChart::mouseMoveEvent(QMouseEvent* event) {
    const QString text = TextAt(event->position());
    if (text != hovered_) {
        hovered_ = text;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPosition().toPoint(), text, this);
        emit barHovered(text);
    }
    QWidget::mouseMoveEvent(event);
}

void StatsChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QString text = TextAt(event->position());
        if (!text.isEmpty()) emit barClicked(text);
    }
    QWidget::mousePressEvent(event);
}

// No move event comes once the mouse is outside, so the empty text is sent from here.
void StatsChart::leaveEvent(QEvent* event) {
    if (!hovered_.isEmpty()) {
        hovered_.clear();
        emit barHovered(QString());
    }
    QWidget::leaveEvent(event);
}

void StatsChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The pictures take the window's font: their least size changes with it.
    if (event->type() == QEvent::FontChange) updateGeometry();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) update();
}
