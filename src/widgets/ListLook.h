#pragma once

#include <QColor>

class QTableView;

// The text background of both lists: the window colour with its red component raised by 32
// when below 32, else lowered by 24; green and blue stay.
QColor TintedWindowColor(const QColor& window);

// Gives list the report look both lists share: grid lines, columns the user can drag, no
// full-row selection highlight beyond what Qt draws, rows at least 16 pixels high at a fixed
// height (so large lists stay fast), no row numbers.
void ApplyListLook(QTableView& list);
