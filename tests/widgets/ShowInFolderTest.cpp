// The details window's "Open Containing Folder": the file manager shows the files, selected,
// when it answers org.freedesktop.FileManager1 on the session bus; otherwise the first file's
// folder is opened as any folder is.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef QUENLARK_DBUS
#include <QDBusConnection>
#endif

#include "support/CaseName.h"
#include "support/QStringPrint.h"
#include "widgets/DesktopChoosers.h"

// Takes the URLs QDesktopServices would hand the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    std::vector<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

// A file manager's ShowItems, answered on a thread of its own: the window waits for the reply.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
  public:
    QStringList shown;
    QString startupId;
  public slots:
    void ShowItems(const QStringList& uris, const QString& id) {
        shown = uris;
        startupId = id;
    }
};

namespace {

class ShowInFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    UrlCatcher catcher;
};

struct FolderCase {
    const char* what;
    std::vector<std::string> paths;
    const char* folder;  // the local file of the URL opened
};

class FolderOfTheFirst : public ShowInFolder, public testing::WithParamInterface<FolderCase> {};

#ifdef QUENLARK_DBUS
// A session bus of its own, which nothing answers on but what the test puts there; the
// program's session bus connection is made at its first use, here.
class PrivateBus {
  public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine().trimmed());
        if (!address_.isEmpty())
            ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8().constData(), 1);
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    const QString& Address() const { return address_; }

  private:
    QProcess daemon_;
    QString address_;
};

PrivateBus& Bus() {
    static PrivateBus bus;
    return bus;
}
#endif

// Without a file manager on the bus (or without a bus), the folder opens.
TEST_P(FolderOfTheFirst, OpensWhenNoFileManagerAnswers) {
#ifdef QUENLARK_DBUS
    ASSERT_FALSE(Bus().Address().isEmpty()) << "dbus-daemon did not start";
#endif
    EXPECT_TRUE(DesktopChoosers::Instance().ShowInFolder(GetParam().paths));
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QString::fromUtf8(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderOfTheFirst,
                         testing::Values(FolderCase{"a file", {"/d/sub/a.txt"}, "/d/sub"},
                                         FolderCase{
                                             "several files", {"/d/x/a.txt", "/d/y/b.txt"}, "/d/x"},
                                         FolderCase{"a file in the root folder", {"/a.txt"}, "/"},
                                         FolderCase{"a folder", {"/d/sub"}, "/d"}),
                         testsupport::NameFromWhat());

TEST_F(ShowInFolder, NothingSelectedDoesNothing) {
    EXPECT_FALSE(DesktopChoosers::Instance().ShowInFolder({}));
    EXPECT_TRUE(catcher.opened.empty());
}

#ifdef QUENLARK_DBUS
TEST_F(ShowInFolder, TheFileManagerOnTheBusShowsEveryFileSelected) {
    ASSERT_FALSE(Bus().Address().isEmpty()) << "dbus-daemon did not start";
    QThread thread;
    FakeFileManager manager;
    manager.moveToThread(&thread);
    thread.start();
    {
        QDBusConnection fm =
            QDBusConnection::connectToBus(Bus().Address(), QStringLiteral("file manager"));
        ASSERT_TRUE(fm.isConnected());
        ASSERT_TRUE(fm.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                      QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(fm.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        EXPECT_TRUE(
            DesktopChoosers::Instance().ShowInFolder({"/d/写真 1.jpg", "/d/sub/bad\xff name"}));
        fm.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        fm.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("file manager"));
    thread.quit();
    thread.wait();
    EXPECT_TRUE(catcher.opened.empty()) << "the folder is not opened besides";
    // Each file as the URL it opens by, its bytes percent-encoded.
    EXPECT_EQ(manager.shown, (QStringList{QStringLiteral("file:///d/%E5%86%99%E7%9C%9F%201.jpg"),
                                          QStringLiteral("file:///d/sub/bad%FF%20name")}));
}
#endif

}  // namespace

#include "ShowInFolderTest.moc"
