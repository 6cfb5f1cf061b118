#include "dialogs/TemplateGroupBox.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

// Pixels from each side of the box to its caption, as group boxes have always set it in.
constexpr int kCaptionInset = 7;

}  // namespace

TemplateGroupBox::TemplateGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent) {}

QRect TemplateGroupBox::CaptionRect() const {
    const QFontMetrics fm = fontMetrics();
    const int room = std::max(0, width() - 2 * kCaptionInset);
    const int text = fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, title()).width();
    return QRect(kCaptionInset, 0, std::min(text, room), fm.height());
}

void TemplateGroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect caption = CaptionRect();
    // The frame's top line through the middle of the caption's line.
    const QRect frame = rect().adjusted(0, caption.height() / 2 - 1, 0, 0);
    qDrawShadeRect(&p, frame, palette(), true, 1, 0);
    if (title().isEmpty()) return;
    // The caption interrupts the top line, one pixel of gap on either side.
    p.fillRect(caption.adjusted(-1, 0, 1, 0), palette().window());
    p.setClipRect(caption);
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&p, caption, flags, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
