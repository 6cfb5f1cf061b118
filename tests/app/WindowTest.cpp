#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "Commands.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

// Three extensions, a file without one, two folders.
void MakeSmallTree(const TempFolder& t) {
    t.File("a.txt", 1024);
    t.File("b.TXT", 2048);
    t.File("c.log", 10);
    t.File("README", 1229);
    t.File("sub/d.cpp", 5000);
    t.File("sub/e.cpp", 100);
    t.File("sub/f.cpp", 1);
    t.File("sub/g.cpp", 0);
    t.Folder("empty");
}

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace

class WindowTest : public AppFixture {};

TEST_F(WindowTest, FirstStartUsesTheDefaults) {
    Start();
    const QRect work = WorkArea();
    EXPECT_EQ(Frame().geometry(), QRect(work.x() + 64, work.y() + 64, 234, 288));
    EXPECT_FALSE(Frame().ToolBar()->isVisible());
    EXPECT_TRUE(Frame().statusBar()->isVisible());
    EXPECT_FALSE(Frame().IsTopmost());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("クエンラーク"));
    EXPECT_EQ(View().RowCount(), 0);
    EXPECT_EQ(Frame().Pane(0)->text(), QStringLiteral("0種類"));
    EXPECT_EQ(Frame().Pane(1)->text(), QStringLiteral("0ファイル"));
    EXPECT_EQ(Frame().Pane(2)->text(), QStringLiteral("0B"));
    EXPECT_EQ(Frame().Pane(3)->text(), QStringLiteral("消去"));
    for (int id : {Cmd::kClear, Cmd::kRefresh, Cmd::kSelectAll, Cmd::kInvertSelection})
        EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    Frame().RebuildRecentMenu();
    const QList<QAction*> recent = Frame().RecentMenu()->actions();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent[0]->text(), QStringLiteral("(なし)"));
    EXPECT_FALSE(recent[0]->isEnabled());
    // The headers of an empty list.
    const QAbstractItemModel* m = View().model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("拡張子"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("数"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("サイズ(KB)"));
}

