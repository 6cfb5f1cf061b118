// Folders a count could not read are told in the status bar without a box, their list one
// click away; the count itself counts them as empty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "app/MainFrame.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/GuiWait.h"
#include "support/MemoryWindow.h"
#include "support/ShotPath.h"
#include "view/QuenlarkView.h"
#include "view/UnreadNotice.h"

namespace {

UnreadNotice* Notice(CMainFrame& frame) {
    return frame.statusBar()->findChild<UnreadNotice*>(QStringLiteral("unreadNotice"));
}

TEST(UnreadFoldersTest, AreToldInTheStatusBarAndListedOneClickAway) {
    MemoryDirSource source(PathRules::Posix());
    source.AddFile("/t/open/a.txt", 10);
    source.AddFile("/t/locked/b.txt", 5000);
    source.AddFile("/t/other/secret/c.txt", 7);
    source.SetUnreadable("/t/locked");
    source.SetUnreadable("/t/other/secret");
    MemoryWindow window(source, 2);
    CMainFrame& frame = window.frame;
    UnreadNotice* notice = Notice(frame);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible()) << "nothing to tell before a count";

    frame.View().OnStartupCount({"/t"});
    // No box: the count ends with no window but the main one.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("2 個のフォルダを読めませんでした (空として集計)"));
    EXPECT_EQ(window.doc.totals.size, 10u) << "counted as empty";

    QTest::mouseClick(notice, Qt::LeftButton);
    QDialog* list = notice->List();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return list->isVisible(); }));
    EXPECT_FALSE(list->isModal());
    auto* paths = list->findChild<QPlainTextEdit*>(QStringLiteral("unreadPaths"));
    ASSERT_NE(paths, nullptr);
    const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_EQ(paths->toPlainText(), QStringLiteral("/t/locked  (") + reason +
                                        QStringLiteral(")\n/t/other/secret  (") + reason +
                                        QStringLiteral(")"));
    if (const QString path = ShotPath("unread-folders.png"); !path.isEmpty()) {
        frame.resize(800, 600);
        QApplication::processEvents();
        frame.grab().save(path);
        list->grab().save(ShotPath("unread-folders-list.png"));
    }

    // A count that reads everything takes the notice and its list away.
    window.doc.MaidoClear = 0;  // replace the results, without asking
    frame.View().OnStartupCount({"/t/open"});
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(WaitUntil([&] { return notice->List() == nullptr; }));
}

}  // namespace
