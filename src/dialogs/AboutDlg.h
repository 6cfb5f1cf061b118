#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <QImage>
#include <QPixmap>

class QLabel;

// The About box: the program's name and version beside a 32 by 32 pixel animation in which the
// first letters of "extension" gather, the word slides through from right to left and the
// letters fall apart again, over and over while the box is open.
class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTimerInterval = 144;  // milliseconds between animation steps
    static constexpr int kStripWidth = 252;     // the word, its first 64 columns again, 20 red
    static constexpr int kLastStep = 110;       // the step after it starts the cycle again

    // Makes the box with its texts and pictures; parent (not owned) is the window it belongs to.
    explicit CAboutDlg(QWidget* parent = nullptr);

    // Runs the box modally over parent and destroys it when the user closes it.
    static void Show(QWidget* parent);

    // One animation step, as the timer makes it every 144 ms while the box is shown.
    void Tick();

    // The step counter: 0 when the box opens, 1 to 110 through one cycle.
    int Step() const { return step_; }

    // The frame (0 to 7) the picture shows, or -1 while it shows a window of the sliding strip.
    int CurrentFrame() const { return shownFrame_; }

    // The strip column (0 to 168) the picture's window starts at during the slide, else -1.
    int CurrentSlideX() const { return shownSlideX_; }

    // The picture on screen, as the picture control holds it.
    QImage ShownPicture() const;

    // Frame index (0 to 7) as shown, mapped to the current palette; null outside 0 to 7.
    QImage FramePicture(int index) const;

    // The whole strip as the slide takes its windows from, mapped to the current palette.
    QImage StripPicture() const { return strip_.toImage(); }

    // Whether the animation timer runs (from opening until the box is closed).
    bool IsAnimating() const { return timer_.isActive(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildPictures();
    void ShowFrame(int index);
    void ShowSlide(int x);

    QLabel* picture_ = nullptr;  // the animation, a child owned by the dialog
    QPixmap frames_[8];
    QPixmap work_[2];  // the slide's windows, alternately, so the control always gets a new one
    int step_ = 0;
    QPixmap strip_;
    QBasicTimer timer_;
    int shownFrame_ = 0;
    int shownSlideX_ = -1;
};
