/*
 * Sends commands to the frame and checks their effect on the document, the status bar and the
 * window. A modal command does not return until its dialog closes, so a ModalAnswer is armed
 * before the trigger and its callback works the dialog from inside. The effects are read once the
 * command is over.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "Commands.h"
#include "app/MainFrame.h"
#include "document/QuenlarkDoc.h"
#include "support/AppFixture.h"

namespace {

void MakeTree(const TempFolder& t) {
    t.File("a.txt", 1024 * 1024 * 3);
    t.File("b.txt", 1024);
    t.File("c.log", 10);
}

// Matches type and object name together and gives null when either differs. Callers use the result
// directly, so the dialogs' object names must be kept in step with the ones here.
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

TEST_F(CommandsTest, PolicyAndSubfoldersTakeEffectLater) {
    Start();
    Settings([](QWidget* w) {
        Child<QAbstractButton>(w, "choice-ask")->click();
        Child<QAbstractButton>(w, "subfolders")->click();
    });
    // Value 2 is the policy of asking before each count; the last pane's text follows it.
    EXPECT_EQ(Doc().MaidoClear, 2);
    EXPECT_FALSE(Doc().SearchSubF);
    EXPECT_EQ(Frame().Pane(3)->text(), QStringLiteral("指定"));
}

TEST_F(CommandsTest, AlwaysOnTopFollowsTheBoxAtOnce) {
    Start();
    // Starts as the opposite of what is expected, so a callback that never ran fails the check
    // below.
    bool checked = true;
    Settings([&](QWidget* w) {
        checked = Child<QAbstractButton>(w, "on-top")->isChecked();
        Child<QAbstractButton>(w, "on-top")->click();
    });
    EXPECT_FALSE(checked);
    EXPECT_TRUE(Frame().IsTopmost());
    Settings([&](QWidget* w) {
        checked = Child<QAbstractButton>(w, "on-top")->isChecked();
        Child<QAbstractButton>(w, "on-top")->click();
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(Frame().IsTopmost());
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
        // The About box has no fixed title here, only one that must not be empty.
        if (c.title) {
            EXPECT_EQ(dialog.title, QString::fromUtf8(c.title)) << c.command;
        } else {
            EXPECT_FALSE(dialog.title.isEmpty());
        }
    }
}
