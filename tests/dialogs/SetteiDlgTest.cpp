/*
 * Drives the settings dialog CSetteiDlg with real key and mouse events and checks its layout,
 * texts, painting and the values it hands back. Most tests take the same path: Fill writes a
 * Members into the dialog's public fields, ShowActive opens it, input goes to controls found by
 * objectName, and ExpectMembers or single checks read the fields again. Fill has to come before
 * ShowActive, because the controls are expected to take their state from the fields when the
 * dialog is shown. Where a message box may appear, a MessageBoxCatcher has to be alive before OK
 * is pressed. Parameterised suites cover captions, loading, Tab order, refused and accepted
 * numbers, and stepping.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "dialogs/SetteiDlg.h"
#include "dialogs/UpDownEdit.h"
#include "support/CaseName.h"

using dialogtest::Control;
using dialogtest::FocusName;
using dialogtest::MessageBoxCatcher;
using dialogtest::Placement;
using dialogtest::ShowActive;
using dialogtest::U;

namespace {

// Settings as the caller fills them.
struct Members {
    // Unlike the other fields, this one is expected to change as soon as the clear button is
    // pressed and to survive Cancel.
    bool clearRequested;
    // 0 is choice-clear, 1 choice-add and 2 choice-ask, as the load cases below pair them.
    int choice;
    // The index in the unit box: 0 automatic, 1 B, 2 KB, 3 MB, 4 GB; -1 stands for no selection.
    int sizeUnit;
    // The dialog accepts 0 to 16 here.
    int recentCount;
    // This and subfolders are ints used as flags: Fill and ExpectMembers both compare them with 0,
    // so any other value means on.
    int alwaysOnTop;
    int subfolders;
};

// Writes the fields only and touches no control, so on a dialog that is already open it would not
// change what is shown.
void Fill(CSetteiDlg& dlg, const Members& m) {
    dlg.clearRequested = m.clearRequested;
    dlg.settings.MaidoClear = m.choice;
    // The cast also lets -1 through, which the case without a selected unit relies on.
    dlg.settings.SizeUnit = static_cast<ByteUnit>(m.sizeUnit);
    dlg.settings.SaikinMax = m.recentCount;
    dlg.alwaysOnTop = m.alwaysOnTop != 0;
    dlg.settings.SearchSubF = m.subfolders != 0;
}

// Uses EXPECT throughout, so one run reports every field that differs and not just the first.
void ExpectMembers(const CSetteiDlg& dlg, const Members& m) {
    EXPECT_EQ(dlg.clearRequested, m.clearRequested);
    EXPECT_EQ(dlg.settings.MaidoClear, m.choice);
    EXPECT_EQ(dlg.settings.SizeUnit, m.sizeUnit);
    EXPECT_EQ(dlg.settings.SaikinMax, m.recentCount);
    EXPECT_EQ(dlg.alwaysOnTop, m.alwaysOnTop != 0);
    EXPECT_EQ(dlg.settings.SearchSubF, m.subfolders != 0);
}

// Selects everything in the number box and types text over it, as a user does.
void TypeNumber(CSetteiDlg& dlg, const QString& text) {
    // The keys go to the number box itself, so they pass through its own key handling before they
    // reach the text.
    auto* box = Control<UpDownEdit>(dlg, "recent-count");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(box, text);
    // A failure here returns from TypeNumber only; the calling test goes on with whatever text the
    // box holds.
    ASSERT_EQ(box->text(), text);
}

// Add to the results, KB, 8 folders, not on top, subfolders counted. The expected values in the
// tests below are traced from these.
const Members kTypical{false, 1, 2, 8, 0, 1};

}  // namespace

// All positions are worked out from the dialog's own font, so the test holds for whatever font the
// platform supplies.
TEST(SetteiDialog, ClientAreaAndControlsKeepTheTemplateGeometry) {
    CSetteiDlg dlg;
    const DialogUnits du(dlg.font());
    EXPECT_EQ(dlg.size(), QSize(du.X(119), du.Y(213)));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize()) << "the dialog is not resizable";

    const Placement placements[] = {
        {"group-choice", 7, 7, 105, 60},   {"choice-clear", 17, 21, 87, 9},
        {"choice-add", 17, 36, 87, 9},     {"choice-ask", 17, 51, 87, 9},
        {"subfolders", 10, 74, 93, 9},     {"label-unit", 0, 90, 56, 9},
        {"group-recent", 7, 107, 105, 59}, {"recent-count", 21, 123, 39, 14},
        {"label-upto", 63, 125, 44, 9},    {"clear-recent", 39, 143, 39, 14},
        {"on-top", 10, 174, 93, 9},        {"ok", 7, 192, 46, 14},
        {"cancel", 64, 192, 46, 14},
    };
    // The ASSERT inside the helper leaves only the helper; this wrapper ends the test as well,
    // before the controls are used further.
    ASSERT_NO_FATAL_FAILURE(dialogtest::ExpectPlacements(dlg, du, placements));
    // The unit box: the template's place and width; its height there is the dropped list's.
    auto* unit = Control<QComboBox>(dlg, "unit");
    EXPECT_EQ(unit->geometry().topLeft(), du.Rect(59, 88, 50, 59).topLeft());
    EXPECT_EQ(unit->width(), du.X(50));
    EXPECT_GE(unit->height(), unit->sizeHint().height());
    // The group box below starts at 107 units. A rectangle 107 units high from 0 has its bottom()
    // on the pixel row just above that, the last one the closed box may use.
    EXPECT_LE(unit->geometry().bottom(), du.Rect(0, 0, 0, 107).bottom())
        << "the closed box ends above the group box below it";
}

TEST(SetteiDialog, ShowsTheTemplateTexts) {
    CSetteiDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), U("設定 - クエンラーク"));
    const std::pair<const char*, const char*> texts[] = {
        {"choice-clear", "前回の結果は消去(&K)"},
        {"choice-add", "前回の結果に追加(&A)"},
        {"choice-ask", "そのつど指定(&D)"},
        {"subfolders", "サブフォルダも集計(&B)"},
        {"clear-recent", "クリア(&C)"},
        {"on-top", "常に手前に表示(&V)"},
        {"ok", "&OK"},
        {"cancel", "キャンセル"},
    };
    // Looking the controls up as QAbstractButton lets one loop cover radio buttons, check boxes
    // and push buttons.
    for (const auto& [name, text] : texts) {
        auto* button = Control<QAbstractButton>(dlg, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), U(text)) << name;
    }
    EXPECT_EQ(Control<QLabel>(dlg, "label-unit")->text(), U("サイズの単位："));
    // Masks out the horizontal bit, since alignment() also carries vertical flags that would break
    // a plain comparison.
    EXPECT_TRUE(Control<QLabel>(dlg, "label-unit")->alignment() & Qt::AlignRight);
    EXPECT_EQ(Control<QLabel>(dlg, "label-upto")->text(), U("まで表示"));
    EXPECT_EQ(Control<QGroupBox>(dlg, "group-choice")->title(), U("二度目以降の集計"));
    EXPECT_EQ(Control<QGroupBox>(dlg, "group-recent")->title(),
              U("「最近選択したフォルダ」の一覧"));

    auto* unit = Control<QComboBox>(dlg, "unit");
    EXPECT_FALSE(unit->isEditable());
    QStringList items;
    for (int i = 0; i < unit->count(); ++i) items << unit->itemText(i);
    // The order matters as well as the texts: the position of an item is the unit value stored in
    // the settings, so KB has to stay at 2.
    EXPECT_EQ(items, (QStringList{U("（自動）"), U("B"), U("KB"), U("MB"), U("GB")}));

    // Being the default button is what makes Enter work as OK, which several tests below depend
    // on.
    EXPECT_TRUE(Control<QPushButton>(dlg, "ok")->isDefault());
    EXPECT_TRUE(Control<UpDownEdit>(dlg, "recent-count")->alignment() & Qt::AlignRight);
}

// Width alone is not enough: heights are compared too, so that a tall font cannot be clipped, and
// glyphs are checked because a text can fit and still be drawn as empty boxes.
TEST(SetteiDialog, NoTextIsCutOrMissingAGlyph) {
    CSetteiDlg dlg;
    const QFontMetrics fm(dlg.font());
    for (auto* button : dlg.findChildren<QAbstractButton*>()) {
        const auto* push = qobject_cast<QPushButton*>(button);
        const int needed =
            push ? dialogtest::PushButtonTextWidth(*push) : button->sizeHint().width();
        EXPECT_LE(needed, button->width()) << button->objectName().toStdString();
        // The font's full line height, not the height of the letters used, has to fit the button.
        EXPECT_LE(fm.height(), button->height()) << button->objectName().toStdString();
        EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), button->text()));
    }
    for (auto* label : dlg.findChildren<QLabel*>()) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        EXPECT_LE(label->sizeHint().height(), label->height()) << label->objectName().toStdString();
        EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), label->text()));
    }
    for (auto* group : dlg.findChildren<QGroupBox*>()) {
        EXPECT_TRUE(dialogtest::TitleFits(*group));
        EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), group->title()));
    }
    auto* unit = Control<QComboBox>(dlg, "unit");
    EXPECT_LE(unit->sizeHint().width(), unit->width()) << "the widest unit fits the closed box";
    for (int i = 0; i < unit->count(); ++i)
        EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), unit->itemText(i)));
    EXPECT_TRUE(dialogtest::AllGlyphsIn(dlg.font(), dlg.windowTitle()));
}

TEST(SetteiDialog, PaintsEveryTextWhereItsControlSits) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    const QImage shot = dialogtest::Shot(dlg, "settings");
    // Widget coordinates are used as pixel coordinates below. That holds only while the shot has
    // one image pixel per widget pixel, which this checks.
    ASSERT_EQ(shot.size(), dlg.size());
    const QColor background = dlg.palette().color(QPalette::Window);
    for (auto* w : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QGroupBox*>(w)) continue;  // empty inside; its title is a control's top
        // More than 20 dark pixels are asked for, so a few stray ones do not pass as a painted
        // control.
        EXPECT_GT(dialogtest::InkPixels(shot, w->geometry(), background), 20)
            << w->objectName().toStdString() << " painted nothing";
    }
    // Nothing is painted in the band between the two group boxes' frames but the check box.
    const DialogUnits du(dlg.font());
    // The upper group box ends at 7 + 60 = 67 units and the subfolders check box starts at 74, so
    // the rows from 68 to 72 must hold no ink at all.
    EXPECT_EQ(dialogtest::InkPixels(shot, du.Rect(0, 68, 119, 4), background), 0);
}

// One group box at one scale; what also names the image file, so each case needs its own.
struct CaptionCase {
    const char* what;
    const char* group;
    qreal ratio;  // device pixels per pixel
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.what;
}

class SetteiDialogCaptions : public ::testing::TestWithParam<CaptionCase> {};

// A group box's caption is drawn inside the box, on its top line, as dialog templates draw it:
// right of the left edge, left of the right edge, whole.
TEST_P(SetteiDialogCaptions, CaptionSitsInsideItsBoxOnTheTopLine) {
    const CaptionCase& c = GetParam();
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    auto* group = Control<QGroupBox>(dlg, c.group);
    ASSERT_NE(group, nullptr);
    // The image is sized in device pixels: a box 100 wide gives 200 columns at ratio 2. With the
    // ratio set, render() scales to it, while pixel() goes on counting device pixels.
    QImage image(group->size() * c.ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(c.ratio);
    // A new QImage holds undefined pixels, so it is filled first, and with the very colour that
    // marked() compares against.
    image.fill(dlg.palette().color(QPalette::Window));
    group->render(&image);
    if (const char* dir = std::getenv("QUENLARK_SHOT_DIR"))
        image.save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(c.what) +
                   QStringLiteral(".png"));

    const QRgb background = dlg.palette().color(QPalette::Window).rgb();
    // A gray difference above 12 is enough, so that pale frame lines count as drawn.
    auto marked = [&](int x, int y) {  // anything drawn: frame lines and text
        return std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 12;
    };
    // Only pixels darker than gray 110 count as caption, which keeps paler frame lines out of its
    // rectangle.
    auto text = [&](int x, int y) { return qGray(image.pixel(x, y)) < 110; };
    const int w = image.width(), h = image.height();
    // The frame: its top line where a column near the right edge is first marked, its sides
    // where the middle row is first and last marked.
    int top = -1, left = -1, right = -1;
    // Scans downwards near the right edge, away from the start of the caption, whose letters rise
    // above the line and would be met first.
    for (int y = 0; y < h && top < 0; ++y)
        if (marked(w - 5, y)) top = y;
    for (int x = 0; x < w && left < 0; ++x)
        if (marked(x, h / 2)) left = x;
    // Scans inwards from the right. No check on right is needed below: the pixel that set left
    // lies on the same row and stops this scan at the latest.
    for (int x = w - 1; x >= 0 && right < 0; --x)
        if (marked(x, h / 2)) right = x;
    ASSERT_GE(top, 0);
    ASSERT_GE(left, 0);
    // Grows into the bounding box of all the text pixels: uniting a null rectangle with another
    // one gives that other one.
    QRect caption;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (text(x, y)) caption |= QRect(x, y, 1, 1);
    ASSERT_FALSE(caption.isEmpty()) << "no caption drawn";

    // One logical pixel of clearance, which is two image pixels at ratio 2, so touching the frame
    // line does not count as inside.
    EXPECT_GT(caption.left(), left + c.ratio) << "starts inside the box";
    EXPECT_LT(caption.right(), right - c.ratio) << "ends inside the box";
    EXPECT_LT(caption.top(), top) << "stands on the top line";
    EXPECT_GT(caption.bottom(), top) << "stands on the top line, not above it";
    // The advance is in logical pixels and includes the blank margins around the letters, so the
    // ink may be 6 narrower. With an advance of 80 at ratio 2, at least (80 - 6) * 2 = 148 image
    // pixels are needed.
    const int advance = group->fontMetrics().horizontalAdvance(group->title());
    EXPECT_GE(caption.width(), (advance - 6) * c.ratio) << "drawn whole";
}

// Each box is drawn at both ratios, so a caption placed with unscaled offsets shows up at ratio 2.
INSTANTIATE_TEST_SUITE_P(
    Groups, SetteiDialogCaptions,
    ::testing::Values(CaptionCase{"CountsAfterTheFirstAtOneX", "group-choice", 1},
                      CaptionCase{"CountsAfterTheFirstAtTwoX", "group-choice", 2},
                      CaptionCase{"RecentFoldersAtOneX", "group-recent", 1},
                      CaptionCase{"RecentFoldersAtTwoX", "group-recent", 2}),
    testsupport::NameFromWhat());

// The fields to load and what the controls must show for them.
struct LoadCase {
    const char* what;
    Members m;
    const char* checkedRadio;
    const char* unitText;  // shown in the unit box; empty for no selection
    const char* number;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << "choice " << c.m.choice << " unit " << c.m.sizeUnit << " count " << c.m.recentCount;
}

class SetteiDialogLoads : public ::testing::TestWithParam<LoadCase> {};

// Opens the dialog without any input, so whatever is seen comes from the fields alone.
TEST_P(SetteiDialogLoads, ControlsShowTheMembersAndTheFocusIsOnTheCheckedChoice) {
    const LoadCase& c = GetParam();
    CSetteiDlg dlg;
    Fill(dlg, c.m);
    ASSERT_TRUE(ShowActive(dlg));
    // Compares all three radio buttons, so a second checked one fails just as a wrong one does.
    for (const char* radio : {"choice-clear", "choice-add", "choice-ask"})
        EXPECT_EQ(Control<QRadioButton>(dlg, radio)->isChecked(),
                  std::string(radio) == c.checkedRadio)
            << radio;
    // currentText() is empty when no item is selected, which is how the case with unit -1 is
    // recognised.
    EXPECT_EQ(Control<QComboBox>(dlg, "unit")->currentText(), U(c.unitText));
    EXPECT_EQ(Control<UpDownEdit>(dlg, "recent-count")->text(), U(c.number));
    EXPECT_EQ(Control<QCheckBox>(dlg, "on-top")->isChecked(), c.m.alwaysOnTop != 0);
    EXPECT_EQ(Control<QCheckBox>(dlg, "subfolders")->isChecked(), c.m.subfolders != 0);
    // The button is the inverse of the field: once a clear has been requested there is nothing
    // left to press.
    EXPECT_EQ(Control<QPushButton>(dlg, "clear-recent")->isEnabled(), !c.m.clearRequested);
    EXPECT_EQ(FocusName(dlg), QString::fromLatin1(c.checkedRadio));
}

// Between them the cases use each choice, both ends of the count (0 and 16) and a unit of -1.
INSTANTIATE_TEST_SUITE_P(
    Members, SetteiDialogLoads,
    ::testing::Values(
        LoadCase{"choice0_unitAutomatic_recent0",
                 {false, 0, 0, 0, 0, 0},
                 "choice-clear",
                 "（自動）",
                 "0"},
        LoadCase{"choice1_unitKB_recent8", {false, 1, 2, 8, 1, 1}, "choice-add", "KB", "8"},
        LoadCase{"choice2_unitGB_recent16_clearRequested",
                 {true, 2, 4, 16, 1, 0},
                 "choice-ask",
                 "GB",
                 "16"},
        LoadCase{"choice0_unitMB_recent5_clearRequested",
                 {true, 0, 3, 5, 0, 1},
                 "choice-clear",
                 "MB",
                 "5"},
        LoadCase{"choice0_unitNone_recent4", {false, 0, -1, 4, 0, 0}, "choice-clear", "", "4"}),
    testsupport::NameFromWhat());

TEST(SetteiDialog, OkWithoutChangesGivesBackWhatWasFilled) {
    const Members cases[] = {
        {false, 0, 0, 0, 0, 0}, {false, 1, 2, 8, 1, 1}, {true, 2, 4, 16, 1, 0}};
    for (const Members& m : cases) {
        CSetteiDlg dlg;
        Fill(dlg, m);
        ASSERT_TRUE(ShowActive(dlg));
        // The key goes to the dialog itself, so Enter reaches the default button whichever control
        // has the focus.
        QTest::keyClick(&dlg, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
        // Catches a value altered merely by passing through its control, such as a unit shifted by
        // one.
        ExpectMembers(dlg, m);
    }
}

// The dialog is handed every setting; those it has no control for must come back untouched,
// or the caller's copy back would undo them.
TEST(SetteiDialog, SettingsWithoutAControlComeBackAsTheyWent) {
    CSetteiDlg dlg;
    dlg.settings.CtlOrder = true;
    dlg.settings.CtlColumn = 2;
    dlg.settings.CtlColWidth[1] = 99;
    dlg.settings.CtlColIndex[0] = 2;
    dlg.settings.CtlColIndex[2] = 0;
    // Fill writes only the fields it names, so the values set above are still there when the
    // dialog opens.
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    QTest::keyClick(&dlg, Qt::Key_Return);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.settings.CtlOrder);
    EXPECT_EQ(dlg.settings.CtlColumn, 2);
    EXPECT_EQ(dlg.settings.CtlColWidth[1], 99);
    EXPECT_EQ(dlg.settings.CtlColIndex[0], 2);
    EXPECT_EQ(dlg.settings.CtlColIndex[2], 0);
}

// Changes every field except clearRequested, starting from kTypical: choice 1 to 2, unit 2 to 3,
// count 8 to 12, on top 0 to 1, subfolders 1 to 0.
TEST(SetteiDialog, ChangesMadeWithAccessKeysAndArrowsAreReadOnOk) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));

    QTest::keyClick(&dlg, Qt::Key_D, Qt::AltModifier);
    EXPECT_SOON(Control<QRadioButton>(dlg, "choice-ask")->isChecked());
    EXPECT_EQ(FocusName(dlg), QStringLiteral("choice-ask"));
    // Checking one choice has to uncheck the one that was loaded.
    EXPECT_FALSE(Control<QRadioButton>(dlg, "choice-add")->isChecked());

    QTest::keyClick(&dlg, Qt::Key_V, Qt::AltModifier);
    EXPECT_SOON(Control<QCheckBox>(dlg, "on-top")->isChecked());
    EXPECT_EQ(FocusName(dlg), QStringLiteral("on-top"));
    QTest::keyClick(&dlg, Qt::Key_B, Qt::AltModifier);
    EXPECT_SOON(!Control<QCheckBox>(dlg, "subfolders")->isChecked());
    EXPECT_EQ(FocusName(dlg), QStringLiteral("subfolders"));

    // The unit box: Tab to it from the subfolders box, one item down.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusName(dlg), QStringLiteral("unit"));
    // One item down from KB (2) is MB (3).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Control<QComboBox>(dlg, "unit")->currentText(), U("MB"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusName(dlg), QStringLiteral("recent-count"));
    TypeNumber(dlg, QStringLiteral("12"));

    // Leaves through the access key of OK, with the focus still in the number box.
    QTest::keyClick(&dlg, Qt::Key_O, Qt::AltModifier);
    EXPECT_SOON(!dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Nothing is read from the fields before this point, so it is the acceptance that has to bring
    // all five changes over.
    ExpectMembers(dlg, Members{false, 2, 3, 12, 1, 0});
}

TEST(SetteiDialog, ArrowKeysMoveTheChoiceWithinItsGroup) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);  // choice 1
    ASSERT_TRUE(ShowActive(dlg));
    // An arrow key moves the focus and the check mark together: Down goes from 1 to 2, and the two
    // Ups below go through 1 to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(FocusName(dlg), QStringLiteral("choice-ask"));
    EXPECT_TRUE(Control<QRadioButton>(dlg, "choice-ask")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(FocusName(dlg), QStringLiteral("choice-clear"));
    EXPECT_TRUE(Control<QRadioButton>(dlg, "choice-clear")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(dlg, "choice-add")->isChecked());
    // Tab leaves the group from the new choice and comes back to it, not to the others.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(dlg), QStringLiteral("subfolders"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(FocusName(dlg), QStringLiteral("choice-clear"));
    QTest::mouseClick(Control(dlg, "ok"), Qt::LeftButton);
    // The choice reached with the arrows is what OK stores, just as if it had been clicked.
    EXPECT_EQ(dlg.settings.MaidoClear, 0);
}

// The first and last names in order are the same, so a list of 9 names stands for 8 presses of
// Tab.
struct TabCase {
    const char* what;
    bool clearRequested;
    int choice;
    std::vector<const char*> order;  // from the focus at open, Tab by Tab, back to the start
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << "clearRequested " << c.clearRequested << " choice " << c.choice;
}

class SetteiDialogTabs : public ::testing::TestWithParam<TabCase> {};

// Walks once around the dialog with Tab and then back the same way, recording the focus after each
// key.
TEST_P(SetteiDialogTabs, TabVisitsEachGroupOnceInTemplateOrderAndBacktabReverses) {
    const TabCase& c = GetParam();
    CSetteiDlg dlg;
    // The unit and the count are arbitrary here; only clearRequested and choice affect the order.
    Fill(dlg, Members{c.clearRequested, c.choice, 1, 3, 0, 0});
    ASSERT_TRUE(ShowActive(dlg));
    // The focus at open is entry 0, which is why the loop starts at 1.
    std::vector<std::string> forward{FocusName(dlg).toStdString()};
    for (std::size_t i = 1; i < c.order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.push_back(FocusName(dlg).toStdString());
    }
    EXPECT_EQ(forward, std::vector<std::string>(c.order.begin(), c.order.end()));

    // The forward walk ended where it began, so going back from here should give the same list
    // reversed.
    std::vector<std::string> backward{FocusName(dlg).toStdString()};
    for (std::size_t i = 1; i < c.order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward.push_back(FocusName(dlg).toStdString());
    }
    EXPECT_EQ(backward, std::vector<std::string>(c.order.rbegin(), c.order.rend()));
}

// The second case has no clear-recent: a disabled button takes no focus, so Tab passes from the
// number box straight to on-top. Only the checked choice of the group appears in either list.
INSTANTIATE_TEST_SUITE_P(
    Order, SetteiDialogTabs,
    ::testing::Values(TabCase{"choice0",
                              false,
                              0,
                              {"choice-clear", "subfolders", "unit", "recent-count", "clear-recent",
                               "on-top", "ok", "cancel", "choice-clear"}},
                      TabCase{"choice2_clearRequested",
                              true,
                              2,
                              {"choice-ask", "subfolders", "unit", "recent-count", "on-top", "ok",
                               "cancel", "choice-ask"}}),
    testsupport::NameFromWhat());

// A clear that was requested earlier cannot be requested again or withdrawn here.
TEST(SetteiDialog, ClearButtonIsDisabledWhenAClearIsAlreadyRequested) {
    CSetteiDlg dlg;
    Fill(dlg, Members{true, 0, 0, 4, 0, 0});
    ASSERT_TRUE(ShowActive(dlg));
    auto* clear = Control<QPushButton>(dlg, "clear-recent");
    EXPECT_FALSE(clear->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_C, Qt::AltModifier);
    // There is no change to wait for, so a fixed pause gives a delayed access-key click time to do
    // harm before the checks.
    QTest::qWait(200);
    EXPECT_TRUE(dlg.clearRequested);
    EXPECT_TRUE(dlg.isVisible());
}

// The clear is the one thing Cancel does not undo; the choice, on-top and the number edited after
// it are all dropped.
TEST(SetteiDialog, ClearThenCancelKeepsTheClearAndDiscardsEverythingElse) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    auto* clear = Control<QPushButton>(dlg, "clear-recent");
    ASSERT_TRUE(clear->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(dlg.clearRequested) << "set at once, before the dialog closes";
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(dlg.isVisible());

    QTest::mouseClick(Control(dlg, "choice-ask"), Qt::LeftButton);
    QTest::mouseClick(Control(dlg, "on-top"), Qt::LeftButton);
    TypeNumber(dlg, QStringLiteral("2"));
    QTest::mouseClick(Control(dlg, "cancel"), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    // These are the values of kTypical with only clearRequested turned to true.
    ExpectMembers(dlg, Members{true, 1, 2, 8, 0, 1});
}

TEST(SetteiDialog, AltCClearsAndEscapeCancels) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    QTest::keyClick(&dlg, Qt::Key_C, Qt::AltModifier);
    // The disabled button is the visible sign that the delayed access-key click has arrived, so
    // clearRequested is read only after it.
    EXPECT_SOON(!Control<QPushButton>(dlg, "clear-recent")->isEnabled());
    EXPECT_TRUE(dlg.clearRequested);
    EXPECT_TRUE(dlg.isVisible());
    // The focus widget is asked for afresh, because the button that was just disabled cannot keep
    // the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ExpectMembers(dlg, Members{true, 1, 2, 8, 0, 1});
}

// The same dialog object is shown twice. The edits left in its controls (choice-clear and 3) must
// give way to the fields: the new choice 2 and the unchanged count 8.
TEST(SetteiDialog, ReopeningStartsFromTheMembersAgain) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    QTest::mouseClick(Control(dlg, "choice-clear"), Qt::LeftButton);
    TypeNumber(dlg, QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(dlg.isVisible());
    dlg.settings.MaidoClear = 2;
    ASSERT_TRUE(ShowActive(dlg));
    EXPECT_TRUE(Control<QRadioButton>(dlg, "choice-ask")->isChecked());
    EXPECT_EQ(Control<UpDownEdit>(dlg, "recent-count")->text(), QStringLiteral("8"));
    EXPECT_EQ(FocusName(dlg), QStringLiteral("choice-ask"));
}

// A text that OK must refuse, with the message it must give.
struct BadNumber {
    const char* what;
    const char* typed;
    const char* message;
};

void PrintTo(const BadNumber& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class SetteiDialogRefuses : public ::testing::TestWithParam<BadNumber> {};

TEST_P(SetteiDialogRefuses, OkShowsTheMessageAndTheDialogStaysWithTheNumberSelected) {
    const BadNumber& c = GetParam();
    // Runs the whole sequence with a new dialog for each way of pressing OK, by mouse and by Enter
    // in the number box.
    for (const bool byEnter : {false, true}) {
        CSetteiDlg dlg;
        Fill(dlg, kTypical);
        ASSERT_TRUE(ShowActive(dlg));
        TypeNumber(dlg, U(c.typed));
        // Created after the typing but before OK, since the call that presses OK returns only once
        // the message box has been closed.
        MessageBoxCatcher catcher;
        if (byEnter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(Control(dlg, "ok"), Qt::LeftButton);
        EXPECT_EQ(catcher.count, 1) << c.typed;
        EXPECT_EQ(catcher.text, U(c.message)) << c.typed;
        EXPECT_EQ(catcher.title, U("クエンラーク"));
        EXPECT_EQ(catcher.icon, QMessageBox::Warning);
        EXPECT_TRUE(dlg.isVisible()) << c.typed;
        // 0 is also QDialog::Rejected, so this shows only that nothing was accepted; the
        // visibility check above rules out a cancel.
        EXPECT_EQ(dlg.result(), 0);
        // The focus comes back when the window system activates the dialog again, which the
        // offscreen platform leaves to the program.
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(FocusName(dlg), QStringLiteral("recent-count"));
        // The selection belongs to the line edit inside the number box, so that is the widget to
        // ask.
        auto* edit = Control<UpDownEdit>(dlg, "recent-count")->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->selectedText(), U(c.typed)) << "the whole text is selected to retype";
        // The fields must still hold the 8 from kTypical.
        EXPECT_EQ(dlg.settings.SaikinMax, 8) << "no member changes until the number is good";

        // Retyping a good number lets OK through.
        TypeNumber(dlg, QStringLiteral("16"));
        QTest::mouseClick(Control(dlg, "ok"), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.settings.SaikinMax, 16);
        // Still the one message from the first attempt: the good number brought up none.
        EXPECT_EQ(catcher.count, 1);
    }
}

// The message depends on whether the text reads as an int. 17, -1 and 100000 do and are out of
// range; 99999999999 is above the largest 32-bit int, 2147483647, so it gets the same answer as
// letters do.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SetteiDialogRefuses,
    ::testing::Values(BadNumber{"seventeen", "17", "0 から 16 までの整数を入力してください。"},
                      BadNumber{"minus one", "-1", "0 から 16 までの整数を入力してください。"},
                      BadNumber{"a hundred thousand", "100000",
                                "0 から 16 までの整数を入力してください。"},
                      BadNumber{"letters", "abc", "整数を入力してください。"},
                      BadNumber{"a fraction", "1.5", "整数を入力してください。"},
                      BadNumber{"digit then letter", "3a", "整数を入力してください。"},
                      BadNumber{"beyond an int", "99999999999", "整数を入力してください。"},
                      BadNumber{"only blanks", "  ", "整数を入力してください。"}),
    testsupport::NameFromWhat());

TEST(SetteiDialog, EmptyNumberIsRefused) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    // A null QString equals an empty one, so the check inside TypeNumber holds for the cleared
    // box.
    TypeNumber(dlg, QString());
    MessageBoxCatcher catcher;
    QTest::mouseClick(Control(dlg, "ok"), Qt::LeftButton);
    EXPECT_EQ(catcher.text, U("整数を入力してください。"));
    EXPECT_TRUE(dlg.isVisible());
}

// A text that OK must take, with the number it must be stored as.
struct GoodNumber {
    const char* what;
    const char* typed;
    int value;
};

void PrintTo(const GoodNumber& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class SetteiDialogAccepts : public ::testing::TestWithParam<GoodNumber> {};

TEST_P(SetteiDialogAccepts, IntegersFromZeroToSixteenAreTaken) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    TypeNumber(dlg, U(GetParam().typed));
    // No message is expected, but if one did appear the catcher would close it and count it, where
    // otherwise the test would hang in the box's event loop.
    MessageBoxCatcher catcher;
    QTest::mouseClick(Control(dlg, "ok"), Qt::LeftButton);
    EXPECT_EQ(catcher.count, 0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.settings.SaikinMax, GetParam().value);
}

// Spelling is lenient while the range is not: 007, +3 and blanks around a digit are taken, and -0
// is simply 0 although -1 is refused.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SetteiDialogAccepts,
    ::testing::Values(GoodNumber{"zero", "0", 0}, GoodNumber{"sixteen", "16", 16},
                      GoodNumber{"leading zeros", "007", 7}, GoodNumber{"blanks around", " 5 ", 5},
                      GoodNumber{"plus sign", "+3", 3}, GoodNumber{"minus zero", "-0", 0}),
    testsupport::NameFromWhat());

// A number of key presses from a starting value, and the text the box must end up with.
struct StepCase {
    const char* what;
    int start;
    Qt::Key key;
    int presses;
    const char* shown;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.start << " key " << c.key << " x" << c.presses;
}

class SetteiDialogSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(SetteiDialogSteps, ArrowKeysStepTheNumberAndStopAtTheEnds) {
    const StepCase& c = GetParam();
    CSetteiDlg dlg;
    Fill(dlg, Members{false, 0, 0, c.start, 0, 0});
    ASSERT_TRUE(ShowActive(dlg));
    auto* box = Control<UpDownEdit>(dlg, "recent-count");
    box->setFocus();
    // Looks up the focus again for every press, so the keys go where a user's would.
    for (int i = 0; i < c.presses; ++i) QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(box->text(), U(c.shown));
    // Arrow and page keys must act on the number alone and not close the dialog.
    EXPECT_TRUE(dlg.isVisible());
}

// The ends hold: 14 with five Ups would be 19 but stops at 16, and 2 with five Downs stops at 0.
// Page Up and Page Down leave 8 as it is.
INSTANTIATE_TEST_SUITE_P(Keys, SetteiDialogSteps,
                         ::testing::Values(StepCase{"from8_Up_x1", 8, Qt::Key_Up, 1, "9"},
                                           StepCase{"from8_Down_x2", 8, Qt::Key_Down, 2, "6"},
                                           StepCase{"from14_Up_x5", 14, Qt::Key_Up, 5, "16"},
                                           StepCase{"from2_Down_x5", 2, Qt::Key_Down, 5, "0"},
                                           StepCase{"from16_Up_x1", 16, Qt::Key_Up, 1, "16"},
                                           StepCase{"from0_Down_x1", 0, Qt::Key_Down, 1, "0"},
                                           StepCase{"from8_PageUp_x1", 8, Qt::Key_PageUp, 1, "8"},
                                           StepCase{"from8_PageDown_x1", 8, Qt::Key_PageDown, 1,
                                                    "8"}),
                         testsupport::NameFromWhat());

namespace {

// The centre of one of the number box's arrows, as the style draws it.
QPoint ArrowCentre(UpDownEdit* box, QStyle::SubControl arrow) {
    // The option is filled by hand from the box's public properties, since the style needs the
    // frame, the symbols and the size to work out where the arrows lie.
    QStyleOptionSpinBox opt;
    opt.initFrom(box);
    opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    opt.buttonSymbols = box->buttonSymbols();
    opt.frame = box->hasFrame();
    // Both directions are marked as enabled whatever the current value is, because only the
    // position is wanted.
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &opt, arrow, box).center();
}

}  // namespace

TEST(SetteiDialog, ArrowButtonsStopAtZeroAndSixteen) {
    CSetteiDlg dlg;
    Fill(dlg, Members{false, 0, 0, 15, 0, 0});
    ASSERT_TRUE(ShowActive(dlg));
    auto* box = Control<UpDownEdit>(dlg, "recent-count");
    const QPoint up = ArrowCentre(box, QStyle::SC_SpinBoxUp);
    const QPoint down = ArrowCentre(box, QStyle::SC_SpinBoxDown);
    // If the style gave both arrows the same place, the clicks below could not tell up from down.
    ASSERT_NE(up, down);
    // From 15 the first click reaches 16 and the other two must do nothing.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(box, Qt::LeftButton, {}, up);
    EXPECT_EQ(box->text(), QStringLiteral("16"));
    // Sixteen clicks reach 0 and four more are spare. The single click up afterwards must give 1,
    // which shows that the spare ones were not counted below zero.
    for (int i = 0; i < 20; ++i) QTest::mouseClick(box, Qt::LeftButton, {}, down);
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    QTest::mouseClick(box, Qt::LeftButton, {}, up);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
}

// The text abc gives no number, so Up starts from the loaded 8 and shows 9. The typed 12 is valid,
// so Down starts from there and shows 11.
TEST(SetteiDialog, AnArrowAfterABadTextStepsFromTheLastNumber) {
    CSetteiDlg dlg;
    Fill(dlg, kTypical);  // 8
    ASSERT_TRUE(ShowActive(dlg));
    TypeNumber(dlg, QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(Control<UpDownEdit>(dlg, "recent-count")->text(), QStringLiteral("9"));
    TypeNumber(dlg, QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Control<UpDownEdit>(dlg, "recent-count")->text(), QStringLiteral("11"))
        << "a typed number in range is where the next step starts";
}

TEST(SetteiDialog, TypingIsNotFilteredWhileTheBoxHasTheFocus) {
    // The number is judged when the dialog closes, not keystroke by keystroke.
    CSetteiDlg dlg;
    Fill(dlg, kTypical);
    ASSERT_TRUE(ShowActive(dlg));
    // TypeNumber itself checks that 99x arrives unchanged, so a filter on single keys would
    // already fail here.
    TypeNumber(dlg, QStringLiteral("99x"));
    // Moves the focus out of the box, the moment at which a number box might correct or restore
    // its text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Control<UpDownEdit>(dlg, "recent-count")->text(), QStringLiteral("99x"))
        << "leaving the box keeps the text as typed";
}
