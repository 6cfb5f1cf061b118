// The statistics window and the details export inside the whole program: opened from the View
// menu and the list's context menu, refilled and emptied with the list; the details list saved
// as CSV and read back against the counter's --entries of the same tree.
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>
#include <tuple>

#include "Commands.h"
#include "details/ExtMaiDlg.h"
#include "details/ExtMaiModel.h"
#include "platform/TextCodec.h"
#include "stats/StatsDlg.h"
#include "stats/StatsModel.h"
#include "support/AppFixture.h"
#include "support/CounterProcess.h"
#include "support/CsvReader.h"
#include "support/FakeChoosers.h"

namespace {

// The ISO 8601 text of a time in the machine's zone, made with the C library alone.
std::string IsoOf(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &tm);
    std::string s(text);
    s.insert(s.size() - 2, ":");  // +0900 -> +09:00
    return s;
}

// Picks item of the open menu with the keyboard, as the user does.
void Choose(QMenu* menu, QAction* item) {
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
}

}  // namespace

class StatsWindowTest : public AppFixture {
  protected:
    void SetUp() override {
        tree_.File("a.txt", 10);
        tree_.File("b.txt", 2000);
        tree_.File("c.log", 30);
        tree_.File("sub/d.cpp", 40);
        tree_.File("sub/say \"hi\", then.txt", 5);
    }
    std::vector<std::string> StatsKeys() const {
        std::vector<std::string> keys;
        if (CStatsDlg* s = View().Stats())
            for (int r = 0; r < s->Model()->rowCount(); ++r) keys.push_back(s->Model()->Text(r, 0));
        return keys;
    }
    // The details window of the txt rows, nothing selected in it yet.
    CExtMaiDlg* OpenTxtDetails() {
        Select({"txt"});
        View().ShowDetails();
        CExtMaiDlg* details = View().Details();
        if (details) details->List()->clearSelection();
        return details;
    }
    // Opens list's menu and chooses the item called text; whether the menu offered it.
    static bool ChooseFromMenu(QTableView* list, const QString& text) {
        bool offered = false;
        QTimer::singleShot(100, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                for (QAction* a : m->actions())
                    if (a->text() == text) {
                        offered = true;
                        Choose(m, a);
                    }
        });
        emit list->customContextMenuRequested(QPoint(5, 5));
        return offered;
    }
};

TEST_F(StatsWindowTest, ViewMenuOpensItForTheSelectionOrForAllAndCountsRefillIt) {
    Start({tree_.Path()});
    Select({"txt", "log"});
    Trigger(Cmd::kStats);
    ASSERT_NE(View().Stats(), nullptr);
    EXPECT_EQ(View().Stats()->parentWidget(), &Frame());
    EXPECT_TRUE(View().Stats()->isVisible());
    EXPECT_EQ(StatsKeys(), (std::vector<std::string>{"log", "txt"}));

    // A refresh refills it with the same groups; a clear empties it and leaves it open.
    tree_.File("e.txt", 1);
    Trigger(Cmd::kRefresh);
    ASSERT_EQ(StatsKeys(), (std::vector<std::string>{"log", "txt"}));
    EXPECT_EQ(View().Stats()->Model()->Text(1, 1), "4");
    Trigger(Cmd::kClear);
    EXPECT_NE(View().Stats(), nullptr);
    EXPECT_TRUE(StatsKeys().empty());

    // With nothing selected it shows every group, in the list's order, and keeps doing so.
    Start({tree_.Path()});
    View().clearSelection();
    Trigger(Cmd::kStats);
    EXPECT_EQ(StatsKeys(), (std::vector<std::string>{"<フォルダ>", "cpp", "log", "txt"}));
    tree_.File("f.md", 1);
    Trigger(Cmd::kRefresh);
    EXPECT_EQ(StatsKeys(), (std::vector<std::string>{"<フォルダ>", "cpp", "log", "md", "txt"}));

    // Escape closes it; its size is kept in its own section.
    QTest::keyClick(View().Stats(), Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return View().Stats() == nullptr; }));
    Close();
    EXPECT_NE(IniText().find("[Stats Section]"), std::string::npos);
}

TEST_F(StatsWindowTest, TableShowsWhatTheCounterPrintsWithStats) {
    tree_.File("big.txt", 5000000000);
    tree_.File("sub/empty.log", 0);
    tree_.File("README", 7);
    WriteIni("[Quenlark Section]\nSizeUnit=1\n");
    Start({tree_.Path()});
    View().clearSelection();
    Trigger(Cmd::kStats);
    CStatsDlg* stats = View().Stats();
    ASSERT_NE(stats, nullptr);
    const CounterResult counted = RunCounter({"--stats", tree_.Path()});
    ASSERT_EQ(counted.status, 0) << counted.err;
    std::vector<std::vector<std::string>> printed;
    std::stringstream lines(counted.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string f; std::getline(cells, f, '\t');) fields.push_back(f);
        if (!line.empty() && line.back() == '\t') fields.push_back("");
        printed.push_back(fields);
    }
    // The same groups in the same order; every figure the same number of bytes ("5,000,000,000B"
    // in the window, 5000000000 from the counter).
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(stats->Model()->rowCount()));
    for (int r = 0; r < stats->Model()->rowCount(); ++r) {
        const auto& want = printed[static_cast<std::size_t>(r)];
        ASSERT_EQ(want.size(), static_cast<std::size_t>(StatsModel::kColumns)) << r;
        for (int c = 0; c < StatsModel::kColumns; ++c) {
            std::string shown = stats->Model()->Text(r, c);
            if (c > 0) std::erase_if(shown, [](char ch) { return ch == ',' || ch == 'B'; });
            EXPECT_EQ(shown, want[static_cast<std::size_t>(c)]) << "row " << r << " column " << c;
        }
    }
}

