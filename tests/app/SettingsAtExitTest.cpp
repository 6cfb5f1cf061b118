#include <fcntl.h>
#ifndef _WIN32
#include <sys/mount.h>
#endif
#include <unistd.h>

#include <QMessageBox>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "support/AppFixture.h"
#include "support/RealProgram.h"
#include "support/ShotPath.h"

namespace {

constexpr const char* kOldIni = "[Frame Section]\r\nSizeW=300\r\n[Other]\r\nKept=1\r\n";

class SettingsAtExitTest : public AppFixture {};

// Settings that reach the file give no word at the close.
TEST_F(SettingsAtExitTest, ASaveThatSucceedsAtTheCloseIsNotTold) {
    WriteIni(kOldIni);
    Start();
    Frame().resize(420, 300);
    ModalAnswer told;
    told.Arm();
    Close();
    QTest::qWait(200);
    EXPECT_FALSE(told.seen);
    EXPECT_NE(IniText().find("SizeW=420"), std::string::npos) << IniText();
}

// The full disk is a tmpfs mounted for the test, which Windows has no form of; the signal path
// is POSIX's.
#ifndef _WIN32
// A small file system mounted over a folder for one test (as root), then filled to its last
// byte: the full disk a save at exit meets.
class FullDisk {
  public:
    explicit FullDisk(std::string at) : at_(std::move(at)) {
        if (::geteuid() != 0) {
            why_ = "only root can mount a file system";
            return;
        }
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
        if (!mounted_) why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~FullDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

    // Takes every byte left.
    void Fill() const {
        const int fd = ::open((at_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        static const char block[4096] = {};
        while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
        }
        while (fd >= 0 && ::write(fd, block, 1) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }

  private:
    std::string at_;
    bool mounted_ = false;
    std::string why_;
};

// The disk fills while the window is open: the settings written meanwhile and at the close do
// not reach the file, and the user learns it once, with the file and the reason, as it closes.
TEST_F(SettingsAtExitTest, ASaveThatFailsAtTheCloseIsToldOnceWithTheFileAndTheReason) {
    FullDisk disk(files_.Path());
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    WriteIni(kOldIni);
    Start();
    disk.Fill();
    Frame().resize(420, 300);
    int boxes = 0;
    QString text;
    ModalAnswer told;
    told.Arm([&](QWidget* w) {
        ++boxes;
        if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->text();
        if (const QString shot = ShotPath("settings-not-saved.png"); !shot.isEmpty())
            w->grab().save(shot);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    Close();
    QTest::qWait(200);
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(text.indexOf(QString::fromStdString(IniPath())), -1) << text.toStdString();
    EXPECT_NE(text.indexOf(QStringLiteral("ディスクがいっぱいです。")), -1) << text.toStdString();
    EXPECT_EQ(IniText(), kOldIni) << "the old file stays whole";
}

// On the signal path (the session ending) nobody may be there to answer a box: the failure
// is one line on standard error.
TEST(SettingsAtSignalTest, ASaveThatFailsAtTheEndIsOneLineOnStandardError) {
    TempFolder tree;
    tree.File("a.txt", 1);
    TempFolder files;
    FullDisk disk(files.Path());
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string ini = files / "Quenlark.ini";
    std::ofstream(ini, std::ios::binary) << kOldIni;
    // Full before the start: the check then sees a writable file, and every write fails.
    disk.Fill();
    QProcess program;
    StartProgram(program, ini, QStringLiteral("offscreen"), {QString::fromStdString(tree.Path())});
    ASSERT_TRUE(program.waitForStarted());
    QTest::qWait(3000);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    const QStringList lines =
        QString::fromLocal8Bit(program.readAllStandardError()).split(QLatin1Char('\n'));
    const QStringList told = lines.filter(QString::fromStdString(ini));
    ASSERT_EQ(told.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(told.front().indexOf(QString::fromLatin1(std::strerror(ENOSPC))), -1)
        << told.front().toStdString();
    EXPECT_EQ(TempFolder::Read(ini), kOldIni);
}

#endif

}  // namespace
