#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Commands.h"
#include "app/MainFrame.h"
#include "dialogs/UpDownEdit.h"
#include "document/QuenlarkDoc.h"
#include "engine/ScanOptions.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "support/AppFixture.h"
#include "support/MemoryWindow.h"

namespace {

void MakeTree(const TempFolder& t) {
    t.File("a.txt", 1024 * 1024 * 3);
    t.File("b.txt", 1024);
    t.File("c.log", 10);
}

template <class W>
W* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<W*>(QString::fromLatin1(name));
}

}  // namespace

class CommandsTest : public AppFixture {
  protected:
    // Runs the settings command; edit changes the open dialog, then presses its button.
    void Settings(const std::function<void(QWidget*)>& edit, const char* button = "ok") {
        ModalAnswer answer;
        answer.Arm([&, button](QWidget* w) {
            edit(w);
            Child<QPushButton>(w, button)->click();
        });
        Trigger(Cmd::kSettings);
        ASSERT_TRUE(answer.seen);
        Idle();
    }
};

TEST_F(CommandsTest, ChangingTheUnitRelabelsAndReformatsWithoutCounting) {
    MakeTree(tree_);
    Start({tree_.Path()});
    EXPECT_EQ(View().RowText(2, 2), "3,073KB");
    tree_.File("new.md", 5);  // a recount would show it
    Settings([](QWidget* w) { Child<QComboBox>(w, "1000")->setCurrentIndex(3); });
    EXPECT_EQ(Doc().SizeUnit, 3);
    EXPECT_EQ(View().model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("サイズ(MB)"));
    EXPECT_EQ(View().RowCount(), 3) << "no count was run";
    EXPECT_EQ(View().RowText(2, 2), "3.00MB");
}

TEST_F(CommandsTest, PolicyAndSubfoldersTakeEffectLater) {
    Start();
    Settings([](QWidget* w) {
        Child<QAbstractButton>(w, "1012")->click();
        Child<QAbstractButton>(w, "1022")->click();
    });
    EXPECT_EQ(Doc().MaidoClear, 2);
    EXPECT_FALSE(Doc().SearchSubF);
    EXPECT_EQ(Frame().Pane(3)->text(), QStringLiteral("指定"));
}

TEST_F(CommandsTest, RecentCountAndClear) {
    std::string ini = "[Folder Section]\n";
    for (int i = 0; i < 6; ++i)
        ini += "Saikin0" + std::to_string(i) + "=/f" + std::to_string(i) + "\n";
    WriteIni(ini);
    Start();
    ASSERT_EQ(Doc().recentFolders.size(), 6u);
    const std::vector<std::string> before(Doc().recentFolders.begin(), Doc().recentFolders.end());
    Settings([](QWidget* w) { Child<UpDownEdit>(w, "1003")->setNumber(3); });
    EXPECT_EQ(std::vector<std::string>(Doc().recentFolders.begin(), Doc().recentFolders.end()),
              std::vector<std::string>(before.begin(), before.begin() + 3));
    // Clear, then Cancel: the list is emptied all the same, nothing else changes.
    const int unit = Doc().SizeUnit;
    Settings(
        [](QWidget* w) {
            Child<QComboBox>(w, "1000")->setCurrentIndex(0);
            Child<QPushButton>(w, "1005")->click();
        },
        "cancel");
    EXPECT_TRUE(Doc().recentFolders.empty());
    EXPECT_EQ(Doc().SizeUnit, unit);
    // With nothing to clear the button starts disabled.
    bool clearEnabled = true;
    Settings([&](QWidget* w) { clearEnabled = Child<QPushButton>(w, "1005")->isEnabled(); },
             "cancel");
    EXPECT_FALSE(clearEnabled);
}