TEST_F(StatsWindowTest, ContextMenuOpensItForTheSelectedRows) {
    Start({tree_.Path()});
    Select({"cpp"});
    QTimer::singleShot(100, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (QAction* a : m->actions())
                if (a->data().toInt() == Cmd::kStats) Choose(m, a);
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(View().viewport(), &menu);
    ASSERT_TRUE(WaitUntil([&] { return View().Stats() != nullptr; }));
    EXPECT_EQ(StatsKeys(), (std::vector<std::string>{"cpp"}));
}

TEST_F(StatsWindowTest, DetailsSavedAsCsvMatchTheCountersEntries) {
    Start({tree_.Path()});
    const std::string csv = files_ / "details.csv";
    FakeChoosers choosers;
    choosers.exportName = [&](const std::string&) { return csv; };
    View().SetChoosers(choosers);
    View().selectAll();
    View().ShowDetails();
    CExtMaiDlg* details = View().Details();
    ASSERT_NE(details, nullptr);
    // Chosen from the list's context menu, as the user does.
    QTimer::singleShot(100, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (QAction* a : m->actions())
                if (a->text() == QStringLiteral("CSVで保存...")) Choose(m, a);
    });
    emit details->List()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(choosers.exportSuffixes, std::vector<std::string>{"csv"});
    const auto lines = ReadCsv(TextCodec::Decode(SlurpFile(csv)));
    ASSERT_FALSE(lines.empty());

    // The header and the cells follow the window's column order (extension first by default).
    const QHeaderView& header = *details->List()->horizontalHeader();
    std::vector<int> at(5);
    for (int i = 0; i < 5; ++i) at[static_cast<std::size_t>(header.logicalIndex(i))] = i;
    EXPECT_EQ(lines[0][static_cast<std::size_t>(at[0])], "名前");
    EXPECT_EQ(lines[0][static_cast<std::size_t>(at[3])], "サイズ(B)");
    ASSERT_EQ(lines.size(), 1u + static_cast<std::size_t>(details->Model()->rowCount()));
    for (std::size_t r = 1; r < lines.size(); ++r)
        EXPECT_EQ(
            lines[r][static_cast<std::size_t>(at[0])],
            details->Model()->index(static_cast<int>(r - 1), 0).data().toString().toStdString())
            << "row " << r << " is not the window's row";

    // Each entry of the counter, by full path: kind, size, time.
    const CounterResult entries = RunCounter({"--entries", tree_.Path()});
    ASSERT_EQ(entries.status, 0) << entries.err;
    std::map<std::string, std::tuple<std::string, std::string>> want;
    std::vector<std::string> fields;
    std::string field;
    for (char c : entries.out) {
        if (c != '\0') {
            field += c;
            continue;
        }
        fields.push_back(field);
        field.clear();
        if (fields.size() == 5) {
            const bool folder = fields[0] == "d";
            want[fields[4]] = {folder ? "" : fields[1], IsoOf(std::stoll(fields[2]))};
            fields.clear();
        }
    }
    std::map<std::string, std::tuple<std::string, std::string>> got;
    for (std::size_t r = 1; r < lines.size(); ++r) {
        const auto& l = lines[r];
        const std::string& folder = l[static_cast<std::size_t>(at[2])];
        const std::string path =
            folder + (folder.back() == '/' ? "" : "/") + l[static_cast<std::size_t>(at[0])];
        got[path] = {l[static_cast<std::size_t>(at[3])], l[static_cast<std::size_t>(at[4])]};
    }
    EXPECT_EQ(got, want);
}

TEST_F(StatsWindowTest, CopyPathsPutsTheSelectedFullPathsOnTheClipboard) {
    Start({tree_.Path()});
    CExtMaiDlg* details = OpenTxtDetails();
    ASSERT_NE(details, nullptr);
    QTableView* list = details->List();
    // The first and the last row, with Ctrl held for the second.
    const int last = details->Model()->rowCount() - 1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(details->Model()->index(0, 0)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(details->Model()->index(last, 0)).center());
    EXPECT_TRUE(ChooseFromMenu(list, QStringLiteral("パスをコピー")));
    const QString want = QString::fromStdString(details->Model()->OpenPath(0) + "\n" +
                                                details->Model()->OpenPath(last));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), want);
    EXPECT_TRUE(want.startsWith(QString::fromStdString(tree_.Path())));
}

TEST_F(StatsWindowTest, OpenContainingFolderShowsTheSelectedFilesInTheFileManager) {
    FakeChoosers fake;
    choosers_ = &fake;
    Start({tree_.Path()});
    CExtMaiDlg* details = OpenTxtDetails();
    ASSERT_NE(details, nullptr);
    QTableView* list = details->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(details->Model()->index(0, 0)).center());
    EXPECT_TRUE(ChooseFromMenu(list, QStringLiteral("ファイルの場所を開く")));
    ASSERT_EQ(fake.shownInFolder.size(), 1u);
    EXPECT_EQ(fake.shownInFolder[0], std::vector<std::string>{details->Model()->OpenPath(0)});
}
