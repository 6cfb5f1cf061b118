#pragma once

#include <QImage>
#include <QRgb>

class QPalette;

// The About box's pictures, drawn for this program: the word "extension" in bold lower-case
// letters coloured green, red and cyan in turn on light gray, and eight frames in which its first
// three letters come apart. The letters are our own pixel glyphs, so the pictures are the same on
// every machine whatever fonts it has.
class CAboutArt {
  public:
    static constexpr QRgb kGreen = qRgb(0, 255, 0);
    static constexpr QRgb kRed = qRgb(255, 0, 0);
    static constexpr QRgb kCyan = qRgb(0, 255, 255);
    static constexpr QRgb kLightGray = qRgb(192, 192, 192);  // the ground of every picture
    static constexpr QRgb kBlack = qRgb(0, 0, 0);
    static constexpr QRgb kDarkGray = qRgb(128, 128, 128);
    static constexpr QRgb kWhite = qRgb(255, 255, 255);

    static constexpr int kWordWidth = 168;  // the word picture's size in pixels
    static constexpr int kWordHeight = 32;
    static constexpr int kWordRight = 146;  // the last column the word covers
    static constexpr int kWordTop = 7;      // the first row the word covers (the dot of the i)
    static constexpr int kFrameSize = 32;   // frames are square
    static constexpr int kFrameCount = 8;

    // The word picture: "extension" in columns 0 to 146 and rows 7 to 31, ground after it.
    static QImage Word();

    // Frame index (0 to 7): e, x and t piled on each other at 0, drawing apart one step per
    // frame, the t leaving on the right, until frame 7 equals the word picture's first 32 columns.
    // An index outside 0 to 7 gives a null image.
    static QImage Frame(int index);

    // A copy of picture with black, dark gray, light gray and white replaced by palette's button
    // text, shadow, window (the face a dialog is painted with) and highlight colours; every other
    // colour is kept. This is how the pictures' ground takes the dialog's face colour.
    static QImage MapToPalette(const QImage& picture, const QPalette& palette);
};
