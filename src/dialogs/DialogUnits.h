#pragma once

#include <QRect>

class QFont;
class QWidget;

// Converts dialog units to pixels for a dialog font, as dialog templates are laid out: a
// horizontal unit is a quarter of the font's average character width, a vertical unit an eighth
// of its height, so a dialog keeps its proportions in any font size.
class DialogUnits {
  public:
    // Units of font (its average width of the 52 Latin letters, and its line height).
    explicit DialogUnits(const QFont& font);

    // Pixels of x horizontal dialog units, rounded as the platform's MulDiv rounds.
    int X(int x) const;

    // Pixels of y vertical dialog units.
    int Y(int y) const;

    // The pixel rectangle of a control placed at (x, y) with size (w, h) in dialog units.
    QRect Rect(int x, int y, int w, int h) const;

    // Places child at (x, y), size (w, h) in dialog units, relative to its parent's client area.
    void Place(QWidget* child, int x, int y, int w, int h) const;

  private:
    int baseX_;
    int baseY_;
};