TEST_F(WindowTest, TheWindowAndItsDialogsShowTheProgramsIcon) {
    Start();
    const QImage icon = QIcon(QStringLiteral(":/quenlark.png")).pixmap(32).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(Frame().windowIcon().pixmap(32).toImage(), icon);
    QImage settings;
    ModalAnswer answer;
    answer.Arm([&](QWidget* w) {
        settings = w->windowIcon().pixmap(32).toImage();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    Trigger(Cmd::kSettings);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(settings, icon);
}

TEST_F(WindowTest, StartsFromTheSettingsFile) {
    WriteIni(
        "[Frame Section]\nToolBarShowF=1\nStatusBarShowF=0\nTemaeF=1\nSizeW=300\nSizeH=200\n"
        "IchiX=10\nIchiY=20\n[Quenlark Section]\nSizeUnit=3\nMaidoClear=1\nCtlColWidth00=90\n"
        "CtlColWidth01=40\nCtlColWidth02=110\nCtlColIndex00=2\nCtlColIndex01=0\n"
        "CtlColIndex02=1\n");
    Start();
    const QRect work = WorkArea();
    EXPECT_EQ(Frame().geometry(), QRect(work.x() + 10, work.y() + 20, 300, 200));
    EXPECT_TRUE(Frame().ToolBar()->isVisible());
    EXPECT_FALSE(Frame().statusBar()->isVisible());
    EXPECT_TRUE(Frame().IsTopmost());
    const QHeaderView* h = View().horizontalHeader();
    EXPECT_EQ(h->sectionSize(0), 90);
    EXPECT_EQ(h->sectionSize(1), 40);
    EXPECT_EQ(h->sectionSize(2), 110);
    EXPECT_EQ(h->logicalIndex(0), 2);
    EXPECT_EQ(h->logicalIndex(1), 0);
    EXPECT_EQ(h->logicalIndex(2), 1);
    EXPECT_EQ(View().model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("サイズ(MB)"));
    EXPECT_EQ(Frame().Pane(3)->text(), QStringLiteral("追加"));
}

TEST_F(WindowTest, ToolbarHoldsTheFiveButtonsWithTheirTips) {
    Start();
    std::vector<std::pair<int, QString>> buttons;
    for (QAction* a : Frame().ToolBar()->actions())
        buttons.emplace_back(a->isSeparator() ? 0 : a->data().toInt(), a->toolTip());
    const std::vector<std::pair<int, QString>> expected = {
        {Cmd::kChooseFolder, QStringLiteral("フォルダ選択")},
        {Cmd::kClear, QStringLiteral("クリア")},
        {0, QString()},
        {Cmd::kFileSaveAs, QStringLiteral("集計結果を保存")},
        {Cmd::kPrint, QStringLiteral("印刷")},
        {0, QString()},
        {Cmd::kAbout, QStringLiteral("バージョン情報")},
    };
    ASSERT_EQ(buttons.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(buttons[i].first, expected[i].first) << i;
        if (expected[i].first) {
            EXPECT_EQ(buttons[i].second, expected[i].second) << i;
        }
    }
    EXPECT_EQ(Frame().ToolBar()->iconSize(), QSize(16, 15));
}

TEST_F(WindowTest, MenusHoldEveryItemWithItsKeys) {
    Start();
    QStringList seen;
    for (QAction* top : Frame().menuBar()->actions()) {
        seen << top->text();
        for (QAction* a : top->menu()->actions()) {
            if (a->isSeparator()) {
                seen << QStringLiteral("-");
                continue;
            }
            QString t = a->text();
            if (!a->shortcut().isEmpty())
                t += QLatin1Char('\t') + a->shortcut().toString(QKeySequence::PortableText);
            seen << t;
        }
    }
    const QStringList expected = {
        "ファイル(&F)",
        "フォルダ選択(&I)...",
        "集計結果を保存(&A)...",
        "-",
        "印刷(&P)...\tCtrl+P",
        "印刷プレビュー(&V)",
        "プリンタの設定(&R)...",
        "-",
        "最近選択したフォルダ",
        "-",
        "終了(&X)",
        "表示(&V)",
        "ツールバー(&T)",
        "ステータスバー(&S)",
        "-",
        "集計結果をクリア(&N)",
        "最新の情報に更新(&R)\tF5",
        "-",
        "すべて選択(&A)\tCtrl+A",
        "選択の切り替え(&I)",
        "-",
        "統計(&G)...",
        "ツリーマップ(&M)...",
        "-",
        "設定(&O)...",
        "ヘルプ(&H)",
        "バージョン情報(&A)...",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowTest, PanesAreAsWideAsTheirTemplates) {
    Start();
    const char* templates[] = {"000種類", "000,000ファイル", "0,000MB", "新規"};
    int left = -1;
    for (int i = 0; i < 4; ++i) {
        QLabel* pane = Frame().Pane(i);
        const int text = pane->fontMetrics().horizontalAdvance(QString::fromUtf8(templates[i]));
        EXPECT_GE(pane->contentsRect().width(), text) << i;
        EXPECT_LE(pane->contentsRect().width(), text + 12) << i;
        EXPECT_GT(pane->x(), left) << "panes run left to right";
        left = pane->x();
    }
}

TEST_F(WindowTest, CommandLineCountShowsTheGroups) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    // Sorted by extension: the folders, the files without extension, then A to Z.
    // The folders: the counted folder itself and the two below it.
    EXPECT_EQ(Rows(), (Table{{"<フォルダ>", "3", ""},
                             {"<なし>", "1", "1.20KB"},
                             {"cpp", "4", "4.98KB"},
                             {"log", "1", "0.00KB"},
                             {"txt", "2", "3.00KB"}}));
    EXPECT_EQ(Frame().Pane(0)->text(), QStringLiteral("4種類"));
    EXPECT_EQ(Frame().Pane(1)->text(), QStringLiteral("8ファイル"));
    EXPECT_EQ(Frame().Pane(2)->text(), QStringLiteral("9.19KB"));
    for (int id : {Cmd::kClear, Cmd::kRefresh, Cmd::kSelectAll, Cmd::kInvertSelection})
        EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;
    // One argument: it is remembered.
    ASSERT_EQ(Doc().recentFolders.size(), 1u);
    EXPECT_EQ(Doc().recentFolders.front(), tree_.Path());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("クエンラーク"));
}

TEST_F(WindowTest, CommandLineArgumentsThatNameNothingAreSkipped) {
    MakeSmallTree(tree_);
    Start({tree_ / "sub", tree_ / "missing"});
    EXPECT_EQ(Rows(), (Table{{"<フォルダ>", "1", ""}, {"cpp", "4", "4.98KB"}}));
    EXPECT_TRUE(Doc().recentFolders.empty()) << "two arguments are not remembered";
}

TEST_F(WindowTest, CommandLineFileIsCountedNotOpened) {
    MakeSmallTree(tree_);
    Start({tree_ / "c.log"});
    EXPECT_EQ(Rows(), (Table{{"log", "1", "0.00KB"}}));
    EXPECT_EQ(Doc().recentFolders.front(), tree_ / "c.log");
}

TEST_F(WindowTest, HeaderClicksFollowTheSortRule) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    QHeaderView* h = View().horizontalHeader();
    auto click = [&](int logical) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(logical) + 5, h->height() / 2));
        Idle();
    };
    click(1);  // count: larger first
    EXPECT_EQ(Column(1), (std::vector<std::string>{"4", "3", "2", "1", "1"}));
    EXPECT_EQ(Column(0)[0], "cpp");
    click(1);  // again: smaller first
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "1", "2", "3", "4"}));
    EXPECT_TRUE(Doc().CtlOrder);
    click(2);  // size: larger first, the direction back to normal
    EXPECT_EQ(Column(0), (std::vector<std::string>{"cpp", "txt", "<なし>", "log", "<フォルダ>"}));
    EXPECT_EQ(Doc().CtlColumn, 2);
    EXPECT_FALSE(Doc().CtlOrder);
    click(0);
    click(0);  // extension reversed: Z to A, then no extension, then folders
    EXPECT_EQ(Column(0), (std::vector<std::string>{"txt", "log", "cpp", "<なし>", "<フォルダ>"}));
}

