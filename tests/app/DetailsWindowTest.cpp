/*
 * Follows the details window through its life: opened from the list's selection, refilled or
 * emptied by counts, closed, and reopened with its saved layout. View().Details() is null while no
 * such window exists, so the tests ask for it again after each step that may open or close it.
 * Layout is checked through the settings file as well as on screen. A last test covers the date
 * and time texts taken from the desktop's locale.
 */
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <ctime>
#include <ostream>

#include "Commands.h"
#include "app/QtLocaleFormats.h"
#include "details/ExtMaiDlg.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"

class DetailsWindowTest : public AppFixture {
  protected:
    void SetUp() override {
        tree_.File("a.txt", 10);
        tree_.File("b.txt", 20);
        tree_.File("c.log", 30);
        tree_.File("d.cpp", 40);
    }
    // The names the details window shows, top to bottom.
    std::vector<std::string> DetailNames() const {
        // With no window the result is empty, just as with an open window without rows, so a test
        // that must tell the two apart checks Details() as well.
        std::vector<std::string> names;
        CExtMaiDlg* d = View().Details();
        if (!d) return names;
        QAbstractItemModel* m = d->List()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            names.push_back(m->index(r, 0).data().toString().toStdString());
        return names;
    }
};

TEST_F(DetailsWindowTest, DoubleClickOpensTheSelectedGroupsAndCountsRefillIt) {
    Start({tree_.Path()});
    Select({"txt", "log"});
    QTest::keyClick(&View(), Qt::Key_Return);  // Enter posts the details command
    ASSERT_TRUE(WaitUntil([&] { return View().Details() != nullptr; }));
    Idle();
    // Rows come by extension and then by name, whatever the order of selection: log before txt
    // here.
    EXPECT_EQ(DetailNames(), (std::vector<std::string>{"c.log", "a.txt", "b.txt"}));
    EXPECT_EQ(View().Details()->windowTitle(), QStringLiteral("詳細 - クエンラーク"));
    EXPECT_EQ(View().Details()->parentWidget(), &Frame());

    // A refresh empties and refills it with the same keys.
    tree_.File("e.txt", 1);
    Trigger(Cmd::kRefresh);
    // The new file appears without a new selection, since the refresh reuses the remembered keys:
    // three rows become four.
    ASSERT_TRUE(WaitUntil([&] { return DetailNames().size() == 4; }));
    // Clear leaves it open and empty.
    Trigger(Cmd::kClear);
    EXPECT_NE(View().Details(), nullptr);
    EXPECT_TRUE(DetailNames().empty());
    EXPECT_TRUE(View().SelectedKeys().empty());
}

TEST_F(DetailsWindowTest, EscapeClosesItThroughTheViewAndItsLayoutIsKept) {
    Start({tree_.Path()});
    Select({"txt"});
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    View().Details()->resize(500, 200);
    View().Details()->List()->horizontalHeader()->resizeSection(2, 123);
    QTest::keyClick(View().Details(), Qt::Key_Escape);
    // The window may go away only after the key press has returned, so the test waits before
    // reading the file.
    ASSERT_TRUE(WaitUntil([&] { return View().Details() == nullptr; }));
    EXPECT_NE(IniText().find("CtlColWidth02=123"), std::string::npos) << IniText();
    Select({"txt"});
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    EXPECT_EQ(View().Details()->List()->horizontalHeader()->sectionSize(2), 123);
}

TEST_F(DetailsWindowTest, DetailsWithNoSelectionOnlyForgetsTheKeys) {
    Start({tree_.Path()});
    Select({"txt"});
    View().ShowDetails();
    ASSERT_EQ(DetailNames().size(), 2u);
    View().clearSelection();
    // With nothing selected the remembered keys are replaced by none, but the rows stay. The loss
    // shows only at the refresh below, which fills the window from no keys.
    View().ShowDetails();
    EXPECT_EQ(DetailNames().size(), 2u) << "the open window keeps its rows";
    EXPECT_TRUE(View().SelectedKeys().empty());
    Trigger(Cmd::kRefresh);
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() > 0; }));
    EXPECT_TRUE(DetailNames().empty());
}

TEST_F(DetailsWindowTest, ClosingTheMainWindowWritesTheDetailsSection) {
    Start({tree_.Path()});
    Select({"cpp"});
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    View().Details()->List()->horizontalHeader()->resizeSection(4, 111);
    // The details window is still open here, so its widths must be saved as part of closing the
    // main one.
    Close();
    EXPECT_NE(IniText().find("[ExtMai Section]"), std::string::npos) << IniText();
    EXPECT_NE(IniText().find("CtlColWidth04=111"), std::string::npos) << IniText();
}

// gtest finds this by argument-dependent lookup, so it has to stand in the global namespace, where
// QPoint lives. A failed comparison then prints the coordinates.
static void PrintTo(const QPoint& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}

struct PlacementCase {
    const char* what;
    bool toolBar;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.what;
}

class DetailsPlacementTest : public DetailsWindowTest,
                             public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DetailsPlacementTest, OpensAtTheClientAreasCornerBelowTheMenuBar) {
    WriteIni(std::string("[Frame Section]\nToolBarShowF=") + (GetParam().toolBar ? "1" : "0") +
             "\nIchiX=100\nIchiY=80\n");
    Start({tree_.Path()});
    Select({"txt"});
    View().ShowDetails();
    CExtMaiDlg* details = View().Details();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(details));
    // The client area starts with the toolbar when it is shown, else with the list.
    QWidget* first = GetParam().toolBar ? static_cast<QWidget*>(Frame().ToolBar()) : &View();
    ASSERT_TRUE(first->isVisible());
    // frameGeometry() takes in the title bar and borders, so it is the outer corner that has to
    // meet the client area's corner.
    EXPECT_EQ(details->frameGeometry().topLeft(), first->mapToGlobal(QPoint(0, 0)));
    const QMenuBar* menu = Frame().menuBar();
    // height() - 1 is the menu bar's last row of pixels, so a strictly greater top means no
    // overlap.
    EXPECT_GT(details->frameGeometry().top(), menu->mapToGlobal(QPoint(0, menu->height() - 1)).y())
        << "the menu bar stays in sight";
}

INSTANTIATE_TEST_SUITE_P(Bars, DetailsPlacementTest,
                         ::testing::Values(PlacementCase{"ToolBarHidden", false},
                                           PlacementCase{"ToolBarShown", true}),
                         testsupport::NameFromWhat());

TEST(QtLocaleFormatsTest, DesktopFormatsDropTheSeconds) {
    QtLocaleFormats formats;
    // tm counts years from 1900 and months from 0, so this is 31 January 2024, 13:05:59. No other
    // field holds 59, so finding it would mean the seconds were kept. The hour is left unchecked,
    // as a locale may write 13 or 1.
    std::tm t = {};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 59;
    const QString time = QString::fromStdString(formats.TimeNoSeconds(t));
    EXPECT_FALSE(time.contains(QStringLiteral("59"))) << time.toStdString();
    EXPECT_TRUE(time.contains(QStringLiteral("05"))) << time.toStdString();
    const QString date = QString::fromStdString(formats.ShortDate(t));
    EXPECT_TRUE(date.contains(QStringLiteral("31"))) << date.toStdString();
}
