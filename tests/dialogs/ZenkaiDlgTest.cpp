/*
 * Checks the two-button prompt from outside: its layout in dialog units, its texts and icon, the
 * painted pixels, the focus order and the number returned by different ways of closing it. For the
 * last part Answer queues a user action and enters the modal loop, and the action often sends keys
 * to whichever widget has the focus. The final test goes through the static Ask, which hands out
 * no dialog object, so a polling timer has to find the prompt from inside the loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "DialogTestSupport.h"
#include "dialogs/ZenkaiDlg.h"
#include "support/CaseName.h"

using dialogtest::Control;
using dialogtest::FocusName;
using dialogtest::Placement;
using dialogtest::U;

namespace {

// Runs the prompt modally; once it is the active window, user does what a user would. Gives up
// with -99 when the prompt is still open after a few seconds, so a fault cannot hang the run.
int Answer(CZenkaiDlg& prompt, const std::function<void(CZenkaiDlg&)>& user) {
    // Queued before exec because exec blocks; the zero timer fires once the modal loop runs. If
    // the window never becomes active, user is not called and the timer below ends the prompt.
    // Both timers have the prompt as context, so neither fires after it is destroyed.
    QTimer::singleShot(0, &prompt, [&] {
        if (QTest::qWaitForWindowActive(&prompt)) user(prompt);
    });
    QTimer::singleShot(5000, &prompt, [&] { prompt.done(-99); });
    return prompt.exec();
}

struct AnswerCase {
    const char* what;
    std::function<void(CZenkaiDlg&)> user;
    int result;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it the case, which holds a std::function, would be shown as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.what;
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus widget is looked up on every call, so a Tab sent first decides which button gets
    // the next key. Some widget must have the focus, which is why callers wait for the window to
    // become active.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

TEST(ZenkaiDialog, ClientAreaAndControlsKeepTheTemplateGeometry) {
    CZenkaiDlg dlg;
    const DialogUnits du(dlg.font());
    EXPECT_EQ(dlg.size(), QSize(du.X(142), du.Y(59)));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize()) << "the prompt is not resizable";
    const Placement placements[] = {{"icon", 7, 7, 20, 20},
                                    {"text", 34, 15, 101, 9},
                                    {"clear", 23, 38, 46, 14},
                                    {"add", 80, 38, 46, 14}};
    ASSERT_NO_FATAL_FAILURE(dialogtest::ExpectPlacements(dlg, du, placements));
}

TEST(ZenkaiDialog, ShowsItsCaptionTextQuestionMarkAndTwoButtonsOnly) {
    CZenkaiDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), U("クエンラーク"));
    EXPECT_EQ(Control<QLabel>(dlg, "text")->text(), U("前回の集計結果が残っています"));
    EXPECT_EQ(Control<QPushButton>(dlg, "clear")->text(), U("消去(&C)"));
    EXPECT_EQ(Control<QPushButton>(dlg, "add")->text(), U("追加(&A)"));
    EXPECT_TRUE(Control<QPushButton>(dlg, "clear")->isDefault());
    EXPECT_FALSE(Control<QPushButton>(dlg, "add")->isDefault());
    EXPECT_EQ(dlg.findChildren<QPushButton*>().size(), 2) << "no OK or Cancel button";

    const QPixmap shown = Control<QLabel>(dlg, "icon")->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(32, 32));
    // The expected icon is rendered at the same device pixel ratio, since 32 by 32 logical units
    // are 64 by 64 pixels on a screen scaled by 2. Both images are converted to ARGB32 because
    // QImage treats different formats as unequal.
    const QImage expected = dlg.style()
                                ->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, &dlg)
                                .pixmap(QSize(32, 32), shown.devicePixelRatio())
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32), expected)
        << "the style's question mark";
}

TEST(ZenkaiDialog, NoTextIsCutOrMissingAGlyph) {
    CZenkaiDlg dlg;
    auto* text = Control<QLabel>(dlg, "text");
    EXPECT_LE(text->sizeHint().width(), text->width());
    EXPECT_LE(text->sizeHint().height(), text->height());
    EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), text->text()));
    for (auto* button : dlg.findChildren<QPushButton*>()) {
        EXPECT_LE(dialogtest::PushButtonTextWidth(*button), button->width());
        EXPECT_LE(button->fontMetrics().height(), button->height());
        EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), button->text()));
    }
    EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), dlg.windowTitle()));
}

TEST(ZenkaiDialog, PaintsTheIconTextAndButtons) {
    CZenkaiDlg dlg;
    ASSERT_TRUE(dialogtest::ShowActive(dlg));
    const QImage shot = dialogtest::Shot(dlg, "prompt");
    const QColor background = dlg.palette().color(QPalette::Window);
    for (const char* name : {"icon", "text", "clear", "add"})
        EXPECT_GT(dialogtest::InkPixels(shot, Control(dlg, name)->geometry(), background), 20)
            << name;
    // Between the text and the buttons nothing is drawn.
    const DialogUnits du(dlg.font());
    // The text ends at unit 15 + 9 = 24 and the buttons start at 38, so the strip from 28 to 36
    // keeps a margin on both sides. Starting at x 30 keeps it clear of the icon, which ends at 27.
    EXPECT_EQ(dialogtest::InkPixels(shot, du.Rect(30, 28, 110, 8), background), 0);
}

TEST(ZenkaiDialog, TheClearButtonHasTheFocusWhenThePromptOpens) {
    CZenkaiDlg dlg;
    ASSERT_TRUE(dialogtest::ShowActive(dlg));
    EXPECT_EQ(FocusName(dlg), QStringLiteral("clear"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusName(dlg), QStringLiteral("add"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusName(dlg), QStringLiteral("clear")) << "the icon and the text take no focus";
}

class ZenkaiDialogAnswers : public ::testing::TestWithParam<AnswerCase> {};

// 1015 is the answer of the clear button and 1016 that of the add button, as the click rows show.
// Escape and the close box both give 2, not the 0 that a plain QDialog returns when rejected.
TEST_P(ZenkaiDialogAnswers, ExecReturnsTheAnswer) {
    CZenkaiDlg dlg;
    EXPECT_EQ(Answer(dlg, GetParam().user), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ZenkaiDialogAnswers,
    ::testing::Values(
        AnswerCase{"Enter at once", [](CZenkaiDlg&) { Key(Qt::Key_Return); }, 1015},
        AnswerCase{"keypad Enter at once", [](CZenkaiDlg&) { Key(Qt::Key_Enter); }, 1015},
        AnswerCase{"Space at once", [](CZenkaiDlg&) { Key(Qt::Key_Space); }, 1015},
        AnswerCase{"Alt+C", [](CZenkaiDlg&) { Key(Qt::Key_C, Qt::AltModifier); }, 1015},
        AnswerCase{"Alt+A", [](CZenkaiDlg&) { Key(Qt::Key_A, Qt::AltModifier); }, 1016},
        AnswerCase{"Tab then Enter",
                   [](CZenkaiDlg&) {
                       // Tab moves the focus from clear to add, and Return then presses the
                       // focused button, not the one that was the default at opening.
                       Key(Qt::Key_Tab);
                       Key(Qt::Key_Return);
                   },
                   1016},
        AnswerCase{"Tab, Tab, Enter",
                   [](CZenkaiDlg&) {
                       Key(Qt::Key_Tab);
                       Key(Qt::Key_Tab);
                       Key(Qt::Key_Return);
                   },
                   1015},
        AnswerCase{"click 消去 (Clear)",
                   [](CZenkaiDlg& d) { QTest::mouseClick(Control(d, "clear"), Qt::LeftButton); },
                   1015},
        AnswerCase{"click 追加 (Add)",
                   [](CZenkaiDlg& d) { QTest::mouseClick(Control(d, "add"), Qt::LeftButton); },
                   1016},
        AnswerCase{"Escape", [](CZenkaiDlg&) { Key(Qt::Key_Escape); }, 2},
        AnswerCase{"Tab then Escape",
                   [](CZenkaiDlg&) {
                       Key(Qt::Key_Tab);
                       Key(Qt::Key_Escape);
                   },
                   2},
        AnswerCase{"the close box", [](CZenkaiDlg& d) { d.windowHandle()->close(); }, 2},
        AnswerCase{"Alt+O, Alt+K: no such keys, then Escape",
                   [](CZenkaiDlg&) {
                       Key(Qt::Key_O, Qt::AltModifier);
                       Key(Qt::Key_K, Qt::AltModifier);
                       // A Qt button shortcut shows the button pressed and releases it about 100
                       // ms later. The wait outlasts that, so a button answering to either key
                       // would have ended the prompt with its own result before Escape could give
                       // 2.
                       QTest::qWait(150);
                       Key(Qt::Key_Escape);
                   },
                   2}),
    testsupport::NameFromWhat());

TEST(ZenkaiDialog, AskRunsThePromptOverItsParentAndReturnsTheAnswer) {
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const auto& [key, expected] : {std::pair{Qt::Key_A, 1016}, std::pair{Qt::Key_C, 1015}}) {
        QWidget* seenParent = nullptr;
        QString seenTitle;
        QTimer poll;
        poll.setInterval(10);
        // key is a structured binding, which C++17 does not let a lambda capture directly, hence
        // the init-capture.
        QObject::connect(&poll, &QTimer::timeout, [&, key = key] {
            auto* prompt = qobject_cast<CZenkaiDlg*>(QApplication::activeModalWidget());
            if (!prompt || !prompt->isActiveWindow()) return;
            // Stopped before the key is sent, so that the timer cannot send a second one while the
            // prompt is closing. The parent and title are read first too, since the key ends the
            // dialog.
            poll.stop();
            seenParent = prompt->parentWidget();
            seenTitle = prompt->windowTitle();
            QTest::keyClick(prompt, key, Qt::AltModifier);
        });
        poll.start();
        // Tied to poll, so it can never close a later test's dialog.
        QTimer::singleShot(5000, &poll, [] {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->done(-99);
        });
        EXPECT_EQ(CZenkaiDlg::Ask(&owner), expected);
        EXPECT_EQ(seenParent, &owner);
        EXPECT_EQ(seenTitle, U("クエンラーク"));
    }
    EXPECT_EQ(owner.findChildren<CZenkaiDlg*>().size(), 0) << "the prompt lives only during Ask";
}