TEST_F(CommandsTest, AlwaysOnTopFollowsTheBoxAtOnce) {
    Start();
    bool checked = true;
    Settings([&](QWidget* w) {
        checked = Child<QAbstractButton>(w, "1006")->isChecked();
        Child<QAbstractButton>(w, "1006")->click();
    });
    EXPECT_FALSE(checked);
    EXPECT_TRUE(Frame().IsTopmost());
    Settings([&](QWidget* w) {
        checked = Child<QAbstractButton>(w, "1006")->isChecked();
        Child<QAbstractButton>(w, "1006")->click();
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(Frame().IsTopmost());
}

// A second count under each policy, the prompt answered by the test where it is asked.
TEST_F(CommandsTest, SecondCountFollowsThePolicy) {
    tree_.File("one/a.txt", 1);
    tree_.File("two/b.log", 1);
    const std::string one = tree_ / "one", two = tree_ / "two";
    struct Case {
        int policy;
        int answer;  // 0: no prompt expected
        std::vector<std::string> rows;
    } cases[] = {
        {0, 0, {"<フォルダ>", "log"}},    {1, 0, {"<フォルダ>", "log", "txt"}},
        {2, 1015, {"<フォルダ>", "log"}}, {2, 1016, {"<フォルダ>", "log", "txt"}},
        {2, 2, {"<フォルダ>", "txt"}},  // Escape: nothing counted, nothing changed
    };
    for (const Case& c : cases) {
        WriteIni("[Quenlark Section]\nMaidoClear=" + std::to_string(c.policy) + "\n");
        Start({one});
        CQuenlarkView::SetFolderChooser([&](QWidget*) { return two; });
        ModalAnswer prompt;
        if (c.answer)
            prompt.Arm([&](QWidget* w) {
                if (c.answer == 2)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    Child<QPushButton>(w, c.answer == 1015 ? "1015" : "1016")->click();
            });
        Trigger(Cmd::kChooseFolder);
        WaitUntil([&] { return !View().Busy() && View().RowCount() > 0; });
        Idle();
        EXPECT_EQ(prompt.seen, c.answer != 0) << c.policy << " " << c.answer;
        EXPECT_EQ(Column(0), c.rows) << c.policy << " " << c.answer;
        const std::size_t recent = c.answer == 2 ? 1 : 2;
        EXPECT_EQ(Doc().recentFolders.size(), recent) << c.policy << " " << c.answer;
        CQuenlarkView::SetFolderChooser({});
        app_.reset();
        std::remove(IniPath().c_str());
    }
}

TEST_F(CommandsTest, RefreshAfterAddedCountsWalksBothAgain) {
    tree_.File("one/a.txt", 1);
    tree_.File("two/b.log", 1);
    WriteIni("[Quenlark Section]\nMaidoClear=1\n");
    Start({tree_ / "one"});
    CQuenlarkView::SetFolderChooser([&](QWidget*) { return tree_ / "two"; });
    Trigger(Cmd::kChooseFolder);
    CQuenlarkView::SetFolderChooser({});
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() == 3; }));
    tree_.File("one/c.md", 1);
    tree_.File("two/d.md", 1);
    Trigger(Cmd::kRefresh);
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() == 4; }));
    EXPECT_EQ(View().RowText(2, 0), "md");
    EXPECT_EQ(View().RowText(2, 1), "2");
    const std::vector<std::string> order(Doc().newFolders.begin(), Doc().newFolders.end());
    EXPECT_EQ(order, (std::vector<std::string>{tree_ / "one", tree_ / "two"}));
}

TEST(ShortCountTest, FoldersLeftUnopenedAreSaid) {
    MemoryDirSource source(PathRules::Posix());
    source.AddFile("/t/a/x.txt", 1);
    source.AddFile("/t/b/y.txt", 1);
    source.SetOutOfDescriptors("/t/b", -1);
    MemoryWindow window(source, 2);
    CMainFrame& frame = window.frame;
    ModalAnswer warning;
    warning.Arm();
    frame.View().OnStartupCount({"/t"});
    ASSERT_TRUE(WaitUntil([&] { return warning.seen; }));
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("1 個のフォルダは")))
        << warning.text.toStdString();
    EXPECT_EQ(frame.View().RowText(1, 0), "txt");
    EXPECT_EQ(frame.View().RowText(1, 1), "1");
}

TEST_F(CommandsTest, PrintCommandsOpenTheirDialogs) {
    MakeTree(tree_);
    Start({tree_.Path()});
    const struct {
        int command;
        const char* title;
    } cases[] = {
        {Cmd::kPrint, "印刷"},
        {Cmd::kPrintPreview, "印刷プレビュー"},
        {Cmd::kPrintSetup, "プリンタの設定"},
        {Cmd::kAbout, nullptr},
    };
    for (const auto& c : cases) {
        ModalAnswer dialog;
        dialog.Arm([](QWidget* w) { w->close(); });
        Trigger(c.command);
        ASSERT_TRUE(WaitUntil([&] { return dialog.seen; })) << c.command;
        if (c.title) {
            EXPECT_EQ(dialog.title, QString::fromUtf8(c.title)) << c.command;
        } else {
            EXPECT_FALSE(dialog.title.isEmpty());
        }
    }
}
