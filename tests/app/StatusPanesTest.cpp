#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSizeGrip>
#include <QStatusBar>
#include <cstdlib>
#include <ostream>

#include "support/AppFixture.h"
#include "support/CaseName.h"

namespace {

// Totals to show and the texts the panes then read.
struct PaneCase {
    const char* what;
    int width;  // the window's width, pixels
    std::int32_t kinds;
    std::int32_t count;
    std::int64_t size;
    const char* texts[4];
};

void PrintTo(const PaneCase& c, std::ostream* os) {
    *os << c.what;
}

// clang-format off
const PaneCase kPaneCases[] = {
    {"FirstStartEmpty",      234, 0,   0,      0,       {"0種類", "0ファイル", "0B", "消去"}},
    {"FirstStartSmallCount", 234, 12,  1203,   1280000, {"12種類", "1,203ファイル", "1.22MB", "消去"}},
    {"FirstStartLargeCount", 234, 40,  120000, 0,       {"40種類", "120,000ファイル", "0B", "消去"}},
    {"NarrowestWindow",      204, 999, 999999, 9999LL << 20,
     {"999種類", "999,999ファイル", "9.76GB", "消去"}},
    {"WideWindow",           600, 12,  1203,   1280000, {"12種類", "1,203ファイル", "1.22MB", "消去"}},
    {"TextsWiderThanTheirPanes", 600, 12345, 2147483647, 1LL << 50,
     {"12345種類", "2,147,483,647ファイル", "1,048,576GB", "消去"}},
};
// clang-format on

// The frame as painted; also written as name.png into $QUENLARK_SHOT_DIR when that is set, for a
// person to look at.
QImage Shot(QWidget& w, const std::string& name) {
    const QImage image = w.grab().toImage();
    if (const char* dir = std::getenv("QUENLARK_SHOT_DIR")) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        image.save(QDir(QString::fromLocal8Bit(dir))
                       .filePath(QString::fromStdString(name) + QStringLiteral(".png")));
    }
    return image;
}

// How many pixels of a and b differ (images of one size); every pixel when the sizes differ.
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row)) ++n;
    return n;
}

}  // namespace

class StatusPanesTest : public AppFixture, public ::testing::WithParamInterface<PaneCase> {
  protected:
    // Starts at the case's width with its totals shown.
    void StartShowing(const PaneCase& c) {
        WriteIni("[Frame Section]\nSizeW=" + std::to_string(c.width) + "\n");
        Start();
        Doc().totals.kinds = c.kinds;
        Doc().totals.count = c.count;
        Doc().totals.size = c.size;
        Idle();
    }
    // Pane i's rectangle in the window's coordinates.
    QRect InFrame(int i) const {
        QLabel* pane = Frame().Pane(i);
        return QRect(pane->mapTo(&Frame(), QPoint(0, 0)), pane->size());
    }
};

TEST_P(StatusPanesTest, EachPaneKeepsItsWidthFromTheLeftAndTheRestIsCutOff) {
    const PaneCase& c = GetParam();
    StartShowing(c);
    ASSERT_EQ(Frame().width(), c.width);
    const QRect bar(Frame().statusBar()->mapTo(&Frame(), QPoint(0, 0)),
                    Frame().statusBar()->size());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Frame().Pane(i)->text().toStdString(), c.texts[i]) << i;
        EXPECT_EQ(Frame().Pane(i)->width(), Frame().Pane(i)->minimumWidth())
            << "pane " << i << " is not squeezed";
    }
    EXPECT_LE(InFrame(0).left(), bar.left() + 4) << "the first pane starts at the left";
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(InFrame(i).left(), InFrame(i - 1).right()) << "pane " << i << " overlaps";

    // What is painted in a pane's place is the pane and nothing else, as far as the bar gives
    // its items room (up to the size grip, less the bar's own spacing of a few pixels); the pane
    // there is cut off at that edge, not dropped.
    QSizeGrip* grip = Frame().statusBar()->findChild<QSizeGrip*>();
    const int margin = 8;
    const int room =
        grip && grip->isVisible() ? grip->mapTo(&Frame(), QPoint(0, 0)).x() - 1 : bar.right();
    const QImage shot = Shot(Frame(), std::string("panes-") + c.what);
    const qreal dpr = shot.devicePixelRatio();
    for (int i = 0; i < 4; ++i) {
        QLabel* pane = Frame().Pane(i);
        const QRect shown = pane->visibleRegion().boundingRect();
        const QRect whole = InFrame(i);
        if (whole.right() <= room - margin) {
            EXPECT_EQ(shown, pane->rect()) << "pane " << i << " fits and is shown whole";
        } else if (whole.left() < room - margin) {
            EXPECT_EQ(shown.left(), 0) << "pane " << i << " is cut on its right";
            EXPECT_GE(whole.left() + shown.right(), room - margin)
                << "pane " << i << " is cut where the room ends, not before";
        }
        if (shown.isEmpty()) continue;
        const QImage own = pane->grab().toImage();
        const QRect inPane(shown.topLeft() * dpr, shown.size() * dpr);
        const QRect inShot((whole.topLeft() + shown.topLeft()) * dpr, shown.size() * dpr);
        EXPECT_EQ(DifferentPixels(shot.copy(inShot), own.copy(inPane)), 0)
            << "pane " << i << " (" << c.texts[i] << ") is drawn over";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, StatusPanesTest, ::testing::ValuesIn(kPaneCases),
                         testsupport::NameFromWhat());

class StatusMessageTest : public AppFixture {};

TEST_F(StatusMessageTest, AMessageTakesThePanesPlaceAndGivesItBack) {
    Start();
    QStatusBar* bar = Frame().statusBar();
    bar->showMessage(QStringLiteral("集計中… 1,000 件"));
    Idle();
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("集計中… 1,000 件"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Frame().Pane(i)->isVisible()) << i;
    // The message is painted where the panes were.
    const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width() / 2; ++x)
            if (qGray(shot.pixel(x, y)) < 110) ++ink;
    EXPECT_GT(ink, 50) << "no message text drawn";
    bar->clearMessage();
    Idle();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Frame().Pane(i)->isVisible()) << i;
}

class StatusPanesMirrorTest : public AppFixture {};

TEST_F(StatusPanesMirrorTest, ARightToLeftWindowRunsThePanesFromTheRight) {
    Start();
    Frame().setLayoutDirection(Qt::RightToLeft);
    Idle();
    auto inFrame = [&](int i) {
        QLabel* pane = Frame().Pane(i);
        return QRect(pane->mapTo(&Frame(), QPoint(0, 0)), pane->size());
    };
    QStatusBar* bar = Frame().statusBar();
    const int barRight = bar->mapTo(&Frame(), QPoint(bar->width() - 1, 0)).x();
    EXPECT_GE(inFrame(0).right(), barRight - 4) << "the first pane starts at the right";
    EXPECT_EQ(Frame().Pane(0)->visibleRegion().boundingRect(), Frame().Pane(0)->rect());
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(inFrame(i).right(), inFrame(i - 1).left()) << "pane " << i << " overlaps";
}
