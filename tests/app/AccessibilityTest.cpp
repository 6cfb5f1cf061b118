// What a screen reader finds in each window: every control it can reach has a name, in the
// interface's language, and the controls whose look tells more than their text say it too.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <map>
#include <set>

#include "Commands.h"
#include "details/ExtMaiDlg.h"
#include "dialogs/UpDownEdit.h"
#include "stats/StatsDlg.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"
#include "support/QStringPrint.h"
#include "support/UiLanguageScope.h"

namespace {

// The roles a user acts on: each must be named.
const std::set<QAccessible::Role> kInteractive = {
    QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton,
    QAccessible::ComboBox,   QAccessible::SpinBox,        QAccessible::EditableText,
    QAccessible::Table,      QAccessible::List,           QAccessible::Tree,
    QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::MenuItem,
    QAccessible::PageTab,    QAccessible::Slider,         QAccessible::Dial};

// "role name" of every interactive element below root that has no name; the lists' cells are
// named by their own texts and are not walked.
void Unnamed(QAccessibleInterface* node, QStringList& out, int depth = 0) {
    // A child may come back null or no longer valid, and the depth limit ends the walk even if the
    // tree loops back on itself.
    if (!node || !node->isValid() || depth > 30) return;
    const QAccessible::Role role = node->role();
    // An invisible element is not reported, but its children are still walked. A name of spaces
    // alone counts as no name.
    if (kInteractive.count(role) && !node->state().invisible &&
        node->text(QAccessible::Name).trimmed().isEmpty()) {
        // A nameless button whose object name is ok gives "QPushButton ok (role 43)"; an element
        // with no QObject behind it gives "?" in place of class and name.
        const QObject* o = node->object();
        out << QStringLiteral("%1 (role %2)")
                   .arg(o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') +
                                o->objectName()
                          : QStringLiteral("?"))
                   .arg(int(role));
    }
    // Comes after the check above, so the list itself still needs a name although its cells are
    // skipped.
    if (role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree)
        return;
    for (int i = 0; i < node->childCount(); ++i) Unnamed(node->child(i), out, depth + 1);
}

// Returns the offenders rather than a bool, so a failed comparison with an empty list prints which
// controls lack a name.
QStringList UnnamedIn(QWidget* window) {
    QStringList out;
    Unnamed(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

// An object without an accessible interface gives an empty string, which then fails against the
// expected name.
QString NameOf(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QString();
}

QString DescriptionOf(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Description) : QString();
}

// The name of the label that labels o (its buddy label), as AT-SPI reads it.
QString LabelOf(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    if (!i) return {};
    // The first related element that exists decides; without one the result is empty.
    for (const auto& [other, relation] : i->relations(QAccessible::Label))
        if (other) return other->text(QAccessible::Name);
    return {};
}

// One language's expected texts. The two toolbar lists run in the toolbar's order with separators
// left out, and entry i of both belongs to the same button.
struct NamesCase {
    const char* what;
    std::map<std::string, std::string> env;
    QStringList toolbarNames, toolbarDescriptions;
    QString resultsList, unitBox, recentBox, detailsList, kindsPane;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamesCase; failures then print the case's label instead of its raw bytes.
void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.what;
}

}  // namespace

class AccessibleNames : public AppFixture, public testing::WithParamInterface<NamesCase> {};

TEST_P(AccessibleNames, EveryControlOfEveryWindowIsNamed) {
    const NamesCase& c = GetParam();
    // Opened before Start, so that the windows are made under the case's language.
    UiLanguageScope language(c.env);
    // Two different extensions, which is where the 2 in the expected name of the kinds pane comes
    // from.
    tree_.File("a.txt", 100);
    tree_.File("b.log", 100);
    WriteIni("[Frame Section]\nToolBarShowF=1\n");
    Start({tree_.Path()});

    EXPECT_EQ(UnnamedIn(&Frame()), QStringList());
    QStringList names, descriptions;
    // Names and descriptions are gathered in one pass to keep the two lists in step.
    for (QAction* a : Frame().ToolBar()->actions()) {
        if (a->isSeparator()) continue;
        names << NameOf(Frame().ToolBar()->widgetForAction(a));
        descriptions << DescriptionOf(Frame().ToolBar()->widgetForAction(a));
    }
    EXPECT_EQ(names, c.toolbarNames);
    EXPECT_EQ(descriptions, c.toolbarDescriptions);
    EXPECT_EQ(NameOf(&View()), c.resultsList);
    EXPECT_EQ(NameOf(Frame().Pane(0)), c.kindsPane);
    // Only pane 0 is compared with a full text here; SpokenPanes checks the wording of all four.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(NameOf(Frame().Pane(i)).isEmpty()) << i;

    View().selectAll();
    View().ShowDetails();
    // ASSERT, not EXPECT: the lines below dereference the window.
    ASSERT_NE(View().Details(), nullptr);
    Idle();
    EXPECT_EQ(UnnamedIn(View().Details()), QStringList());
    EXPECT_EQ(NameOf(View().Details()->List()), c.detailsList);

    Trigger(Cmd::kStats);
    ASSERT_NE(View().Stats(), nullptr);
    Idle();
    EXPECT_EQ(UnnamedIn(View().Stats()), QStringList());

    for (int id : {Cmd::kSettings, Cmd::kAbout}) {
        ModalAnswer answer;
        QStringList unnamed;
        QString unit, recent;
        // Armed before Trigger opens the dialog. The callback copies what it finds into locals,
        // because the checks run after the dialog has been closed.
        answer.Arm([&](QWidget* w) {
            unnamed = UnnamedIn(w);
            // Qt on Linux names a combo box by the item it shows, and a screen reader says the
            // label it is labelled by first.
            if (auto* box = w->findChild<QComboBox*>(QStringLiteral("unit"))) unit = LabelOf(box);
            if (auto* box = w->findChild<UpDownEdit*>(QStringLiteral("recent-count")))
                recent = NameOf(box);
            // Has to be the last step, as Escape dismisses the dialog whose widgets are read
            // above.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Trigger(id);
        // Without this, a dialog that never opened would leave unnamed empty and pass the next
        // check.
        ASSERT_TRUE(answer.seen) << id;
        EXPECT_EQ(unnamed, QStringList()) << id;
        // The two boxes are looked up by object name and checked for the settings dialog only;
        // unit and recent play no part for the other one.
        if (id == Cmd::kSettings) {
            EXPECT_EQ(unit, c.unitBox) << "the box is labelled by its label";
            EXPECT_EQ(recent, c.recentBox);
        }
    }
}

// The texts are compared whole, so a changed wording in the program or its translation needs the
// same change here.
INSTANTIATE_TEST_SUITE_P(
    Languages, AccessibleNames,
    testing::Values(
        NamesCase{"Japanese",
                  {},
                  {"フォルダ選択", "クリア", "集計結果を保存", "印刷", "バージョン情報"},
                  {"フォルダ選択", "集計結果をクリアする", "集計結果を保存",
                   "表示中の集計結果を印刷", "バージョン情報"},
                  "集計結果",
                  "サイズの単位：",
                  "最近選択したフォルダを表示する数",
                  "ファイルとフォルダ",
                  "種類の数: 2種類"},
        NamesCase{"English",
                  {{"LANG", "en_US.UTF-8"}},
                  {"Choose Folder", "Clear", "Save Results", "Print", "About Quenlark"},
                  {"Choose a folder to count", "Clear the results", "Save the results to a file",
                   "Print the results shown", "Show the version"},
                  "Results",
                  "Size unit:",
                  "Number of recent folders shown",
                  "Files and folders",
                  "Number of types: 2 types"}),
    testsupport::NameFromWhat());

// What the four panes are expected to say in one language, in pane order: types, files, total
// size, and what a second count does.
struct SpokenPanesCase {
    const char* what;
    std::map<std::string, std::string> env;
    QStringList before, after;  // the panes' names with nothing counted, then after a count
    QString kindsDescription;
};

class SpokenPanes : public AppFixture, public testing::WithParamInterface<SpokenPanesCase> {};

// A screen reader reads a pane by its name: the name holds the figure shown, and follows it.
TEST_P(SpokenPanes, NameTheirFigureAndFollowIt) {
    const SpokenPanesCase& c = GetParam();
    UiLanguageScope language(c.env);
    // Both files share one extension, so the count gives 1 type and 2 files, and 2048 + 1024 =
    // 3072 bytes shows as 3.00KB. The single type also tests the English singular, "1 type"
    // against "0 types".
    tree_.File("a.txt", 2048);
    tree_.File("b.txt", 1024);
    WriteIni("[Quenlark Section]\nMaidoClear=1\n");
    // Started without a folder, so the first reading finds the panes at zero.
    Start();
    QStringList names;
    for (int i = 0; i < 4; ++i) names << NameOf(Frame().Pane(i));
    EXPECT_EQ(names, c.before);

    View().CountDropped({tree_.Path()});
    // Waits for the count to finish; read too early, the panes could still hold the old figures.
    ASSERT_TRUE(WaitUntil([this] { return View().CountsDone() == 1; }));
    Idle();
    // Otherwise the new names would follow the old ones, and eight entries would be compared with
    // four.
    names.clear();
    for (int i = 0; i < 4; ++i) names << NameOf(Frame().Pane(i));
    EXPECT_EQ(names, c.after);
    // The description explains the figure without holding it, and the tooltip has to give the same
    // text to those who see the pane.
    EXPECT_EQ(DescriptionOf(Frame().Pane(0)), c.kindsDescription);
    EXPECT_EQ(Frame().Pane(0)->toolTip(), c.kindsDescription);
}

// The last pane reads the same before and after the count, while the other three change their
// figures.
INSTANTIATE_TEST_SUITE_P(
    Languages, SpokenPanes,
    // A Japanese session, not none: with nothing set Windows' display language decides.
    testing::Values(SpokenPanesCase{"Japanese",
                                    {{"LANG", "ja_JP.UTF-8"}},
                                    {"種類の数: 0種類", "ファイルの数: 0ファイル", "合計サイズ: 0B",
                                     "二度目以降の集計: 追加"},
                                    {"種類の数: 1種類", "ファイルの数: 2ファイル",
                                     "合計サイズ: 3.00KB", "二度目以降の集計: 追加"},
                                    "見つかった拡張子の種類の数 (フォルダは数えません)"},
                    SpokenPanesCase{
                        "English",
                        {{"LANG", "en_US.UTF-8"}},
                        {"Number of types: 0 types", "Number of files: 0 files", "Total size: 0B",
                         "Second and later counts: Next count adds"},
                        {"Number of types: 1 type", "Number of files: 2 files",
                         "Total size: 3.00KB", "Second and later counts: Next count adds"},
                        "Number of extension types found (folders are not counted)"}),
    testsupport::NameFromWhat());
