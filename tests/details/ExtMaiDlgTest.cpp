// The details window driven as the user drives it: header clicks, keys, double clicks; what it
// shows is read back from its list. The counts run over an in-memory tree.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "details/ExtMaiDlg.h"
#include "details/ExtMaiModel.h"
#include "document/QuenlarkDoc.h"
#include "engine/Format.h"
#include "engine/Keys.h"
#include "platform/LocaleFormats.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "platform/TextCodec.h"
#include "support/CountedDoc.h"
#include "support/FakeChoosers.h"
#include "support/GuiWait.h"
#include "support/OwnedWindowTest.h"

namespace {

// Dates in a fixed form and in UTC, so the texts do not depend on the machine.
class FixedFormats : public LocaleFormats {
  public:
    explicit FixedFormats(std::string dateFormat) : dateFormat_(std::move(dateFormat)) {}
    std::string ShortDate(const std::tm& t) const override { return Format(dateFormat_, t); }
    std::string TimeNoSeconds(const std::tm& t) const override { return Format("%H:%M", t); }
    // UTC stands in for local time, so the machine's time zone has no effect. gmtime_r gives null
    // when the year does not fit, which is passed on as false.
    bool LocalTime(std::int64_t seconds, std::tm& out) const override {
        const std::time_t t = static_cast<std::time_t>(seconds);
        return gmtime_r(&t, &out) != nullptr;
    }

  private:
    static std::string Format(const std::string& f, const std::tm& t) {
        char buffer[64];
        // strftime returns the length written, or 0 when the text and its closing null do not fit
        // in 64 bytes. The string is then empty and the buffer's content is not used.
        return std::string(buffer, std::strftime(buffer, sizeof buffer, f.c_str(), &t));
    }
    std::string dateFormat_;
};

constexpr std::int64_t kT = 1700000000;  // 2023-11-14 22:13:20 UTC

const std::string kFolders(kFolderKey);
const std::string kNone(kNoExtKey);

// Each test gets a fresh in-memory tree, profile and main window, then calls Open or OpenAll to
// count /d and fill the window. Tests may add files to src or replace profile before that call,
// since both are read while opening.
class Details : public OwnedWindowTest<CExtMaiDlg> {
  protected:
    void SetUp() override {
        // The formats are a member of this fixture and are installed for the whole process, so
        // TearDown has to withdraw them before the fixture is gone.
        LocaleFormats::SetCurrent(&formats);
        // Notes each path before answering, so a refused one is recorded too. A path containing
        // "refuse" plays the file that the desktop cannot open.
        choosers.opener = [this](const std::string& path) {
            opened.push_back(path);
            return path.find("refuse") == std::string::npos;
        };
        // The times are one second apart, from kT to kT + 7. In the date column they all read
        // 22:13, yet a sort by date has one definite order.
        src.AddFolder("/d", kT);
        src.AddFile("/d/a.txt", 100, kT + 1);
        src.AddFolder("/d/sub", kT + 2);
        src.AddFile("/d/b.TXT", 300, kT + 3);
        src.AddFile("/d/sub/c.txt", 200, kT + 4);
        src.AddFile("/d/Zeta.c", 50, kT + 5);
        src.AddFile("/d/sub/README", 0, kT + 6);
        src.AddFolder("/d/alpha", kT + 7);
        mainWindow.resize(800, 500);
        // The main window gets a fixed place because the details window's position is checked
        // against it.
        mainWindow.move(40, 30);
        mainWindow.show();
    }
    void TearDown() override {
        OwnedWindowTest::TearDown();
        LocaleFormats::SetCurrent(nullptr);
    }