TEST_F(WindowTest, ANewCountKeepsTheLastSort) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    View().OnColumnClick(1);
    Trigger(Cmd::kRefresh);
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() == 5; }));
    EXPECT_EQ(Column(0).front(), "cpp");
}

TEST_F(WindowTest, DropOfThreeFoldersCountsThemTogether) {
    MakeSmallTree(tree_);
    tree_.File("x/one.md", 3);
    tree_.File("y/two.md", 4);
    Start();
    auto drop = [&](const QStringList& paths) {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        mime->setUrls(urls);
        QWidget* target = View().viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        delete mime;
        ASSERT_TRUE(WaitUntil([&] { return View().RowCount() > 0; }));
        Idle();
    };
    drop({QString::fromStdString(tree_ / "x"), QString::fromStdString(tree_ / "sub"),
          QString::fromStdString(tree_ / "y")});
    EXPECT_EQ(Rows(),
              (Table{{"<フォルダ>", "3", ""}, {"cpp", "4", "4.98KB"}, {"md", "2", "0.00KB"}}));
    EXPECT_TRUE(Doc().recentFolders.empty());
    const std::vector<std::string> order(Doc().newFolders.begin(), Doc().newFolders.end());
    EXPECT_EQ(order, (std::vector<std::string>{tree_ / "x", tree_ / "sub", tree_ / "y"}));

    drop({QString::fromStdString(tree_ / "a.txt")});
    EXPECT_EQ(Rows(), (Table{{"txt", "1", "1.00KB"}}));
    ASSERT_EQ(Doc().recentFolders.size(), 1u);
    EXPECT_EQ(Doc().recentFolders.front(), tree_ / "a.txt");
}

TEST_F(WindowTest, ClearEmptiesTheListAndDisablesItsCommands) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    Trigger(Cmd::kClear);
    EXPECT_EQ(View().RowCount(), 0);
    EXPECT_TRUE(Doc().newFolders.empty());
    EXPECT_TRUE(Doc().earlierFolders.empty());
    for (int id : {Cmd::kClear, Cmd::kRefresh, Cmd::kSelectAll, Cmd::kInvertSelection})
        EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    EXPECT_EQ(Frame().Pane(1)->text(), QStringLiteral("0ファイル"));
    // A disabled command's key does nothing either.
    QTest::keyClick(&View(), Qt::Key_F5);
    Idle();
    EXPECT_EQ(View().RowCount(), 0);
}

TEST_F(WindowTest, RefreshFindsWhatChanged) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    tree_.File("new.md", 7);
    QTest::keyClick(&View(), Qt::Key_F5);
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() == 6; }));
    EXPECT_EQ(Column(0)[3], "log");
    EXPECT_EQ(Column(0)[4], "md");
}

