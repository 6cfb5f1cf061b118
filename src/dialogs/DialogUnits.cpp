/*
 * Measures a font once into two base sizes, which every later conversion scales by through MulDiv.
 */
#include "dialogs/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

namespace {

// a * b / c rounded half away from zero, as MulDiv does.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters' width divided by 26 is twice their average, so adding 1 and halving rounds
    // to the nearest pixel: 338 gives 13, then 7.
    baseX_ = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = fm.height();
    // Keeps a font without measurable width from collapsing all horizontal sizes to 0.
    if (baseX_ < 1) baseX_ = 1;
    if (baseY_ < 1) baseY_ = 1;
}

int DialogUnits::X(int x) const {
    return MulDiv(x, baseX_, 4);
}

int DialogUnits::Y(int y) const {
    return MulDiv(y, baseY_, 8);
}

QRect DialogUnits::Rect(int x, int y, int w, int h) const {
    return QRect(X(x), Y(y), X(w), Y(h));
}

void DialogUnits::Place(QWidget* child, int x, int y, int w, int h) const {
    child->setGeometry(Rect(x, y, w, h));
}
