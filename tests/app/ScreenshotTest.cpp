#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QToolBar>
#include <cstdlib>

#include "support/AppFixture.h"

namespace {

// Where the pictures go when QUENLARK_SHOTS names a folder (the README's are made this way).
QString ShotPath(const char* name) {
    const char* dir = std::getenv("QUENLARK_SHOTS");
    if (!dir || !*dir) return {};
    QDir().mkpath(QString::fromLocal8Bit(dir));
    return QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name));
}

// Whether the image holds more than one colour: a window that drew nothing is one flat fill.
bool HasContent(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

class ScreenshotTest : public AppFixture {};

TEST_F(ScreenshotTest, WindowAfterACount) {
    tree_.File("docs/guide.txt", 12000);
    tree_.File("docs/notes.txt", 3000);
    tree_.File("src/main.cpp", 42000);
    tree_.File("src/view.cpp", 18000);
    tree_.File("src/view.h", 2500);
    tree_.File("img/logo.png", 250000);
    tree_.File("Makefile", 900);
    WriteIni("[Frame Section]\nToolBarShowF=1\nSizeW=300\nSizeH=260\n");
    Start({tree_.Root()});
    View().selectRow(2);
    Idle();
    const QImage shot = Frame().grab().toImage();
    EXPECT_EQ(shot.size(), Frame().size() * Frame().devicePixelRatio());
    EXPECT_TRUE(HasContent(shot));
    if (const QString path = ShotPath("window.png"); !path.isEmpty()) {
        EXPECT_TRUE(shot.save(path));
    }
}