TEST_F(WindowTest, SelectAllAndInvertSelection) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    auto selected = [&] {
        std::vector<int> rows;
        for (const QModelIndex& i : View().selectionModel()->selectedRows())
            rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    View().selectionModel()->select(View().model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Trigger(Cmd::kInvertSelection);
    EXPECT_EQ(selected(), (std::vector<int>{0, 2, 3, 4}));
    Trigger(Cmd::kInvertSelection);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(WindowTest, InertKeysDoNothing) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    View().setCurrentIndex(View().model()->index(2, 0));
    QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&View(), Qt::Key_O, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(View().RowCount(), 5);
}

TEST_F(WindowTest, RecentSubmenuListsTheFoldersNewestFirst) {
    std::string ini = "[Quenlark Section]\nSaikinMax=16\n[Folder Section]\n";
    for (int i = 0; i < 16; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "Saikin%02d=/tmp/folder%d\n", i, i);
        ini += line;
    }
    WriteIni(ini);
    Start();
    Frame().RebuildRecentMenu();
    const QList<QAction*> items = Frame().RecentMenu()->actions();
    ASSERT_EQ(items.size(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(items[i]->data().toInt(), Cmd::kRecentFirst + i);
        EXPECT_EQ(items[i]->text().toStdString(), *std::next(Doc().recentFolders.begin(), i));
        EXPECT_TRUE(items[i]->isEnabled());
    }
}

TEST_F(WindowTest, RecentFolderCommandCountsThatFolder) {
    MakeSmallTree(tree_);
    WriteIni("[Folder Section]\nSaikin00=" + tree_.Path() + "\nSaikin01=" + tree_ / "sub" + "\n");
    Start();
    Frame().RebuildRecentMenu();
    ASSERT_EQ(Frame().RecentMenu()->actions().size(), 2);
    const std::string older = Doc().recentFolders.back();
    Frame().RecentMenu()->actions()[1]->trigger();
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() > 0; }));
    EXPECT_EQ(Doc().recentFolders.front(), older);
}

TEST_F(WindowTest, ContextMenuNeedsASelection) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    ModalAnswer none;
    bool menuShown = false;
    QTimer::singleShot(100, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuShown = true;
            m->close();
        }
    });
    QContextMenuEvent noSelection(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(View().viewport(), &noSelection);
    QTest::qWait(150);
    EXPECT_FALSE(menuShown);

    View().selectRow(2);
    QStringList texts;
    QTimer::singleShot(100, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : m->actions()) texts << a->text();
            m->close();
        }
    });
    QContextMenuEvent withSelection(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(View().viewport(), &withSelection);
    // The same commands, under the same texts, as the main menu's.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("詳細(&D)..."), QStringLiteral("統計(&G)...")}));
    EXPECT_EQ(texts.back(), Frame().Action(Cmd::kStats)->text());
}

