#pragma once

#include <QAbstractSpinBox>

class QKeyEvent;
class QString;

// An edit box with an up-down control attached, as a dialog's number field: the user may type
// any text (the dialog judges it when it closes); the arrows and the Up/Down keys step a
// position that never leaves the range and write it into the box as a number.
class UpDownEdit : public QAbstractSpinBox {
    Q_OBJECT

  public:
    // An empty box with the range 0 to 100, owned by parent.
    explicit UpDownEdit(QWidget* parent = nullptr);

    // Sets the lowest and highest position the arrows reach (lower <= upper); the position is
    // pulled into the new range.
    void setRange(int lower, int upper);

    // Shows value as decimal text and makes it the position (pulled into the range), as the
    // dialog does when it opens.
    void setNumber(int value);

    // Replaces the box's text without judging it, as typing would.
    void setText(const QString& text);

    // The position the next step starts from: the text's number when it is one within the
    // range, else the position last written.
    int position() const;

    // Reads text as the dialog's data exchange reads an integer: blanks (space, tab) around an
    // optional sign and decimal digits, nothing else. Returns false (value untouched) when the
    // text is no integer or does not fit in an int.
    static bool ParseNumber(const QString& text, int* value);

    // Moves the position by steps, stopping at either end, and writes it into the box; at an end
    // the box keeps its text.
    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
};
