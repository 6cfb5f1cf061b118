// Under a dark desktop theme the lists, the toolbar and the About box stay readable: the lists'
// tint follows the palette, and the text keeps WCAG's 4.5:1 contrast on it and on the selection.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "Commands.h"
#include "details/ExtMaiDlg.h"
#include "dialogs/AboutDlg.h"
#include "support/AppFixture.h"

namespace {

// WCAG's relative luminance of an sRGB colour.
double Luminance(QColor c) {
    // Undoes the sRGB curve, linear near black and a power above it. For 0x2d, s is 0.176 and the
    // result about 0.026.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(QColor a, QColor b) {
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The colour most pixels of rect in image have: the background a text is drawn on.
QColor Background(const QImage& image, const QRect& rect) {
    // The rect must lie inside the image and hold at least one pixel, as an empty map has no entry
    // to take. On a tie the lowest colour value wins, because max_element keeps the first.
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
    return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                               return a.second < b.second;
                           })->first);
}

// The pixel of rect farthest in contrast from background: the stems of the text drawn there.
QColor Ink(const QImage& image, const QRect& rect, QColor background) {
    // Smoothed edges of letters are blends of text and background, so the farthest pixel comes
    // nearest to the true text colour. Where nothing is drawn the background itself is returned, a
    // contrast of 1, and a check for 4.5 fails.
    QColor ink = background;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (Contrast(c, background) > Contrast(ink, background)) ink = c;
        }
    return ink;
}

// A dark theme as desktops ship it (GTK's Adwaita dark): light text on near-black faces, a deep
// blue selection.
QPalette DarkTheme() {
    QPalette p;
    const QColor face(0x35, 0x35, 0x35), base(0x2d, 0x2d, 0x2d), text(0xee, 0xee, 0xec);
    // Both groups get the same colours, so a window that is not the active one when grabbed looks
    // the same. The text on the base has a contrast of about 11.9 and white on the selection about
    // 7.6, so the theme itself leaves room above 4.5.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, face);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(group, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        p.setColor(group, QPalette::Mid, QColor(0x25, 0x25, 0x25));
        p.setColor(group, QPalette::Dark, QColor(0x20, 0x20, 0x20));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::ToolTipBase, face);
        p.setColor(group, QPalette::ToolTipText, text);
    }
    return p;
}

// Writes a picture only when QUENLARK_SHOTS names a folder, which is made if needed. The result of
// saving is not checked, so no test depends on it.
void SaveShot(const QImage& image, const char* name) {
    const char* dir = std::getenv("QUENLARK_SHOTS");
    if (!dir || !*dir) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

}  // namespace

class DarkPalette : public AppFixture {
  protected:
    // The palette belongs to the whole application and is set before a test calls Start, so the
    // window is built under it. The file d/e adds a folder and a name without an extension, which
    // gives rows beyond the plain extensions.
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(DarkTheme());
        tree_.File("MMMMMMMM.WWWWWWWW", 4000);
        tree_.File("b.MMMMMMMM", 100);
        tree_.File("c.WWWWWWW", 100);
        tree_.File("d/e", 10);
        WriteIni(
            "[Frame Section]\nToolBarShowF=1\nSizeW=320\nSizeH=240\n"
            "[Quenlark Section]\nCtlColWidth00=110\n");
    }
    // The base closes the window first, and only then does the palette go back, so later tests do
    // not inherit the dark one.
    void TearDown() override {
        AppFixture::TearDown();
        QApplication::setPalette(saved_);
    }

    // The contrast of the text in each cell of row against that cell's background.
    void ExpectReadableRow(QTableView& list, int row, const char* what) {
        // The viewport is grabbed, not the whole list, because visualRect gives viewport
        // coordinates.
        const QImage image = list.viewport()->grab().toImage();
        for (int c = 0; c < list.model()->columnCount(); ++c) {
            const QModelIndex index = list.model()->index(row, c);
            // An empty cell has no ink to measure and would count as unreadable.
            if (index.data().toString().isEmpty()) continue;
            // Taking a pixel off each side keeps grid lines from being read as ink, and the
            // intersection drops whatever is scrolled out of sight.
            const QRect cell = list.visualRect(index).adjusted(1, 1, -1, -1) & image.rect();
            if (cell.isEmpty()) continue;
            const QColor background = Background(image, cell);
            const QColor ink = Ink(image, cell, background);
            EXPECT_GE(Contrast(ink, background), 4.5)
                << what << " row " << row << " column " << c << ": " << ink.name().toStdString()
                << " on " << background.name().toStdString();
        }
    }

    QPalette saved_;
};

TEST_F(DarkPalette, TheTintFollowsThePaletteAndTheListsTextStaysReadable) {
    Start({tree_.Path()});
    const QColor tint =
        View().model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    // The theme's base has a luminance of about 0.026, while a tint made for a light list would
    // lie far above 0.1.
    EXPECT_LT(Luminance(tint), 0.1)
        << "a dark theme keeps a dark list: " << tint.name().toStdString();
    // One selected row among unselected ones puts both backgrounds through the loop below.
    View().selectRow(1);
    Idle();
    for (int row = 0; row < View().model()->rowCount(); ++row)
        ExpectReadableRow(View(), row, "results");

    View().selectAll();
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    Idle();
    QTableView* details = View().Details()->List();
    details->selectRow(0);
    Idle();
    for (int row = 0; row < details->model()->rowCount(); ++row)
        ExpectReadableRow(*details, row, "details");
    View().Details()->close();
    View().selectRow(1);
    Idle();
    SaveShot(Frame().grab().toImage(), "window-dark.png");
}

TEST_F(DarkPalette, TheToolbarPicturesStandOutFromTheBar) {
    Start();
    for (QAction* a : Frame().ToolBar()->actions()) {
        if (a->isSeparator()) continue;
        QWidget* button = Frame().ToolBar()->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        const QImage image = button->grab().toImage();
        const QColor face = Background(image, image.rect());
        // The picture's outline: enough of its pixels stand out from the bar as a line does.
        int strong = 0;
        // WCAG asks 3:1 of graphics, less than the 4.5:1 it asks of normal text.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Contrast(QColor::fromRgb(image.pixel(x, y)), face) >= 3.0) ++strong;
        EXPECT_GE(strong, 20) << a->toolTip().toStdString() << " on " << face.name().toStdString();
    }
}

TEST_F(DarkPalette, TheAboutBoxTextsAndPictureAreReadable) {
    Start();
    // Opened with show() rather than run as a modal dialog, so the test goes on; it still has to
    // wait for the window to be exposed before grabbing it.
    CAboutDlg about(&Frame());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QImage image = about.grab().toImage();
    for (const char* name : {"version", "description"}) {
        auto* label = about.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        // geometry() is relative to the label's parent, so it fits the grabbed image as long as
        // the labels sit directly in the dialog.
        const QRect rect = label->geometry() & image.rect();
        const QColor background = Background(image, rect);
        EXPECT_GE(Contrast(Ink(image, rect, background), background), 4.5) << name;
    }
    auto* picture = about.findChild<QLabel*>(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    const QImage shown = about.ShownPicture();
    const QColor ground = Background(shown, shown.rect());
    int strong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (Contrast(QColor::fromRgb(shown.pixel(x, y)), ground) >= 3.0) ++strong;
    EXPECT_GE(strong, 50) << "the picture's letters stand out from its ground";
}