TEST_F(WindowTest, CloseWritesEverySection) {
    MakeSmallTree(tree_);
    Start({tree_.Path()});
    const QRect work = WorkArea();
    Frame().setGeometry(work.x() + 30, work.y() + 40, 320, 260);
    Frame().ToolBar()->setVisible(true);
    View().horizontalHeader()->resizeSection(1, 77);
    View().horizontalHeader()->moveSection(1, 0);
    View().OnColumnClick(2);
    Idle();
    Close();
    const std::string ini = IniText();
    for (const char* line :
         {"ToolBarShowF=1", "StatusBarShowF=1", "TemaeF=0", "SizeW=320", "SizeH=260", "IchiX=30",
          "IchiY=40", "CtlColWidth01=77", "CtlColIndex00=1", "CtlColIndex01=0", "CtlColIndex02=2",
          "CtlColumn=2", "CtlOrder=0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    EXPECT_NE(ini.find("Saikin00=" + tree_.Path()), std::string::npos);
}

TEST_F(WindowTest, MaximizedWindowStoresItsRestoredRectangle) {
    Start();
    const QRect work = WorkArea();
    Frame().setGeometry(work.x() + 20, work.y() + 30, 300, 250);
    Idle();
    Frame().showMaximized();
    Idle();
    Close();
    const std::string ini = IniText();
    EXPECT_NE(ini.find("SizeW=300"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SizeH=250"), std::string::npos) << ini;
}

TEST_F(WindowTest, UnreadableSettingsFileIsSaidOnceAndLeftAlone) {
    // A folder where the settings file should be reads as a file that cannot be read.
    ::mkdir(IniPath().c_str(), 0755);
    ModalAnswer warning;
    warning.Arm();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return warning.seen; }));
    EXPECT_TRUE(warning.text.contains(QStringLiteral("この回の設定は保存されません")))
        << warning.text.toStdString();
    EXPECT_TRUE(warning.text.contains(QString::fromStdString(IniPath())));
    ModalAnswer again;
    again.Arm();
    Close();
    QTest::qWait(200);
    EXPECT_FALSE(again.seen);
    struct stat st;
    ASSERT_EQ(::stat(IniPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(WindowTest, SettingsFileInAnEncodingItCannotReadIsSaidOnceAndLeftAlone) {
    // UTF-32 behind its mark: taken for UTF-16, it would get sections nothing could read.
    std::string utf32("\xFF\xFE\0\0", 4);
    for (char c : std::string("[Frame Section]\r\nSizeW=300\r\n")) utf32 += std::string{c, 0, 0, 0};
    std::ofstream(IniPath(), std::ios::binary) << utf32;
    ModalAnswer warning;
    warning.Arm();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return warning.seen; }));
    EXPECT_EQ(warning.text,
              QStringLiteral("設定ファイル「%1」を読み込めません。この回の設定は保存されません。")
                  .arg(QString::fromStdString(IniPath())));
    Close();
    EXPECT_EQ(IniText(), utf32);
}

TEST_F(WindowTest, ReadOnlySettingsFileIsSaidOnceAndLeftAlone) {
    const std::string old = "[Frame Section]\r\nSizeW=300\r\n[Other]\r\nText=x\r\n";
    WriteIni(old);
    // No write bit: the file stays as it is even for root, who could open it to write.
    ASSERT_EQ(::chmod(IniPath().c_str(), 0444), 0);
    ModalAnswer warning;
    warning.Arm();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return warning.seen; }));
    EXPECT_EQ(warning.text,
              QStringLiteral("設定ファイル「%1」に書き込めません。この回の設定は保存されません。")
                  .arg(QString::fromStdString(IniPath())));
    // Read all the same: the window has the stored width.
    EXPECT_EQ(Frame().width(), 300);
    ModalAnswer again;
    again.Arm();
    Frame().resize(400, 300);
    Close();
    QTest::qWait(200);
    EXPECT_FALSE(again.seen);
    EXPECT_EQ(IniText(), old);
}

TEST_F(WindowTest, StoredPlacementIsCorrectedForTheWorkArea) {
    const QRect work = WorkArea();
    struct Case {
        const char* ini;
        QRect expected;
    } cases[] = {
        {"SizeW=100\nSizeH=50\n", QRect(64, 64, 204, 122)},
        {"SizeW=5000\nSizeH=5000\n", QRect(0, 0, work.width(), work.height())},
        {"IchiX=-50\nIchiY=-1\n", QRect(0, 0, 234, 288)},
        {"IchiX=100000\n", QRect(work.width() - 234, 64, 234, 288)},
    };
    for (const Case& c : cases) {
        WriteIni(std::string("[Frame Section]\n") + c.ini);
        Start();
        const QRect got = Frame().geometry();
        const QRect want = c.expected.translated(work.topLeft());
        EXPECT_EQ(got.size(), want.size()) << c.ini;
        // A window placed at the very edge is moved inside by its frame, as window managers do.
        const int frame = std::max(Frame().frameGeometry().width() - got.width(), 0);
        EXPECT_LE(std::abs(got.x() - want.x()), frame) << c.ini;
        EXPECT_LE(std::abs(got.y() - want.y()), std::max(frame, 24)) << c.ini;
        app_.reset();
    }
}

TEST_F(WindowTest, DroppedNameThatIsNotUtf8KeepsItsBytes) {
    const std::string name = "\xff\xfe-folder";
    tree_.File(name + "/a.txt", 1);
    Start();
    auto* mime = new QMimeData;
    QByteArray encoded = "file://" + QByteArray::fromStdString(tree_ / name).toPercentEncoding("/");
    mime->setUrls({QUrl::fromEncoded(encoded)});
    QWidget* target = View().viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    ASSERT_TRUE(WaitUntil([&] { return View().CountsDone() > 0; }));
    delete mime;
    ASSERT_EQ(Doc().newFolders.size(), 1u);
    EXPECT_EQ(Doc().newFolders.front(), tree_ / name);
    EXPECT_EQ(Rows(), (Table{{"<フォルダ>", "1", ""}, {"txt", "1", "0.00KB"}}));
}

