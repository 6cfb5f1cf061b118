// The dialogs in English: every text translated, and each fits the rectangle its dialog units
// give it, as the Japanese ones do.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "dialogs/AboutDlg.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/SetteiDlg.h"
#include "dialogs/UpDownEdit.h"
#include "dialogs/ZenkaiDlg.h"
#include "support/CaseName.h"
#include "support/UiLanguageScope.h"

namespace {

// One dialog to test. The value what also goes into the screenshot's file name, so it must stay
// usable as part of one.
struct DialogCase {
    const char* what;
    // A factory, not a ready dialog: the test body calls it, by which time the fixture's language
    // scope is in place and the dialog can take its texts in English.
    std::function<std::unique_ptr<QWidget>()> make;
    QString title;
    QStringList texts;  // every control's text, in creation order
};

// GoogleTest finds this by argument lookup and prints the short name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.what;
}

// The texts of the dialog's buttons, labels, group titles and list items, in creation order.
QStringList TextsOf(const QWidget& dialog) {
    // findChildren searches the whole tree, so texts inside group boxes and other nested widgets
    // are collected too.
    QStringList texts;
    for (QObject* o : dialog.findChildren<QObject*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(o)) texts << b->text();
        // Labels without text add nothing, while a button without text would add an empty string
        // and so show up in the comparison.
        if (auto* l = qobject_cast<QLabel*>(o); l && !l->text().isEmpty()) texts << l->text();
        if (auto* g = qobject_cast<QGroupBox*>(o)) texts << g->title();
        if (auto* c = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    }
    return texts;
}

// The scope is a member, so it is set up before the test body builds its dialog and outlives that
// dialog, which is a local of the body.
class EnglishDialog : public testing::TestWithParam<DialogCase> {
  protected:
    UiLanguageScope english_{{{"LANG", "en_US.UTF-8"}}};
};

// Both lists are sorted before they are compared, so the creation order does not matter, but a
// text that is lacking, extra or doubled still fails the test.
TEST_P(EnglishDialog, ShowsItsEnglishTexts) {
    ASSERT_TRUE(english_.Installed());
    const std::unique_ptr<QWidget> dialog = GetParam().make();
    EXPECT_EQ(dialog->windowTitle(), GetParam().title);
    QStringList texts = TextsOf(*dialog);
    texts.sort();
    QStringList expected = GetParam().texts;
    expected.sort();
    EXPECT_EQ(texts, expected);
}

TEST_P(EnglishDialog, NoTextIsCut) {
    const std::unique_ptr<QWidget> dialog = GetParam().make();
    // Called for the file it may write; the image is dropped. The temporary string lives until the
    // call returns, so its c_str() stays valid.
    dialogtest::Shot(*dialog, (std::string("english-") + GetParam().what).c_str());
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        const auto* push = qobject_cast<QPushButton*>(button);
        // Radio buttons and check boxes can use their size hint, which counts the indicator along
        // with the text; only push buttons need the helper's own sum.
        const int needed =
            push ? dialogtest::PushButtonTextWidth(*push) : button->sizeHint().width();
        EXPECT_LE(needed, button->width()) << button->text().toStdString();
    }
    for (auto* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    }
    for (auto* group : dialog->findChildren<QGroupBox*>())
        EXPECT_TRUE(dialogtest::TitleFits(*group));
    for (auto* combo : dialog->findChildren<QComboBox*>())
        EXPECT_LE(combo->sizeHint().width(), combo->width()) << "the widest item fits the box";
}

// Adjacent literals are joined here, so QUENLARK_VERSION has to expand to a string literal.
const QString kVersion = QStringLiteral("Quenlark Version " QUENLARK_VERSION);

// The "&" is part of each text, so a lost or moved access key fails the test. In Settings the keys
// are r, a, k, b, u, c, t and o, with no letter used twice.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, EnglishDialog,
    testing::Values(
        DialogCase{
            "Settings",
            [] { return std::unique_ptr<QWidget>(new CSetteiDlg); },
            QStringLiteral("Options - Quenlark"),
            {QStringLiteral("Second and later counts"), QStringLiteral("Clea&r the results"),
             QStringLiteral("&Add to the results"), QStringLiteral("As&k each time"),
             QStringLiteral("Count su&bfolders"), QStringLiteral("Size &unit:"),
             QStringLiteral("(Auto)"), QStringLiteral("B"), QStringLiteral("KB"),
             QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("Recent Folders list"),
             QStringLiteral("at most"), QStringLiteral("&Clear"), QStringLiteral("Always on &top"),
             QStringLiteral("&OK"), QStringLiteral("Cancel")}},
        DialogCase{"PreviousResults",
                   [] { return std::unique_ptr<QWidget>(new CZenkaiDlg); },
                   QStringLiteral("Quenlark"),
                   {QStringLiteral("Clear the previous results, or add to them? Escape cancels the "
                                   "count."),
                    QStringLiteral("&Clear"), QStringLiteral("&Add")}},
        DialogCase{"About",
                   [] { return std::unique_ptr<QWidget>(new CAboutDlg); },
                   QStringLiteral("About Quenlark"),
                   {kVersion, QStringLiteral("File counter by extension"), QStringLiteral("&OK")}}),
    testsupport::NameFromWhat());

// LC_ALL outranks LANG, so English messages are expected although LANG asks for Japanese.
TEST(EnglishDialog, TheRefusalsSayWhatIsWrongInEnglish) {
    UiLanguageScope english({{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}});
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"99", "Please enter an integer between 0 and 16."},
                 {"x", "Please enter an integer."}};
    for (const auto& c : cases) {
        CSetteiDlg dlg;
        // Starts from a number in range, so the text typed below is the only thing OK can refuse.
        dlg.settings.SaikinMax = 8;
        ASSERT_TRUE(dialogtest::ShowActive(dlg));
        auto* box = dlg.findChild<UpDownEdit*>(QStringLiteral("recent-count"));
        ASSERT_NE(box, nullptr);
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(c.typed));
        // Must exist before the click: the message box runs its event loop inside that call, and
        // only the catcher's timer closes it.
        dialogtest::MessageBoxCatcher catcher;
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        EXPECT_EQ(catcher.count, 1) << c.typed;
        EXPECT_EQ(catcher.text, QString::fromLatin1(c.message));
        EXPECT_EQ(catcher.title, QStringLiteral("Quenlark"));
    }
}

}  // namespace
