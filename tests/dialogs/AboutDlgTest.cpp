/*
 * Google Test cases that pin down an animated about box and the pictures it plays. The first group
 * reads pixels straight from the drawn word, its eight opening frames and the gray-to-palette
 * mapping. The second opens the dialog and steps it by hand with Tick(), comparing the step
 * counter, the frame number or slide offset, and the picture shown with expected values. The
 * remaining cases cover layout, the timer's start and stop, modal use with a parent, and palette
 * changes. Helpers in the unnamed namespace reduce images to column ranges and runs of letter
 * pixels, so that shapes can be checked without stored reference pictures.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <set>
#include <utility>
#include <vector>

#include "dialogs/AboutArt.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/DialogUnits.h"

namespace {

// Images are brought to one pixel format before they are compared, because QImage's == also fails
// on a difference in format, even when the colours look the same.
QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// Sets the application's palette for one test and puts the earlier one back.
class PaletteScope {
  public:
    // The earlier palette is copied in the initializer list, before the body replaces it. Declare
    // the scope ahead of any dialog that uses it, so the dialog is destroyed first and the old
    // palette comes back last.
    explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved_); }

  private:
    QPalette saved_;
};

// Window and Button differ on purpose here: a picture whose ground was taken from the button
// colour would show up against the dialog's face.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Button, QColor(66, 66, 66));  // buttons lighter than the face
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    return p;
}

QPalette WheatPalette() {
    // This QPalette constructor takes the button colour, uses it for Window too and derives the
    // other roles from it.
    QPalette p(QColor(245, 222, 179));  // a light scheme that is not gray
    return p;
}

// Returns null when no label has that object name, so callers assert on the result before using it
// wherever a missing child is possible.
QLabel* Find(CAboutDlg& dialog, const char* name) {
    return dialog.findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton* Ok(CAboutDlg& dialog) {
    return dialog.findChild<QPushButton*>(QStringLiteral("ok"));
}

bool IsLetterColour(QRgb c) {
    // The alpha byte is forced to opaque first, so only red, green and blue decide the match.
    c |= 0xff000000u;
    return c == CAboutArt::kGreen || c == CAboutArt::kRed || c == CAboutArt::kCyan;
}

// The column runs of letter pixels of a picture, each with its colour and vertical extent.
struct LetterRun {
    // Both ends of each range are inclusive, so a height is bottom - top + 1.
    int left;
    int right;
    int top;
    int bottom;
    std::set<QRgb> colours;
};

// Scans column by column and starts a new run at the first letter pixel after a column without
// any. Letters therefore count separately only if at least one empty column lies between them,
// while parts of a letter that share columns, such as a dot above its stem, fall into one run.
std::vector<LetterRun> LetterRuns(const QImage& image) {
    std::vector<LetterRun> runs;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            if (!IsLetterColour(c)) continue;
            // Only the first letter pixel of a column that does not continue a run may open one.
            // Later pixels in the column find ink set and widen the run at the back of the vector.
            if (!ink && !inRun) runs.push_back(LetterRun{x, x, y, y, {}});
            ink = true;
            LetterRun& run = runs.back();
            run.right = x;
            run.top = std::min(run.top, y);
            run.bottom = std::max(run.bottom, y);
            run.colours.insert(c);
        }
        // Remembers whether this column held ink. An empty column clears the flag, which closes
        // the run.
        inRun = ink;
    }
    return runs;
}

// The columns a colour covers in a picture: {first, last}, or {-1, -1} when it is absent.
std::pair<int, int> Columns(const QImage& image, QRgb colour) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if ((image.pixel(x, y) | 0xff000000u) == colour) {
                if (first < 0) first = x;
                last = x;
                // One matching pixel is enough to count the column, so the rest of it is skipped.
                break;
            }
        }
    }
    return {first, last};
}

// What the picture shows after a number of ticks.
struct State {
    // One of the two members is -1 at a time: {3, -1} is frame 3, and {-1, 84} is the strip window
    // starting at column 84. The defaulted == lets consecutive equal states be counted as a run.
    int frame;
    int slideX;
    bool operator==(const State&) const = default;
};

}  // namespace

// --- the pictures ----------------------------------------------------------------------------

TEST(AboutArt, WordIsNineLettersInTurningColoursFillingColumns0To146) {
    const QImage word = CAboutArt::Word();
    ASSERT_EQ(word.size(), QSize(168, 32));
    const std::vector<LetterRun> runs = LetterRuns(word);
    ASSERT_EQ(runs.size(), 9u) << "e x t e n s i o n";
    const QRgb order[3] = {CAboutArt::kGreen, CAboutArt::kRed, CAboutArt::kCyan};
    int top = 32;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        // A run must hold exactly one colour, and the colours repeat every three letters: index 6,
        // the i, has 6 % 3 = 0 and is green again.
        EXPECT_EQ(runs[i].colours, std::set<QRgb>{order[i % 3]});
        const int height = runs[i].bottom - runs[i].top + 1;
        // The limits follow from the rows checked below: a letter from row 15 to 31 is 17 high,
        // and one from row 7 to 31 is 25 high.
        EXPECT_GE(height, 17);
        EXPECT_LE(height, 25);
        EXPECT_EQ(runs[i].bottom, 31) << "every letter stands on the last row";
        if (i > 0) {
            EXPECT_GE(runs[i].left - runs[i - 1].right, 2) << "letters apart";
        }
        top = std::min(top, runs[i].top);
    }
    EXPECT_EQ(runs.front().left, 0);
    EXPECT_EQ(runs.back().right, 146);
    EXPECT_EQ(top, 7);
    // The x-height letters (e x e n s o n) share one height; t and i rise above them.
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 7u, 8u}) EXPECT_EQ(runs[i].top, 15) << i;
    EXPECT_LT(runs[2].top, 15);
    EXPECT_EQ(runs[6].top, 7);
    // Every pixel is either a letter colour or the plain ground. Rows 0 to 6 and columns 147 to
    // 167 must be all ground, which leaves 21 empty columns between the word and whatever follows
    // it in the strip.
    for (int x = 0; x < word.width(); ++x) {
        for (int y = 0; y < word.height(); ++y) {
            const QRgb c = word.pixel(x, y) | 0xff000000u;
            ASSERT_TRUE(IsLetterColour(c) || c == CAboutArt::kLightGray) << x << "," << y;
            if (y < 7 || x > 146) {
                ASSERT_EQ(c, CAboutArt::kLightGray) << x << "," << y;
            }
        }
    }
}

// Frame 7 must equal the word's left edge exactly, because the dialog switches from that frame to
// a slide window at offset 0. Indexes outside 0 to 7 give a null image.
TEST(AboutArt, FramesDrawEXAndTApartUntilTheLastIsTheWordsFirst32Columns) {
    const QImage word = CAboutArt::Word();
    EXPECT_EQ(Rgb(CAboutArt::Frame(7)), Rgb(word.copy(0, 0, 32, 32)));
    EXPECT_TRUE(CAboutArt::Frame(-1).isNull());
    EXPECT_TRUE(CAboutArt::Frame(8).isNull());

    std::pair<int, int> e0 = Columns(CAboutArt::Frame(0), CAboutArt::kGreen);
    std::pair<int, int> x0 = Columns(CAboutArt::Frame(0), CAboutArt::kRed);
    std::pair<int, int> t0 = Columns(CAboutArt::Frame(0), CAboutArt::kCyan);
    // Piled: each letter overlaps the others.
    EXPECT_LT(x0.first, e0.second);
    EXPECT_LT(t0.first, e0.second);
    EXPECT_LT(t0.first, x0.second);
    // Each frame is compared with the one before it, so the letters have to move at every step and
    // not just between the first and last frame.
    std::pair<int, int> ePrev = e0, xPrev = x0, tPrev = t0;
    for (int i = 1; i < CAboutArt::kFrameCount; ++i) {
        SCOPED_TRACE(i);
        const QImage frame = CAboutArt::Frame(i);
        ASSERT_EQ(frame.size(), QSize(32, 32));
        const auto e = Columns(frame, CAboutArt::kGreen);
        const auto x = Columns(frame, CAboutArt::kRed);
        const auto t = Columns(frame, CAboutArt::kCyan);
        EXPECT_LT(e.first, ePrev.first) << "the e moves left";
        EXPECT_GT(x.first, xPrev.first) << "the x moves right";
        // The t is visible up to frame 5. From frame 6 on Columns() finds no cyan and returns -1,
        // which agrees with frame 7 being the word's first 32 columns, where only e and x appear.
        if (i <= 5) {
            ASSERT_GE(t.first, 0) << "the t still in the picture";
            EXPECT_GT(t.first, tPrev.first) << "the t moves right";
        } else {
            EXPECT_EQ(t.first, -1) << "the t has left on the right";
        }
        ePrev = e;
        xPrev = x;
        tPrev = t;
    }
}

TEST(AboutArt, MappingReplacesTheFourGraysAndKeepsTheLetters) {
    // Each role gets its own colour, so a gray mapped to the wrong role cannot pass by chance.
    // Button is set to a value that none of the expected results contains, since the light gray
    // must follow Window.
    QPalette pal;
    pal.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    pal.setColor(QPalette::Dark, QColor(4, 5, 6));
    pal.setColor(QPalette::Window, QColor(7, 8, 9));
    pal.setColor(QPalette::Button, QColor(99, 99, 99));
    pal.setColor(QPalette::Light, QColor(10, 11, 12));
    // Pairs of input and expected output. The last input equals none of the named colours and must
    // come through unchanged, so the mapping has to match exact values, not near ones.
    const std::pair<QRgb, QRgb> cases[] = {
        {CAboutArt::kBlack, qRgb(1, 2, 3)},     {CAboutArt::kDarkGray, qRgb(4, 5, 6)},
        {CAboutArt::kLightGray, qRgb(7, 8, 9)}, {CAboutArt::kWhite, qRgb(10, 11, 12)},
        {CAboutArt::kGreen, CAboutArt::kGreen}, {CAboutArt::kRed, CAboutArt::kRed},
        {CAboutArt::kCyan, CAboutArt::kCyan},   {qRgb(192, 192, 193), qRgb(192, 192, 193)},
    };
    QImage image(8, 1, QImage::Format_RGB32);
    for (int i = 0; i < 8; ++i) image.setPixel(i, 0, cases[i].first);
    const QImage mapped = CAboutArt::MapToPalette(image, pal);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(mapped.pixel(i, 0) | 0xff000000u, cases[i].second) << i;
    }
}

// --- the dialog ------------------------------------------------------------------------------

TEST(AboutDlg, ShowsTheTemplateTextsAndControlsWithNothingCutOff) {
    CAboutDlg dialog;
    dialog.show();
    // Expected sizes are computed from the dialog's own font, so the layout checks hold whatever
    // font the platform supplies.
    const DialogUnits du(dialog.font());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(dialog.size(), QSize(du.X(146), du.Y(63)));

    QLabel* version = Find(dialog, "version");
    QLabel* description = Find(dialog, "description");
    ASSERT_NE(version, nullptr);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(version->text(),
              QStringLiteral("クエンラーク Version ") + QStringLiteral(QUENLARK_VERSION));
    EXPECT_EQ(description->text(), QStringLiteral("拡張子別ファイル集計ツール"));
    EXPECT_EQ(version->geometry(), du.Rect(36, 10, 110, 8));
    EXPECT_EQ(description->geometry(), du.Rect(36, 25, 110, 8));
    // Each text must fit its label both ways. The glyph check matters to the width check: if the
    // font lacked the characters, the measured advance would not be that of the real text.
    for (QLabel* label : {version, description}) {
        const QFontMetrics fm(label->font());
        EXPECT_LE(fm.horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
        EXPECT_LE(fm.height(), label->height());
        EXPECT_LE(label->geometry().right(), dialog.width() - 1);
        EXPECT_TRUE(fm.inFontUcs4(U'拡') && fm.inFontUcs4(U'ク')) << "Japanese glyphs in the font";
    }

    QPushButton* ok = Ok(dialog);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), du.Rect(50, 42, 46, 14));
    EXPECT_LE(ok->geometry().bottom(), dialog.height() - 1);

    QLabel* icon = Find(dialog, "icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible()) << "the template's icon is never shown";

    QLabel* picture = Find(dialog, "picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    // The position is in dialog units and scales with the font, but the size is a fixed 32 by 32
    // pixels, because the picture is a bitmap.
    EXPECT_EQ(picture->geometry(), QRect(du.X(7), du.Y(12), 32, 32));
    EXPECT_LT(picture->geometry().right(), version->geometry().left());
}

// A cycle has 111 steps: frame 0 for steps 0 to 10, frames 1 to 7 for steps 11 to 17, the slide
// for steps 18 to 102, then frames 7 back to 0 for steps 103 to 110. No events are processed here,
// so only the explicit Tick() calls advance it.
TEST(AboutDlg, EveryStepOfTwoCyclesShowsItsFrameOrSlideWindow) {
    CAboutDlg dialog;
    dialog.show();
    const QImage strip = Rgb(dialog.StripPicture());
    ASSERT_EQ(strip.size(), QSize(252, 32));

    // ticks since opening → the step counter and what the picture shows
    struct Row {
        int ticks;
        int step;
        State shown;
    };
    // During the slide the offset is (step - 18) * 2: step 60 gives 84 and step 102 gives 168.
    // Tick 213 is 111 + 102, so it shows offset 168 again. Rows must stay in ascending order of
    // ticks, since the loop below only moves forward.
    const Row table[] = {
        {0, 0, {0, -1}},     {1, 1, {0, -1}},       {9, 9, {0, -1}},       {10, 10, {0, -1}},
        {11, 11, {1, -1}},   {16, 16, {6, -1}},     {17, 17, {7, -1}},     {18, 18, {-1, 0}},
        {19, 19, {-1, 2}},   {60, 60, {-1, 84}},    {101, 101, {-1, 166}}, {102, 102, {-1, 168}},
        {103, 103, {7, -1}}, {104, 104, {6, -1}},   {109, 109, {1, -1}},   {110, 110, {0, -1}},
        {111, 0, {0, -1}},   {112, 1, {0, -1}},     {121, 10, {0, -1}},    {122, 11, {1, -1}},
        {129, 18, {-1, 0}},  {213, 102, {-1, 168}}, {214, 103, {7, -1}},   {222, 0, {0, -1}},
    };
    std::vector<State> seen;
    int ticks = 0;
    for (const Row& row : table) {
        while (ticks < row.ticks) {
            // The state is recorded before each tick, so the list ends up holding ticks 0 to 221,
            // two whole cycles.
            seen.push_back({dialog.CurrentFrame(), dialog.CurrentSlideX()});
            dialog.Tick();
            ++ticks;
        }
        SCOPED_TRACE(row.ticks);
        EXPECT_EQ(dialog.Step(), row.step);
        EXPECT_EQ(dialog.CurrentFrame(), row.shown.frame);
        EXPECT_EQ(dialog.CurrentSlideX(), row.shown.slideX);
    }

    // Run lengths of what was shown over the two cycles: frame 0 for 11 steps after opening and
    // 12 between cycles, every other frame and every slide window once per pass.
    std::vector<std::pair<State, int>> runs;
    for (const State& s : seen) {
        if (!runs.empty() && runs.back().first == s) {
            ++runs.back().second;
        } else {
            runs.push_back({s, 1});
        }
    }
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::pair<State, int>{{0, -1}, 11}));
    // Counting stops at the first return to frame 0, so the slide windows are those of a single
    // pass: offsets 0, 2, ... 168 make 85. The 12 steps of frame 0 are step 110 followed by steps
    // 0 to 10 of the next cycle.
    int frame0Between = 0;
    int slideWindows = 0;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].first.frame == 0) {
            frame0Between = runs[i].second;
            break;
        }
        EXPECT_EQ(runs[i].second, 1);
        if (runs[i].first.slideX >= 0) ++slideWindows;
    }
    EXPECT_EQ(frame0Between, 12);
    EXPECT_EQ(slideWindows, 85);
}

// The strip is 252 columns wide: the word in 0 to 167, a repeat of its first 64 columns in 168 to
// 231, and 20 red columns in 232 to 251. The repeat lets the window run past the word's end and
// still show letters.
TEST(AboutDlg, TheShownPictureIsTheFrameOrTheStripWindowAndNeverTheRedEnd) {
    CAboutDlg dialog;
    dialog.show();
    const QImage strip = Rgb(dialog.StripPicture());
    const QImage word = Rgb(CAboutArt::MapToPalette(CAboutArt::Word(), dialog.palette()));
    EXPECT_EQ(strip.copy(0, 0, 168, 32), word);
    EXPECT_EQ(strip.copy(168, 0, 64, 32), word.copy(0, 0, 64, 32));
    for (int x = 232; x < 252; ++x) {
        for (int y = 0; y < 32; ++y) ASSERT_EQ(strip.pixel(x, y) | 0xff000000u, CAboutArt::kRed);
    }
    int maxRight = -1;
    // The extra pass beyond kLastStep also checks the picture just after the counter has wrapped
    // to 0.
    for (int tick = 0; tick <= CAboutDlg::kLastStep + 1; ++tick) {
        SCOPED_TRACE(tick);
        const QImage shown = Rgb(dialog.ShownPicture());
        ASSERT_EQ(shown.size(), QSize(32, 32));
        if (dialog.CurrentFrame() >= 0) {
            ASSERT_EQ(shown, Rgb(dialog.FramePicture(dialog.CurrentFrame())));
        } else {
            ASSERT_EQ(shown, strip.copy(dialog.CurrentSlideX(), 0, 32, 32));
            maxRight = std::max(maxRight, dialog.CurrentSlideX() + 31);
        }
        dialog.Tick();
    }
    // The furthest window starts at column 168 and ends at 168 + 31 = 199, well short of the red
    // columns that begin at 232.
    EXPECT_EQ(maxRight, 199);
    // The slide's last window shows what its first and frame 7 show, so it turns without a jump.
    EXPECT_EQ(strip.copy(168, 0, 32, 32), Rgb(dialog.FramePicture(7)));
}

TEST(AboutDlg, ReopeningStartsAgainFromTheFirstFrame) {
    CAboutDlg dialog;
    dialog.show();
    for (int i = 0; i < 40; ++i) dialog.Tick();
    // Step 40 lies in the slide: (40 - 18) * 2 = 44. Closing from there shows that reopening
    // resets the counter and the picture, not just one of them.
    ASSERT_EQ(dialog.CurrentSlideX(), 44);
    QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    ASSERT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.show();
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_EQ(dialog.CurrentFrame(), 0);
    EXPECT_EQ(Rgb(dialog.ShownPicture()), Rgb(dialog.FramePicture(0)));
    EXPECT_TRUE(dialog.IsAnimating());
    dialog.Tick();
    EXPECT_EQ(dialog.Step(), 1);
}

// Each way of closing the box stops its timer; the timer really drives the steps while it is open.
TEST(AboutDlg, TheTimerRunsWhileOpenAndStopsWhenClosed) {
    enum class Close { OkButton, EnterKey, EscapeKey, CloseBox };
    for (Close how : {Close::OkButton, Close::EnterKey, Close::EscapeKey, Close::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(how));
        // A fresh dialog for each way of closing means that each case starts with a timer that has
        // not run yet.
        CAboutDlg dialog;
        EXPECT_FALSE(dialog.IsAnimating()) << "not before it opens";
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(dialog.IsAnimating());
        // This wait runs the event loop, so the steps come from the timer itself. The long limit
        // only allows for a slow machine; the wait ends as soon as two steps have passed.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Step() >= 2, 5000);
        switch (how) {
            case Close::OkButton:
                QTest::mouseClick(Ok(dialog), Qt::LeftButton);
                break;
            case Close::EnterKey:
                QTest::keyClick(&dialog, Qt::Key_Return);
                break;
            case Close::EscapeKey:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            case Close::CloseBox:
                dialog.close();
                break;
        }
        ASSERT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.IsAnimating());
        const int step = dialog.Step();
        // qWait() processes events for three timer intervals, so a timer still running would have
        // its chance to change the step.
        QTest::qWait(3 * CAboutDlg::kTimerInterval);
        EXPECT_EQ(dialog.Step(), step) << "no step after closing";
    }
}

TEST(AboutDlg, ShowRunsTheBoxModallyOverItsParent) {
    QWidget parent;
    parent.show();
    QPointer<CAboutDlg> seen;
    bool modal = false;
    bool animating = false;
    QWidget* owner = nullptr;
    // Show() does not return until the box is closed, so the checks and the click are queued
    // beforehand and run inside its event loop. The results go into locals because the dialog no
    // longer exists once Show() returns.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (seen) {
            modal = seen->isModal();
            animating = seen->IsAnimating();
            owner = seen->parentWidget();
            QTest::mouseClick(Ok(*seen), Qt::LeftButton);
        } else if (QWidget* other = QApplication::activeModalWidget()) {
            // If some other modal window is in front, it is closed so that the test has less
            // chance of hanging.
            other->close();
        }
    });
    CAboutDlg::Show(&parent);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(animating);
    EXPECT_EQ(owner, &parent);
    // QPointer becomes null when its object is destroyed, which makes it possible to test for
    // deletion without touching a dangling pointer.
    EXPECT_TRUE(seen.isNull()) << "destroyed when closed";
}

// The ground of every picture is the dialog's face colour under any palette, and the letters keep
// their colours; on screen the picture's ground cannot be told from the dialog around it.
TEST(AboutDlg, GroundIsTheFaceColourUnderEveryPalette) {
    const std::pair<const char*, QPalette> palettes[] = {
        {"style", QApplication::style()->standardPalette()},
        {"dark", DarkPalette()},
        {"wheat", WheatPalette()},
    };
    // Holds the letter pixel count of the first palette, with -1 meaning not yet set. Later
    // palettes must give the same count, which would change if a ground pixel turned into a letter
    // colour or the reverse.
    int letterPixels = -1;
    for (const auto& [name, palette] : palettes) {
        SCOPED_TRACE(name);
        PaletteScope scope(palette);
        CAboutDlg dialog;
        dialog.show();
        const QRgb face = dialog.palette().color(QPalette::Window).rgb();
        ASSERT_EQ(face, palette.color(QPalette::Window).rgb());

        std::vector<QImage> pictures;
        for (int i = 0; i < CAboutArt::kFrameCount; ++i) pictures.push_back(dialog.FramePicture(i));
        // The red tail from column 232 on is cut off, because its pixels have a letter colour and
        // would be counted as letters.
        pictures.push_back(dialog.StripPicture().copy(0, 0, 232, 32));
        int letters = 0;
        for (const QImage& picture : pictures) {
            const QImage image = Rgb(picture);
            EXPECT_EQ(image.pixel(0, 0) | 0xff000000u, face);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y) | 0xff000000u;
                    ASSERT_TRUE(c == face || IsLetterColour(c)) << x << "," << y;
                    if (c != face) ++letters;
                }
            }
        }
        if (letterPixels < 0) letterPixels = letters;
        EXPECT_EQ(letters, letterPixels) << "the letters are the same under every palette";

        // As drawn on screen, at a frame and in the slide.
        QLabel* picture = Find(dialog, "picture");
        // Step 0 shows frame 0, and step 30 shows the strip window at (30 - 18) * 2 = 24, so both
        // kinds of picture are grabbed. The counter only goes up, so the smaller value has to come
        // first.
        for (int ticks : {0, 30}) {
            while (dialog.Step() < ticks) dialog.Tick();
            const QImage shot = Rgb(dialog.grab().toImage());
            const QPoint at = picture->geometry().topLeft();
            EXPECT_EQ(shot.pixel(at) | 0xff000000u, face);
            // Two pixels up and left of the picture's corner is already outside the label, where
            // the dialog paints its own background.
            EXPECT_EQ(shot.pixel(at - QPoint(2, 2)) | 0xff000000u, face) << "the dialog around it";
        }
    }
}

// The palette is changed in the middle of the slide, at offset 24. setPalette() delivers its
// change event before it returns, so the results can be checked at once without running the event
// loop.
TEST(AboutDlg, APaletteChangeWhileOpenRepaintsTheGroundAndKeepsTheStep) {
    CAboutDlg dialog;
    dialog.show();
    for (int i = 0; i < 30; ++i) dialog.Tick();
    const int slideX = dialog.CurrentSlideX();
    ASSERT_GE(slideX, 0);
    const QPalette dark = DarkPalette();
    dialog.setPalette(dark);
    const QRgb face = dark.color(QPalette::Window).rgb();
    EXPECT_EQ(dialog.Step(), 30);
    EXPECT_EQ(dialog.CurrentSlideX(), slideX);
    const QImage shown = Rgb(dialog.ShownPicture());
    EXPECT_EQ(shown.pixel(0, 0) | 0xff000000u, face);
    EXPECT_EQ(shown, Rgb(dialog.StripPicture().copy(slideX, 0, 32, 32)));
    // Frame 3 is not on display at this step, yet it must have the new ground too, or the old
    // colour would appear when the animation reached it.
    EXPECT_EQ(Rgb(dialog.FramePicture(3)).pixel(0, 0) | 0xff000000u, face);
}