TEST_F(WindowTest, RelativeArgumentsOfADeletedWorkingFolderAreSkipped) {
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    tree_.Folder("gone");
    ASSERT_EQ(::chdir((tree_ / "gone").c_str()), 0);
    ASSERT_EQ(::rmdir((tree_ / "gone").c_str()), 0);
    Start({"."});
    ASSERT_EQ(::chdir(here), 0);
    EXPECT_EQ(View().RowCount(), 0) << "the root folder must not be counted";
    EXPECT_TRUE(Doc().newFolders.empty());
}

TEST(UnwritableSettingsTest, TheWindowStillCloses) {
    TempFolder files;
    files.File("blocker", 0);  // the settings file's folder is a file: nothing can be written
    const std::string ini = files / "blocker" + "/Quenlark.ini";
    auto app = std::make_unique<CQuenlarkApp>(std::vector<std::string>{}, ini);
    ASSERT_TRUE(app->InitInstance());
    QSignalSpy closed(app->Frame(), &CMainFrame::closed);
    EXPECT_TRUE(app->Frame()->close());
    EXPECT_EQ(closed.count(), 1);
    app.reset();
    struct stat st;
    EXPECT_NE(::stat(ini.c_str(), &st), 0);
}

struct FigureWidthCase {
    const char* what;
    int storedCount, storedSize;  // the widths in the settings file
    int sizeUnit;
};

class FigureColumns : public AppFixture, public testing::WithParamInterface<FigureWidthCase> {};

// A figure cut at the column's edge reads as another number, on the screen and on paper: the
// count and size columns grow to their widest text, and a width already wider is kept.
TEST_P(FigureColumns, AreNeverNarrowerThanTheirWidestText) {
    const FigureWidthCase& c = GetParam();
    tree_.File("iso/big.iso", 5254607000);
    for (int i = 0; i < 12; ++i) tree_.File("many/f" + std::to_string(i) + ".log", 1);
    WriteIni("[Quenlark Section]\nSizeUnit=" + std::to_string(c.sizeUnit) +
             "\nCtlColWidth01=" + std::to_string(c.storedCount) +
             "\nCtlColWidth02=" + std::to_string(c.storedSize) + "\n");
    Start({tree_.Path()});
    const QHeaderView* header = View().horizontalHeader();
    const QFontMetrics fm = View().fontMetrics();
    for (int column : {1, 2}) {
        EXPECT_GE(header->sectionSize(column), column == 1 ? c.storedCount : c.storedSize)
            << "never narrower than the stored width";
        for (int r = 0; r < View().RowCount(); ++r) {
            const QString text = QString::fromStdString(View().RowText(r, column));
            EXPECT_LT(fm.horizontalAdvance(text), header->sectionSize(column))
                << text.toStdString();
        }
        // What printing reads is the widened width.
        EXPECT_EQ(View().ColumnWidth(column), header->sectionSize(column));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, FigureColumns,
                         testing::Values(FigureWidthCase{"narrow in bytes", 10, 20, 1},
                                         FigureWidthCase{"narrow in kilobytes", 10, 20, 2},
                                         FigureWidthCase{"narrow in the automatic unit", 10, 10, 0},
                                         FigureWidthCase{"already wide", 200, 300, 1}),
                         testsupport::NameFromWhat());

TEST_F(WindowTest, TheSizeUnitChangedToBytesWidensTheSizeColumn) {
    tree_.File("big.iso", 5254607000);
    WriteIni("[Quenlark Section]\nSizeUnit=3\nCtlColWidth02=40\n");
    Start({tree_.Path()});
    const int before = View().horizontalHeader()->sectionSize(2);
    Doc().General().SizeUnit = kUnitBytes;
    View().UpdateSizeHeader();
    const QString text = QString::fromStdString(View().RowText(1, 2));
    EXPECT_EQ(text, QStringLiteral("5,254,607,000B"));
    EXPECT_GT(View().horizontalHeader()->sectionSize(2), before);
    EXPECT_LT(View().fontMetrics().horizontalAdvance(text),
              View().horizontalHeader()->sectionSize(2));
}
