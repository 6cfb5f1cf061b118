/*
 * Runs the results list's commands offscreen and checks the rows, settings and recent folders they
 * leave. A test puts files in a temporary folder or an in-memory source, writes settings to the
 * profile, and calls Show, which builds document, count runner and view in that order. Counts
 * finish later, so tests wait on the view's state before reading rows. Prompts block the command
 * that opens them, so their answer is armed before the command is called.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "details/ExtMaiDlg.h"
#include "dialogs/UpDownEdit.h"
#include "dialogs/ZenkaiDlg.h"
#include "document/QuenlarkDoc.h"
#include "engine/ScanOptions.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "support/FakeChoosers.h"
#include "support/GuiWait.h"
#include "support/TempFolder.h"
#include "view/CountRunner.h"
#include "view/QuenlarkView.h"

namespace {

// Searches all descendants of the dialog for a widget with both this type and this object name,
// and gives null if there is none. Callers use the result at once, so the names here must match
// the ones the dialogs set.
template <class W>
W* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<W*>(QString::fromLatin1(name));
}

// The results list alone over a document whose settings live in memory, shown offscreen.
class ViewCommands : public ::testing::Test {
  protected:
    // Harmless after a test has already called Drop, since resetting an empty pointer does
    // nothing.
    void TearDown() override { Drop(); }

    // Makes the document from the settings in profile_ and shows the list; with args, runs the
    // start-up count on them and waits until its rows are shown.
    void Show(const std::vector<std::string>& args = {}, ScanOptions scan = DefaultScanOptions()) {
        // The view is built on the document and the runner, so both come first. Call Drop before a
        // second Show: assigning doc_ here destroys the old document, which a live view would
        // still refer to.
        doc_ = std::make_unique<CQuenlarkDoc>(profile_, 1920, scan);
        runner_ = std::make_unique<CountRunner>();
        view_ = std::make_unique<CQuenlarkView>(*doc_, profile_, *runner_);
        view_->SetChoosers(choosers_);
        view_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        if (!args.empty()) {
            view_->OnStartupCount(args);
            // A fatal assertion leaves only this function; the test that called Show goes on.
            ASSERT_TRUE(WaitUntil([this] { return view_->CountsDone() > 0; }));
        }
    }

    // Ends the list and then its document, as the window does when it closes.
    void Drop() {
        // Reverse order of building, so the view never outlives what it was given.
        view_.reset();
        runner_.reset();
        doc_.reset();
    }

    // Runs the settings command; edit changes the open dialog, then presses its button.
    void Settings(const std::function<void(QWidget*)>& edit, const char* button = "ok") {
        // Armed before OnSettings, because the dialog has to be answered while that call is still
        // running; seen then proves that it did open.
        ModalAnswer answer;
        answer.Arm([&, button](QWidget* w) {
            edit(w);
            Child<QPushButton>(w, button)->click();
        });
        view_->OnSettings();
        ASSERT_TRUE(answer.seen);
    }

    // Texts of one column from top to bottom, so comparing the result checks the order of the rows
    // as well as their content.
    std::vector<std::string> Column(int c) const {
        std::vector<std::string> v;
        for (int r = 0; r < view_->RowCount(); ++r) v.push_back(view_->RowText(r, c));
        return v;
    }

    CQuenlarkView& View() const { return *view_; }
    CQuenlarkDoc& Doc() const { return *doc_; }

    // Survives Drop, so what one Show stored is there for the next. Declared ahead of the document
    // and view, it is also destroyed after them.
    MemoryProfile profile_;
    FakeChoosers choosers_;
    TempFolder tree_;  // what the tests count
    std::unique_ptr<CQuenlarkDoc> doc_;
    std::unique_ptr<CountRunner> runner_;
    std::unique_ptr<CQuenlarkView> view_;
};

TEST_F(ViewCommands, ChangingTheUnitRelabelsAndReformatsWithoutCounting) {
    tree_.File("a.txt", 1024 * 1024 * 3);
    tree_.File("b.txt", 1024);
    tree_.File("c.log", 10);
    Show({tree_.Path()});
    // Row 2 is txt, after the folder row and log: 3145728 + 1024 bytes = 3073 KB exactly. In the
    // larger unit, 3073 / 1024 = 3.0009, shown as 3.00MB.
    EXPECT_EQ(View().RowText(2, 2), "3,073KB");
    tree_.File("new.md", 5);  // a recount would show it
    Settings([](QWidget* w) { Child<QComboBox>(w, "unit")->setCurrentIndex(3); });
    EXPECT_EQ(Doc().SizeUnit, 3);
    EXPECT_EQ(View().model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("サイズ(MB)"));
    EXPECT_EQ(View().RowCount(), 3) << "no count was run";
    EXPECT_EQ(View().RowText(2, 2), "3.00MB");
}

TEST_F(ViewCommands, RecentCountAndClear) {
    for (int i = 0; i < 6; ++i)
        profile_.WriteProfileString("Folder Section", "Saikin0" + std::to_string(i),
                                    "/f" + std::to_string(i));
    Show();
    ASSERT_EQ(Doc().recentFolders.size(), 6u);
    // A copy, because the settings command shortens the document's own list.
    const std::vector<std::string> before(Doc().recentFolders.begin(), Doc().recentFolders.end());
    Settings([](QWidget* w) { Child<UpDownEdit>(w, "recent-count")->setNumber(3); });
    EXPECT_EQ(std::vector<std::string>(Doc().recentFolders.begin(), Doc().recentFolders.end()),
              std::vector<std::string>(before.begin(), before.begin() + 3));
    // Clear, then Cancel: the list is emptied all the same, nothing else changes.
    const int unit = Doc().SizeUnit;
    Settings(
        [](QWidget* w) {
            Child<QComboBox>(w, "unit")->setCurrentIndex(0);
            Child<QPushButton>(w, "clear-recent")->click();
        },
        "cancel");
    EXPECT_TRUE(Doc().recentFolders.empty());
    EXPECT_EQ(Doc().SizeUnit, unit);
    // With nothing to clear the button starts disabled.
    bool clearEnabled = true;
    // clearEnabled starts as true, so the check below passes only if the dialog opened and its
    // button was found disabled.
    Settings([&](QWidget* w) { clearEnabled = Child<QPushButton>(w, "clear-recent")->isEnabled(); },
             "cancel");
    EXPECT_FALSE(clearEnabled);
}

// A second count under each policy, the prompt answered by the test where it is asked.
TEST_F(ViewCommands, SecondCountFollowsThePolicy) {
    // One extension per folder, so the rows tell what happened: log alone means the first count
    // was replaced, both mean it was added to, txt alone means the second never ran.
    tree_.File("one/a.txt", 1);
    tree_.File("two/b.log", 1);
    const std::string one = tree_ / "one", two = tree_ / "two";
    struct Case {
        int policy;
        int answer;  // 0: no prompt expected
        std::vector<std::string> rows;
    } cases[] = {
        {0, 0, {"<フォルダ>", "log"}},
        {1, 0, {"<フォルダ>", "log", "txt"}},
        {2, CZenkaiDlg::kClear, {"<フォルダ>", "log"}},
        {2, CZenkaiDlg::kAdd, {"<フォルダ>", "log", "txt"}},
        {2, 2, {"<フォルダ>", "txt"}},  // Escape: nothing counted, nothing changed
    };
    for (const Case& c : cases) {
        // The profile outlives each case; without this, folders remembered from the case before
        // would add to the recent list counted below.
        profile_.DeleteProfileSection("Folder Section");
        profile_.WriteProfileString("Quenlark Section", "MaidoClear", std::to_string(c.policy));
        Show({one});
        choosers_.folder = [&] { return two; };
        ModalAnswer prompt;
        if (c.answer)
            prompt.Arm([&](QWidget* w) {
                // Escape is tried first, so the table works only while kClear and kAdd are neither
                // 2 nor 0.
                if (c.answer == 2)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    Child<QPushButton>(w, c.answer == CZenkaiDlg::kClear ? "clear" : "add")
                        ->click();
            });
        View().OnChooseFolder();
        // After Escape this holds at once, as the first count's rows are still there.
        WaitUntil([&] { return !View().Busy() && View().RowCount() > 0; });
        EXPECT_EQ(prompt.seen, c.answer != 0) << c.policy << " " << c.answer;
        EXPECT_EQ(Column(0), c.rows) << c.policy << " " << c.answer;
        // A cleared first count still leaves its folder among the recent ones; only Escape keeps
        // the second folder out.
        const std::size_t recent = c.answer == 2 ? 1 : 2;
        EXPECT_EQ(Doc().recentFolders.size(), recent) << c.policy << " " << c.answer;
        Drop();
    }
}

TEST_F(ViewCommands, RefreshAfterAddedCountsWalksBothAgain) {
    tree_.File("one/a.txt", 1);
    tree_.File("two/b.log", 1);
    profile_.WriteProfileString("Quenlark Section", "MaidoClear", "1");
    Show({tree_ / "one"});
    choosers_.folder = [&] { return tree_ / "two"; };
    View().OnChooseFolder();
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() == 3; }));
    // One md file in each folder: a refresh that walked only the last folder would show 1 for md,
    // not 2.
    tree_.File("one/c.md", 1);
    tree_.File("two/d.md", 1);
    View().OnRefresh();
    ASSERT_TRUE(WaitUntil([&] { return View().RowCount() == 4; }));
    EXPECT_EQ(View().RowText(2, 0), "md");
    EXPECT_EQ(View().RowText(2, 1), "2");
    const std::vector<std::string> order(Doc().newFolders.begin(), Doc().newFolders.end());
    EXPECT_EQ(order, (std::vector<std::string>{tree_ / "one", tree_ / "two"}));
}

TEST_F(ViewCommands, FoldersLeftUnopenedAreSaid) {
    MemoryDirSource source(PathRules::Posix());
    source.AddFile("/t/a/x.txt", 1);
    source.AddFile("/t/b/y.txt", 1);
    source.SetOutOfDescriptors("/t/b", -1);
    ScanProgress progress;  // where the count tells of the folders it could not open
    ScanOptions scan;
    scan.progress = &progress;
    scan.rules = &PathRules::Posix();
    scan.source = &source;
    scan.threads = 2;
    // No start-up arguments here, since the count must not begin before the warning's answer is
    // armed.
    Show({}, scan);
    ModalAnswer warning;
    warning.Arm();
    View().OnStartupCount({"/t"});
    ASSERT_TRUE(WaitUntil([&] { return warning.seen; }));
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("1 個のフォルダは")))
        << warning.text.toStdString();
    // The folder that could be opened is still counted: x.txt gives 1, and y.txt in the unopened
    // folder is left out.
    EXPECT_EQ(View().RowText(1, 0), "txt");
    EXPECT_EQ(View().RowText(1, 1), "1");
}

TEST_F(ViewCommands, TheDetailsWindowOpensFilesThroughTheListsChoosers) {
    tree_.File("a.txt", 1);
    Show({tree_.Path()});
    std::vector<std::string> opened;
    choosers_.opener = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    const std::vector<std::string> keys = Column(0);
    // The row is looked up by its key, so the test doesn't depend on where txt is sorted.
    const auto txt = std::find(keys.begin(), keys.end(), "txt");
    ASSERT_NE(txt, keys.end());
    View().selectRow(static_cast<int>(txt - keys.begin()));
    View().ShowDetails();
    CExtMaiDlg* details = View().Details();
    ASSERT_NE(details, nullptr);
    auto* list = details->findChild<QTableView*>();
    ASSERT_NE(list, nullptr);
    list->selectAll();
    // Accepting the window opens the selected files; the opener set above records each path
    // instead of starting a program.
    details->accept();
    EXPECT_EQ(opened, std::vector<std::string>{tree_ / "a.txt"});
}

}  // namespace
