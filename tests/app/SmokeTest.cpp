// The real program on a real X server: run by its own test entry under xvfb-run; skipped when
// the tests run offscreen.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/AppFixture.h"
#include "support/RealProgram.h"

namespace {

// Runs a short command and returns its standard output, trimmed.
QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Dark pixels (text) in the middle third of the image: below the menu and the header, above the
// status bar, where only rows draw text.
int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++dark;
    return dark;
}

}  // namespace

TEST(SmokeTest, RealProgramCountsShowsAndClosesOnAKey) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a real X server (run under xvfb-run)";
    TempFolder tree;
    for (int i = 0; i < 8; ++i) tree.File("f" + std::to_string(i) + ".e" + std::to_string(i), 100);
    TempFolder files;
    const std::string ini = files / "Quenlark.ini";
    std::ofstream(ini) << "[Frame Section]\nSizeW=320\nSizeH=300\n";

    QProcess program;
    StartProgram(program, ini, QStringLiteral("xcb"), {QString::fromStdString(tree.Path())});
    ASSERT_TRUE(program.waitForStarted());

    QString window;
    ASSERT_TRUE(WaitUntil(
        [&] {
            window = RunTool(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--name"),
                              QStringLiteral("^クエンラーク$")})
                         .section(QLatin1Char('\n'), 0, 0);
            return !window.isEmpty();
        },
        15000));
    // The rows: text drawn below the menu and the header once the count has shown.
    QImage shot;
    const bool rows = WaitUntil(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
            return !shot.isNull() && DarkPixels(shot) > 200;
        },
        15000);
    EXPECT_TRUE(rows) << "no rows drawn; dark pixels: " << DarkPixels(shot);

    // Alt+F opens the File menu, X is its exit item; both go through the X server.
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
             QStringLiteral("alt+f"), QStringLiteral("x")});
    ASSERT_TRUE(program.waitForFinished(15000)) << "the window did not close";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const std::string written = TempFolder::Read(ini);
    EXPECT_NE(written.find("SizeW=320"), std::string::npos) << written;
    EXPECT_NE(written.find("[Quenlark Section]"), std::string::npos) << written;
    EXPECT_NE(written.find("Saikin00=" + tree.Path()), std::string::npos) << written;
}

TEST(SmokeTest, TerminationSignalTakesTheOrderlyPath) {
    TempFolder tree;
    tree.File("a.txt", 1);
    TempFolder files;
    const std::string ini = files / "Quenlark.ini";
    std::ofstream(ini) << "[Frame Section]\nSizeW=333\n[Other Section]\nKept=1\n";
    QProcess program;
    StartProgram(program, ini, QStringLiteral("offscreen"), {QString::fromStdString(tree.Path())});
    ASSERT_TRUE(program.waitForStarted());
    QTest::qWait(3000);
    program.terminate();  // SIGTERM, as a session ending sends it
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const std::string written = TempFolder::Read(ini);
    EXPECT_NE(written.find("SizeW=333"), std::string::npos) << written;
    EXPECT_NE(written.find("Kept=1"), std::string::npos) << written;
    EXPECT_NE(written.find("Saikin00=" + tree.Path()), std::string::npos) << written;
}

TEST(SmokeTest, QtsOwnOptionsAreQtsAndTheRestAreCounted) {
    TempFolder tree;
    tree.File("a.txt", 1);
    TempFolder files;
    const std::string ini = files / "Quenlark.ini";
    QProcess program;
    // -style is Qt's: it is taken out, so one argument is left and it is remembered.
    StartProgram(
        program, ini, QStringLiteral("offscreen"),
        {QStringLiteral("-style"), QStringLiteral("Fusion"), QString::fromStdString(tree.Path())});
    ASSERT_TRUE(program.waitForStarted());
    QTest::qWait(3000);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    const std::string written = TempFolder::Read(ini);
    EXPECT_NE(written.find("Saikin00=" + tree.Path()), std::string::npos) << written;
    EXPECT_EQ(written.find("Fusion"), std::string::npos) << written;
}
