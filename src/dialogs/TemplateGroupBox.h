#pragma once

#include <QGroupBox>

class QPaintEvent;

// A group box drawn as dialog templates draw one: an etched frame whose top line runs through
// the middle of the caption, the caption a few pixels in from the left edge on a gap in that
// line, cut off at the box's right side when it is wider. Styles that set the caption above the
// frame would put it outside the rectangle the template gives the box.
class TemplateGroupBox : public QGroupBox {
  public:
    // A box with caption title, a child of parent.
    TemplateGroupBox(const QString& title, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The caption's rectangle in the box: where its text is drawn, cut to the box.
    QRect CaptionRect() const;
};
