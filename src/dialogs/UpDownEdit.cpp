/*
 * Keeps the text in the line edit apart from a stored position, so the text may be anything while
 * the position stays in range. Stepping and the arrows' state both start from position(), which
 * reads the text through ParseNumber and falls back to position_. setNumber and stepBy write both;
 * setText and typing change the text alone.
 */
#include "dialogs/UpDownEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <climits>

UpDownEdit::UpDownEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignRight);
    setAccelerated(false);
    // The arrows look disabled at either end, so the drawing follows every edit.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { update(); });
}

void UpDownEdit::setRange(int lower, int upper) {
    lower_ = lower;
    // An upper below lower is raised to lower, since std::clamp needs ordered bounds.
    upper_ = std::max(lower, upper);
    position_ = std::clamp(position_, lower_, upper_);
    update();
}

void UpDownEdit::setNumber(int value) {
    position_ = std::clamp(value, lower_, upper_);
    // The text gets the unclamped value: with the range 0 to 100, 150 is shown while the position
    // becomes 100, and the next step down writes 99.
    lineEdit()->setText(QString::number(value));
}

void UpDownEdit::setText(const QString& text) {
    lineEdit()->setText(text);
}

int UpDownEdit::position() const {
    int value = 0;
    if (ParseNumber(text(), &value) && value >= lower_ && value <= upper_) return value;
    return position_;
}

bool UpDownEdit::ParseNumber(const QString& text, int* value) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && blank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    long long magnitude = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Checked after each digit, so a long run of digits can't overflow magnitude. The extra 1
        // lets 2147483648 through for INT_MIN; without a minus sign the last range check turns it
        // down.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
        ++i;
    }
    // Empty text, blanks alone or a lone sign end here.
    if (i == firstDigit) return false;
    while (i < n && blank(text[i])) ++i;
    if (i != n) return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
    *value = static_cast<int>(signedValue);
    return true;
}

void UpDownEdit::stepBy(int steps) {
    const int from = position();
    // Added as long long, because from + steps could overflow an int before the clamp.
    const long long to = std::clamp(static_cast<long long>(from) + steps,
                                    static_cast<long long>(lower_), static_cast<long long>(upper_));
    // At either end the box keeps what it shows, as the arrows of the platform's control do.
    if (to == from) return;
    position_ = static_cast<int>(to);
    lineEdit()->setText(QString::number(position_));
}

QAbstractSpinBox::StepEnabled UpDownEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const int at = position();
    StepEnabled enabled = StepNone;
    if (at < upper_) enabled |= StepUpEnabled;
    if (at > lower_) enabled |= StepDownEnabled;
    return enabled;
}

void UpDownEdit::keyPressEvent(QKeyEvent* event) {
    // The attached control steps with the arrow keys only; page keys belong to the dialog.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}
