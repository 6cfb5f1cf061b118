// The window in a Wayland session, where a program can neither learn nor choose its window's
// position: run by its own test entry inside a headless weston; skipped elsewhere.
#include <QGuiApplication>
#include <QProcess>
#include <cstdlib>
#include <fstream>

#include "support/AppFixture.h"
#include "support/RealProgram.h"

namespace {

bool InWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           std::getenv("WAYLAND_DISPLAY");
}

// Whether text has line as one of its lines (LF or CR LF ended).
bool HasLine(const std::string& text, const std::string& line) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l == line) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

class WaylandSession : public AppFixture {};

TEST_F(WaylandSession, TheStoredPositionIsWrittenBackAsReadAndTheSizeIsTheWindows) {
    if (!InWayland()) GTEST_SKIP() << "needs a Wayland compositor (run inside weston)";
    tree_.File("a.txt", 10);
    WriteIni("[Frame Section]\nIchiX=100\nIchiY=80\nSizeW=300\nSizeH=250\n");
    Start({tree_.Path()});
    EXPECT_EQ(View().RowCount(), 2) << "the folder and the file";
    Frame().resize(340, 270);
    ASSERT_TRUE(WaitUntil([this] { return Frame().width() == 340; }));
    Close();
    const std::string ini = IniText();
    EXPECT_TRUE(HasLine(ini, "IchiX=100")) << ini;
    EXPECT_TRUE(HasLine(ini, "IchiY=80")) << ini;
    EXPECT_TRUE(HasLine(ini, "SizeW=340")) << ini;
    EXPECT_TRUE(HasLine(ini, "SizeH=270")) << ini;
}

TEST(WaylandProgram, TheRealProgramRunsInTheSessionAndEndsInOrder) {
    if (!InWayland()) GTEST_SKIP() << "needs a Wayland compositor (run inside weston)";
    TempFolder tree;
    tree.File("a.txt", 1);
    TempFolder files;
    const std::string ini = files / "Quenlark.ini";
    std::ofstream(ini) << "[Frame Section]\nIchiX=100\nIchiY=80\n";
    QProcess program;
    StartProgram(program, ini, QStringLiteral("wayland"), {QString::fromStdString(tree.Path())},
                 {{"LANG", "en_US.UTF-8"}});
    ASSERT_TRUE(program.waitForStarted());
    // The window is up once the count has been remembered as a recent folder in memory; the
    // program must still be running then, not stopped for want of its platform plugin.
    QTest::qWait(3000);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const std::string written = TempFolder::Read(ini);
    EXPECT_TRUE(HasLine(written, "IchiX=100")) << written;
    EXPECT_TRUE(HasLine(written, "IchiY=80")) << written;
    EXPECT_NE(written.find("Saikin00=" + tree.Path()), std::string::npos) << written;
}