    // Counts /d into a new document and opens the window with the groups of keys.
    void Open(const StringList& keys, bool show = true) {
        // The window is built on this document's rules and texts. A test that opens a second time
        // drops dlg first, so that no window outlives the document it was made for.
        doc = CountedDoc(profile, src, "/d");
        dlg = std::make_unique<CExtMaiDlg>(doc->Rules(), *doc->listTexts, profile, &mainWindow);
        dlg->SetChoosers(choosers);
        // The tester checks the model's rows, indexes and signals at each change and aborts the
        // run on a broken rule. It is attached before Refresh so that the first filling is watched
        // as well.
        tester = std::make_unique<QAbstractItemModelTester>(
            dlg->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        Refresh(keys);
        if (show) {
            dlg->show();
            // Lets the show and layout events run, so that geometry and cell positions are settled
            // before a test reads or clicks them.
            QCoreApplication::processEvents();
        }
    }
    void OpenAll() { Open({kFolders, kNone, "c", "txt"}); }
    // Shows the document's groups of keys, in their order (missing ones skipped), as the list
    // hands them over.
    void Refresh(const StringList& keys) {
        // Lookup gives null for a key that has no group, such as "no such key" or a key whose
        // group was cleared, and the key is then skipped.
        std::vector<CTarget*> groups;
        for (const std::string& key : keys)
            if (CTarget* g = doc->groups.Lookup(key)) groups.push_back(g);
        dlg->RefreshFrom(groups, doc->SizeUnit);
    }

    // A cell without a value gives an invalid QVariant, which reads as an empty string here. A
    // test that must tell the two apart asks the model itself.
    QString Cell(int row, int column) const {
        return dlg->Model()->data(dlg->Model()->index(row, column)).toString();
    }
    // Columns are the model's numbers, from 0 for the name to 4 for the date. Dragging a header
    // does not change them, but sorting changes the rows.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int r = 0; r < dlg->Model()->rowCount(); ++r)
            texts.push_back(Cell(r, column).toStdString());
        return texts;
    }
    std::vector<std::string> Names() const { return Column(0); }
    QHeaderView* Header() const { return dlg->List()->horizontalHeader(); }
    void ClickHeader(int column) {
        QHeaderView* h = Header();
        // The middle of the section is clicked because a press near its edge would start a resize
        // instead of a sort. The position follows the column wherever it has been dragged.
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                        h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Selects the rows whose names are given (and no other), with the mouse and Ctrl.
    void SelectByName(const std::vector<std::string>& names) {
        // A click with Ctrl toggles a row, so one that was still selected would be switched off by
        // it.
        dlg->List()->clearSelection();
        for (int r = 0; r < dlg->Model()->rowCount(); ++r) {
            if (std::find(names.begin(), names.end(), Cell(r, 0).toStdString()) == names.end())
                continue;
            // visualRect is relative to the part in view, so the row has to be scrolled there
            // before its middle can be clicked.
            dlg->List()->scrollTo(dlg->Model()->index(r, 0));
            const QRect cell = dlg->List()->visualRect(dlg->Model()->index(r, 0));
            QTest::mouseClick(dlg->List()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              cell.center());
        }
    }
    std::string Ini(const char* key) {
        // The default text "missing" makes a key that was not saved differ from one saved as empty
        // or 0.
        return profile.GetProfileString(CExtMaiDlg::kSection, key, "missing");
    }

    FixedFormats formats{"%Y/%m/%d"};
    std::vector<std::string> opened;
    QTemporaryDir temp;
    FakeChoosers choosers;  // opens by adding to opened
};

using Texts = std::vector<std::string>;

TEST_F(Details, OpensFromSeveralGroupsByExtensionThenName) {
    // The keys come in an order unlike the expected one, which shows that the window sorts the
    // rows itself and does not follow the order of the groups.
    Open({"txt", kFolders, "c", "no such key"});
    // b.TXT stands between a.txt and c.txt, so extension and name are compared without regard to
    // case, although the extension column shows the case as written. "d" is the counted folder
    // itself, and its parent is "/".
    EXPECT_EQ(Names(), (Texts{"alpha", "d", "sub", "Zeta.c", "a.txt", "b.TXT", "c.txt"}));
    EXPECT_EQ(Column(1),
              (Texts{"<フォルダ>", "<フォルダ>", "<フォルダ>", "c", "txt", "TXT", "txt"}));
    EXPECT_EQ(Column(2), (Texts{"/d", "/", "/d", "/d", "/d", "/d", "/d/sub"}));
    // SizeUnit 2: kilobytes, cut; folders show no size at all.
    EXPECT_EQ(Column(3), (Texts{"", "", "", "0.04KB", "0.09KB", "0.29KB", "0.19KB"}));
    // A folder's size is no value at all, not an empty text, which Cell could not tell apart.
    EXPECT_FALSE(dlg->Model()->data(dlg->Model()->index(0, 3)).isValid());
    EXPECT_EQ(Cell(1, 4), "2023/11/14 22:13");
    EXPECT_EQ(Cell(6, 4), "2023/11/14 22:13");
    // The role may carry a vertical flag as well, so only the horizontal part is compared.
    EXPECT_EQ(dlg->Model()->data(dlg->Model()->index(3, 3), Qt::TextAlignmentRole).toInt() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(dlg->Model()->data(dlg->Model()->index(3, 2), Qt::TextAlignmentRole).toInt() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

TEST_F(Details, FirstOpenWithoutSettings) {
    OpenAll();
    EXPECT_EQ(dlg->windowTitle(), "詳細 - クエンラーク");
    EXPECT_EQ(dlg->frameGeometry().size(), QSize(464, 160));
    // The window opens at the top left corner of the main window's client area, inside its frame.
    EXPECT_EQ(dlg->pos(), mainWindow.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(dlg->List()->geometry(), QRect(QPoint(0, 0), dlg->size()));
    // The extension column opens wide enough for its header.
    const int widths[] = {80, std::max(32, Header()->sectionSizeHint(1)), 160, 72};
    // Makes sure that the header's own need decided the width. At 32 or less the lower bound would
    // win and the check below would not show that the header counts.
    EXPECT_GT(widths[1], 32);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Header()->sectionSize(c), widths[c]) << c;
    // The date column: 96 pixels, or more when a date with two-digit fields needs it.
    const std::string date = MakeTimeText(1861657080);
    EXPECT_GE(Header()->sectionSize(4), 96);
    EXPECT_GE(Header()->sectionSize(4),
              dlg->List()->fontMetrics().horizontalAdvance(QString::fromStdString(date)) + 6);
    // Together with the two checks above, this allows 6 to 12 pixels beside the text when the date
    // needs more than 96 pixels, and exactly 96 when it needs clearly less.
    EXPECT_LE(
        Header()->sectionSize(4),
        std::max(96,
                 dlg->List()->fontMetrics().horizontalAdvance(QString::fromStdString(date)) + 12));
    const int order[] = {1, 0, 2, 3, 4};
    // Gives the column shown at place i: the extension stands first and the name second, although
    // the model numbers them 1 and 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Header()->logicalIndex(i), order[i]) << i;
    const char* headers[] = {"名前", "拡張子", "フォルダ名", "サイズ(KB)", "更新日時"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(dlg->Model()->headerData(c, Qt::Horizontal).toString(), headers[c]) << c;
    EXPECT_FALSE(dlg->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dlg->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dlg->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->parentWidget(), &mainWindow);
    // The rows come by extension, then name: folders, the file without an extension, c, then txt.
    EXPECT_EQ(Names(), (Texts{"alpha", "d", "sub", "README", "Zeta.c", "a.txt", "b.TXT", "c.txt"}));
}

TEST_F(Details, HeaderClicksFollowTheColumnRules) {
    OpenAll();
    struct Step {
        int column;
        Texts names;
        bool reversed;
    };
    // The steps run on one window and each starts from the rows the step before left, so they
    // cannot be reordered. The first click on size finds sub, d, alpha and keeps them so.
    // Reversing is not reading the list backwards: in the second click on the extension the groups
    // turn round, while a.txt, b.TXT, c.txt keep their order within theirs.
    const Step steps[] = {
        {0, {"alpha", "d", "sub", "a.txt", "b.TXT", "c.txt", "README", "Zeta.c"}, false},
        {0, {"Zeta.c", "README", "c.txt", "b.TXT", "a.txt", "sub", "d", "alpha"}, true},
        // Another column: forward. Folders first (in their present order), files smallest
        // first; again: files largest first, then the folders.
        {3, {"sub", "d", "alpha", "README", "Zeta.c", "a.txt", "c.txt", "b.TXT"}, false},
        {3, {"b.TXT", "c.txt", "a.txt", "Zeta.c", "README", "sub", "d", "alpha"}, true},
        // Date: folders first, each part newest first; again: files first, oldest first.
        {4, {"alpha", "sub", "d", "README", "Zeta.c", "c.txt", "b.TXT", "a.txt"}, false},
        {4, {"a.txt", "b.TXT", "c.txt", "Zeta.c", "README", "d", "sub", "alpha"}, true},
        // Folder text, no folder rule; equal folders keep their order.
        {2, {"d", "a.txt", "b.TXT", "Zeta.c", "sub", "alpha", "c.txt", "README"}, false},
        // A click on the extension sorts once: equal extensions keep their present order.
        {1, {"d", "sub", "alpha", "README", "Zeta.c", "a.txt", "b.TXT", "c.txt"}, false},
        {1, {"a.txt", "b.TXT", "c.txt", "Zeta.c", "README", "d", "sub", "alpha"}, true},
        {2, {"d", "a.txt", "b.TXT", "Zeta.c", "sub", "alpha", "c.txt", "README"}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("click on column " + std::to_string(s.column));
        // The window opens sorted by extension, so the first click on the name is a change of
        // column and sorts forward; a click on the present column turns the direction.
        ClickHeader(s.column);
        EXPECT_EQ(Names(), s.names);
        EXPECT_EQ(dlg->SortParam().column, s.column);
        EXPECT_EQ(dlg->SortParam().reversed, s.reversed);
    }
}

TEST_F(Details, SortKeepsTheSelectionOnItsRows) {
    OpenAll();
    SelectByName({"b.TXT", "sub"});
    // Sorting by size moves both rows, so a selection tied to row numbers would now cover other
    // names.
    ClickHeader(3);
    Texts selected;
    for (const QModelIndex& i : dlg->List()->selectionModel()->selectedRows())
        selected.push_back(Cell(i.row(), 0).toStdString());
    // The order in which selectedRows lists the rows is not what is tested, so the names are
    // sorted before the comparison.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (Texts{"b.TXT", "sub"}));
}

TEST_F(Details, SettingsRoundTrip) {
    // CtlColumn=3 with CtlOrder=1 is the size column reversed. CtlColIndex holds, for each place
    // from the left, the column shown there, so 4, 3, 2, 1, 0 is the default numbering turned
    // round.
    profile = MemoryProfile(
        "[ExtMai Section]\r\nCtlOrder=1\r\nCtlColumn=3\r\nCtlColWidth00=101\r\n"
        "CtlColWidth01=44\r\nCtlColWidth02=150\r\nCtlColWidth03=60\r\nCtlColWidth04=120\r\n"
        "CtlColIndex00=4\r\nCtlColIndex01=3\r\nCtlColIndex02=2\r\nCtlColIndex03=1\r\n"
        "CtlColIndex04=0\r\nSizeW=500\r\nSizeH=300\r\n");
    OpenAll();
    EXPECT_EQ(dlg->frameGeometry().size(), QSize(500, 300));
    EXPECT_EQ(dlg->SortParam().column, 3);
    EXPECT_TRUE(dlg->SortParam().reversed);
    // Sorted by size, reversed: files largest first, then the folders.
    const Texts names = Names();
    // Stops the test here on another count, because the ranges below reach five rows in.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(Texts(names.begin(), names.begin() + 5),
              (Texts{"b.TXT", "c.txt", "a.txt", "Zeta.c", "README"}));
    Texts folders(names.begin() + 5, names.end());
    // Folders have no size and tie with each other, so their order among themselves is left open.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (Texts{"alpha", "d", "sub"}));
    const int widths[] = {101, 44, 150, 60, 120};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Header()->sectionSize(c), widths[c]) << c;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Header()->logicalIndex(i), 4 - i) << i;

    // The user changes all of it.
    ClickHeader(0);
    Header()->resizeSection(2, 210);
    // moveSection takes places, not columns. The name moves from place 4 to place 0 and pushes the
    // others right, giving 0, 4, 3, 2, 1.
    Header()->moveSection(Header()->visualIndex(0), 0);
    dlg->resize(520, 260);
    // Read before the window is destroyed, for comparison with the saved size and with the next
    // window.
    const QSize outer = dlg->frameGeometry().size();
    // The profile is examined once the window is gone, when its settings must have been written.
    dlg.reset();
    EXPECT_EQ(Ini("CtlOrder"), "0");
    EXPECT_EQ(Ini("CtlColumn"), "0");
    const char* savedWidths[] = {"101", "44", "210", "60", "120"};
    for (int c = 0; c < 5; ++c) {
        char key[32];
        // The keys are numbered with two digits, from CtlColWidth00 to CtlColWidth04.
        std::snprintf(key, sizeof key, "CtlColWidth%02d", c);
        EXPECT_EQ(Ini(key), savedWidths[c]) << key;
    }
    const char* savedOrder[] = {"0", "4", "3", "2", "1"};
    for (int i = 0; i < 5; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "CtlColIndex%02d", i);
        EXPECT_EQ(Ini(key), savedOrder[i]) << key;
    }
    // The outer size, frame included.
    EXPECT_EQ(Ini("SizeW"), std::to_string(outer.width()));
    EXPECT_EQ(Ini("SizeH"), std::to_string(outer.height()));

    // Opened again: the same sort, widths, order and size, at the same place as ever.
    mainWindow.move(60, 70);
    OpenAll();
    EXPECT_EQ(dlg->SortParam().column, 0);
    EXPECT_FALSE(dlg->SortParam().reversed);
    EXPECT_EQ(Header()->sectionSize(2), 210);
    EXPECT_EQ(Header()->logicalIndex(0), 0);
    EXPECT_EQ(dlg->frameGeometry().size(), outer);
    // The position is not among the settings: the new window follows the main window, which was
    // moved in the meantime.
    EXPECT_EQ(dlg->pos(), mainWindow.mapToGlobal(QPoint(0, 0)));
}

TEST_F(Details, SettingsAreCorrectedWhenRead) {
    // The size is limited by the area that task bars and the like leave free, but a column's width
    // by the full width of the screen.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The settings of one profile and what the window must make of them. Empty widths stand for
    // the default ones.
    struct Row {
        std::string ini;
        EntrySort sort;
        std::vector<int> widths;
        std::vector<int> order;
        QSize size;
    };
    // Still empty when the rows below copy it, because the defaults can only be measured on an
    // open window; the loop fills them in.
    std::vector<int> defWidths;  // as the window opens without settings
    const std::vector<int> defOrder = {1, 0, 2, 3, 4};
    // A column number outside 0 to 4 becomes 0, while a missing one gives 1, the extension. A
    // nonzero order such as 5 counts as reversed. A column order with a repeated or impossible
    // number is dropped as a whole, but missing places keep their defaults: 0 and 1 alone give 0,
    // 1, 2, 3, 4. Widths are held between 16 and the screen's width, so 3 and -50 become 16. The
    // outer size is at least 192 by 88, so a height of 5 becomes 88 and 89 stays.
    const Row rows[] = {
        {"CtlColumn=7\r\nCtlOrder=5\r\n", {0, true}, defWidths, defOrder, {464, 160}},
        {"CtlColumn=-1\r\n", {0, false}, defWidths, defOrder, {464, 160}},
        {"CtlColumn=4\r\n", {4, false}, defWidths, defOrder, {464, 160}},
        {"CtlColIndex00=1\r\nCtlColIndex01=0\r\nCtlColIndex02=2\r\nCtlColIndex03=3\r\n"
         "CtlColIndex04=3\r\n",
         {1, false},
         defWidths,
         defOrder,
         {464, 160}},
        {"CtlColIndex00=4\r\nCtlColIndex01=5\r\nCtlColIndex02=2\r\n",
         {1, false},
         defWidths,
         defOrder,
         {464, 160}},
        {"CtlColIndex00=-1\r\n", {1, false}, defWidths, defOrder, {464, 160}},
        {"CtlColIndex00=0\r\nCtlColIndex01=1\r\n",
         {1, false},
         defWidths,
         {0, 1, 2, 3, 4},
         {464, 160}},
        {"CtlColWidth00=3\r\nCtlColWidth01=32\r\nCtlColWidth02=-50\r\nCtlColWidth04=100000\r\n",
         {1, false},
         {16, 32, 16, 72, screenWidth},
         defOrder,
         {464, 160}},
        {"SizeW=100000\r\nSizeH=100000\r\n", {1, false}, defWidths, defOrder, work.size()},
        {"SizeW=10\r\nSizeH=5\r\n", {1, false}, defWidths, defOrder, {192, 88}},
        {"SizeW=-10\r\nSizeH=89\r\n", {1, false}, defWidths, defOrder, {192, 89}},
    };
    // Opened once without settings to measure the default widths, which depend on the machine's
    // fonts.
    OpenAll();
    for (int c = 0; c < 5; ++c) defWidths.push_back(Header()->sectionSize(c));
    dlg.reset();
    // Taken by value because the default widths are filled into the copy.
    for (Row r : rows) {
        SCOPED_TRACE(r.ini);
        if (r.widths.empty()) r.widths = defWidths;
        // A new profile for each row, so that what the window before it saved does not carry over.
        profile = MemoryProfile("[ExtMai Section]\r\n" + r.ini);
        OpenAll();
        EXPECT_EQ(dlg->SortParam().column, r.sort.column);
        EXPECT_EQ(dlg->SortParam().reversed, r.sort.reversed);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(Header()->sectionSize(c), r.widths[static_cast<std::size_t>(c)]) << c;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Header()->logicalIndex(i), r.order[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(dlg->frameGeometry().size(), r.size);
        dlg.reset();
    }
}

TEST_F(Details, RefreshAfterTheGroupsDisappearedLeavesItEmpty) {
    Open({"txt", "c"});
    ASSERT_EQ(dlg->Model()->rowCount(), 4);
    // The rows come from the document's groups, so the window lets go of them before the document
    // clears its results.
    dlg->ClearEntries();
    doc->BeginClearResults();
    doc->FinishClearResults();
    // Neither key has a group any more, so the window is handed an empty list and must stay open
    // with no rows.
    Refresh({"txt", "c"});
    EXPECT_EQ(dlg->Model()->rowCount(), 0);
    EXPECT_TRUE(dlg->isVisible());
    // A later count brings the same keys back.
    dlg->ClearEntries();
    doc->PrepareForCount(true);
    // The document counts the same folder again after PrepareForCount, and the window is filled by
    // key, not by the groups it had before.
    doc->CountFolder("/d");
    Refresh({"txt", "c"});
    EXPECT_EQ(Names(), (Texts{"Zeta.c", "a.txt", "b.TXT", "c.txt"}));
}

TEST_F(Details, RefillRemakesDatesInTheNewLocaleAndSizesInTheNewUnit) {
    Open({"txt"});
    ASSERT_EQ(Cell(0, 4), "2023/11/14 22:13");
    ASSERT_EQ(Cell(0, 3), "0.09KB");
    // A local object, so the fixture's formats are put back at the end of the test, before this
    // one is destroyed.
    FixedFormats other("%d.%m.%Y");
    LocaleFormats::SetCurrent(&other);
    doc->SizeUnit = kUnitBytes;
    // The entries are cleared and handed over again, so that texts already made with the old date
    // form and unit are not shown further.
    dlg->ClearEntries();
    Refresh({"txt"});
    EXPECT_EQ(Column(4), (Texts{"14.11.2023 22:13", "14.11.2023 22:13", "14.11.2023 22:13"}));
    EXPECT_EQ(Column(3), (Texts{"100B", "300B", "200B"}));
    EXPECT_EQ(dlg->SizeUnit(), 1);
    EXPECT_EQ(dlg->Model()->headerData(3, Qt::Horizontal).toString(), "サイズ(B)");
    doc->SizeUnit = kUnitAutomatic;
    dlg->ClearEntries();
    Refresh({"txt"});
    // With the automatic unit each size carries its own, so the header names none.
    EXPECT_EQ(dlg->Model()->headerData(3, Qt::Horizontal).toString(), "サイズ");
    LocaleFormats::SetCurrent(&formats);
}

TEST_F(Details, TheSizeHeaderShowsAtMostThirtyOneBytes) {
    Open({"txt"});
    // Ten characters of three bytes each fit; the eleventh would end at byte 33.
    dlg->SetSizeColumn(kUnitBytes, QString(12, QChar(0x3042)));
    EXPECT_EQ(dlg->Model()->headerData(3, Qt::Horizontal).toString(), QString(10, QChar(0x3042)));
    dlg->SetSizeColumn(kUnitBytes, QStringLiteral("サイズ(B)"));
    EXPECT_EQ(dlg->Model()->headerData(3, Qt::Horizontal).toString(), "サイズ(B)");
}

TEST_F(Details, EnterAndDoubleClickOpenTheSelectionWithExactPaths) {
    // The byte 0xff is not valid UTF-8. The list shows U+FFFD in its place, which is the name
    // selected below, but the path handed to the opener must contain the original byte.
    src.AddFile("/d/bad\xff name.txt", 1, kT);
    src.AddFile("/d/aa-refuse.txt", 1, kT);
    Open({"txt", kFolders});
    SelectByName({"c.txt", "d", "aa-refuse.txt", "bad\xef\xbf\xbd name.txt", "a.txt"});
    QTest::keyClick(dlg->List(), Qt::Key_Return);
    // Top to bottom as listed (by extension, then name); the root's folder text is "/" and
    // gives no doubled slash; the one the desktop refused did not stop the ones after it.
    EXPECT_EQ(opened,
              (Texts{"/d", "/d/a.txt", "/d/aa-refuse.txt", "/d/bad\xff name.txt", "/d/sub/c.txt"}));
    EXPECT_TRUE(dlg->isVisible());
    opened.clear();
    // The keypad's Enter is a different key from Return, and here it goes to the window itself
    // instead of its list.
    QTest::keyClick(dlg.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened.size(), 5u);
    opened.clear();
    SelectByName({"sub"});
    // SelectByName has scrolled the row into view, so its rectangle can be double clicked, and it
    // is the one row selected.
    const QRect cell = dlg->List()->visualRect(dlg->List()->selectionModel()->selectedRows()[0]);
    QTest::mouseDClick(dlg->List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(opened, (Texts{"/d/sub"}));
}

TEST_F(Details, AWindowHandedNoChoosersAsksTheDesktopsDialog) {
    // Built by hand because Open would hand the window the fake choosers.
    doc = CountedDoc(profile, src, "/d");
    dlg = std::make_unique<CExtMaiDlg>(doc->Rules(), *doc->listTexts, profile, &mainWindow);
    Refresh({"txt"});
    dlg->show();
    QStringList filters;
    ModalAnswer answer;
    // Armed before OnSaveCsv, which does not return until its dialog is closed. The answer notes
    // the filters and closes the dialog with Escape, so no file is chosen.
    answer.Arm([&filters](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) filters = d->nameFilters();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    dlg->OnSaveCsv();
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(answer.title, QStringLiteral("名前を付けて保存"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("CSV ファイル (*.csv)")});
    // The fixture's fake chooser was not asked, so the dialog did come from the desktop side.
    EXPECT_TRUE(choosers.exportSuffixes.empty());
}

TEST_F(Details, EscapeAndTheCloseBoxAskTheViewAndDoNotClose) {
    OpenAll();
    // Nothing else is connected to the signal, so the window has to stay open: it asks to be
    // closed and leaves the closing to the receiver.
    QSignalSpy spy(dlg.get(), &CExtMaiDlg::closeRequested);
    QTest::keyClick(dlg->List(), Qt::Key_Escape);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(dlg->isVisible());
    // close returns false when the window refuses the close event, yet the request is sent a
    // second time.
    EXPECT_FALSE(dlg->close());
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Model()->rowCount(), 8);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Details, CellsHaveTheTintedBackgroundThatFollowsThePalette) {
    OpenAll();
    const QColor base = dlg->List()->palette().color(QPalette::Base);
    // The tint changes red alone: 24 less, or 32 more where red is below 32 and could not spare as
    // much. A white base of 255 gives 231, and the dark one below turns 10 into 42.
    QColor expected(base.red() < 32 ? base.red() + 32 : base.red() - 24, base.green(), base.blue());
    EXPECT_EQ(
        dlg->Model()->data(dlg->Model()->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
        expected);
    QPalette dark = dlg->palette();
    dark.setColor(QPalette::Base, QColor(10, 20, 30));
    // The list inherits the window's palette, and the model must give the new tint without being
    // filled again.
    dlg->setPalette(dark);
    EXPECT_EQ(
        dlg->Model()->data(dlg->Model()->index(2, 4), Qt::BackgroundRole).value<QBrush>().color(),
        QColor(42, 20, 30));
}

TEST_F(Details, OnlyTheRowsShownKeepTheirTexts) {
    // With the three txt files of the fixture this makes 5003 rows, far more than the window can
    // show.
    for (int i = 0; i < 5000; ++i) src.AddFile("/d/many/f" + std::to_string(i) + ".txt", 1, kT);
    Open({"txt"});
    ASSERT_EQ(dlg->Model()->rowCount(), 5003);
    QPixmap pixmap(dlg->size());
    // Painting asks for the texts of the rows in view, so a few are kept and the thousands below
    // are not.
    dlg->render(&pixmap);
    EXPECT_GT(dlg->Model()->KeptTexts(), 0u);
    EXPECT_LT(dlg->Model()->KeptTexts(), 100u);
    // Asks for a text of each row in turn, which would let the store grow to 5003 if it had no
    // bound.
    for (int r = 0; r < dlg->Model()->rowCount(); ++r) Cell(r, 4);
    EXPECT_LE(dlg->Model()->KeptTexts(), ExtMaiModel::kKeptRows);
    // A row far down still gives the right text, whether it was kept or has to be made again.
    EXPECT_EQ(Cell(4000, 2), "/d/many");
}

TEST_F(Details, Screenshot) {
    src.AddFile("/d/写真/夏の海.JPG", 2345678, kT + 100);
    src.AddFile("/d/写真/報告書 2023.pdf", 345678, kT + 200);
    Open({kFolders, "jpg", "pdf", "txt", "c"});
    // QPixmap::save does not create folders, so the target has to exist first.
    QDir().mkpath("/tmp/shots-details");
    QPixmap pixmap(dlg->size());
    dlg->render(&pixmap);
    EXPECT_TRUE(pixmap.save("/tmp/shots-details/details.png"));
    // Every header text fits its default width.
    const QFontMetrics metrics(Header()->font());
    // The date column is included, and the widths are the defaults because no settings were given.
    for (int c = 0; c < 5; ++c) {
        const QString text = dlg->Model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(metrics.horizontalAdvance(text), Header()->sectionSize(c)) << c;
    }
}

TEST_F(Details, CsvAfterASortAndAColumnDragFollowsTheWindowAndAFailureIsTold) {
    OpenAll();
    ClickHeader(3);               // by size, smallest first
    // Size is column 3 and also stands at place 3 by default, so the places given here move it to
    // the front: size, extension, name, folder, date.
    Header()->moveSection(3, 0);  // the size column shown first
    const std::string path = temp.filePath(QStringLiteral("d.csv")).toStdString();
    ASSERT_FALSE(dlg->SaveCsv(path).Failed());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromStdString(TextCodec::Decode(file.readAll().toStdString()))
            .split(QStringLiteral("\r\n"));
    // The header, eight rows and the empty piece after the last line end make 10. Stopping here on
    // another number keeps lines[r] below in range.
    ASSERT_EQ(lines.size(), 1 + dlg->Model()->rowCount() + 1);  // the last CR LF ends the text
    // The file gives sizes in bytes although the window shows kilobytes, and its header says so.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"サイズ(B)\",\"拡張子\",\"名前\"")))
        << lines[0].toStdString();
    // Sizes in bytes, in the window's order; folders have none and come first.
    QStringList sizes;
    for (int r = 1; r <= dlg->Model()->rowCount(); ++r)
        sizes << lines[r].section(QLatin1Char(','), 0, 0);
    EXPECT_EQ(sizes, (QStringList{"", "", "", "0", "50", "100", "200", "300"}));

    // A place where no file can be made: the error, and nothing written.
    QFile blocker(temp.filePath(QStringLiteral("blocker")));
    // An ordinary file stands where the path needs a folder, so "blocker/d.csv" cannot be created
    // whatever the user's rights.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    choosers.exportName = [&](const std::string&) {
        return temp.filePath(QStringLiteral("blocker/d.csv")).toStdString();
    };
    QString shown, why;
    // The message box runs its own event loop inside OnSaveCsv, so the timer has to be set before
    // the call. It fires in that loop, notes both texts and closes the box; without a box the
    // texts stay empty and the checks below fail.
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            why = box->informativeText();
            box->close();
        }
    });
    dlg->OnSaveCsv();
    EXPECT_EQ(shown, QStringLiteral("エラーが発生しました"));
    // The path is put in place of %1, so the message must name the very file that was chosen and
    // the reason it could not be made.
    EXPECT_EQ(why, QStringLiteral("詳細の一覧を「%1」に保存できませんでした。"
                                  "パスの途中にフォルダでなくファイルがあります。")
                       .arg(temp.filePath(QStringLiteral("blocker/d.csv"))));
}

}  // namespace
