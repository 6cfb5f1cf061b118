// The window in each translated language of the table, checked alike: nothing left in another
// language in the window, its dialogs and the windows it opens; no two entries of a menu or a
// dialog share an access key; no control's text is wider than the control.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <string>
#include <vector>

#include "Commands.h"
#include "details/ExtMaiDlg.h"
#include "stats/StatsDlg.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"
#include "support/ShownTexts.h"
#include "support/TranslatedLanguages.h"
#include "support/UiLanguageScope.h"

namespace {

// The access key text marks, lower-cased; null when it marks none.
QChar AccessKey(const QString& text) {
    const qsizetype i =
        QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(QLatin1Char('&'));
    return i < 0 || i + 1 >= text.size() ? QChar() : text.at(i + 1).toLower();
}

// The texts among entries that share an access key with an earlier one.
QStringList SharedKeys(const QStringList& entries) {
    QSet<QChar> seen;
    QStringList shared;
    for (const QString& e : entries) {
        const QChar key = AccessKey(e);
        if (key.isNull()) continue;
        if (seen.contains(key)) shared << e;
        seen.insert(key);
    }
    return shared;
}

// The buttons and one-line labels of window whose text needs more width than they have.
QStringList CutOff(const QWidget& window) {
    static const QRegularExpression mark(QStringLiteral("&(?!&)"));
    QStringList cut;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        bool wider = false;
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
            text = QString(l->text()).remove(mark);
            wider = !text.contains(QLatin1Char('\n')) &&
                    l->fontMetrics().horizontalAdvance(text) > l->contentsRect().width();
        } else if (auto* p = qobject_cast<const QPushButton*>(w)) {
            // A push button's size hint has a floor of its own; the text needs its bevel only.
            text = QString(p->text()).remove(mark);
            wider = p->fontMetrics().horizontalAdvance(text) + 8 > p->width();
        } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            text = b->text();
            wider = !text.isEmpty() && b->sizeHint().width() > b->width();
        }
        if (wider)
            cut << QStringLiteral("%1 %2: %3")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                            text);
    }
    return cut;
}

}  // namespace

class LanguageWindow : public AppFixture,
                       public testing::WithParamInterface<testsupport::LanguageRow> {
  protected:
    void SetUp() override {
        tree_.File("a.txt", 5814400);
        tree_.File("b.txt", 100);
        tree_.File("README", 1229);
        tree_.File("sub/c.log", 10);
        WriteIni("[Frame Section]\nToolBarShowF=1\n[Quenlark Section]\nMaidoClear=2\n");
    }
    const UiLanguage& Language() const { return *GetParam().language; }
    QStringList Foreign(const QStringList& shown) const {
        QStringList found;
        for (const QString& t : shown)
            if (LeftInAnotherLanguage(Language(), t)) found << t;
        return found;
    }
    // Runs the command, acting on the dialog it opens while it is up.
    void OnDialog(int command, const std::function<void(QWidget*)>& act) {
        ModalAnswer answer;
        answer.Arm([&act](QWidget* w) {
            act(w);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Trigger(command);
        EXPECT_TRUE(answer.seen) << command;
    }
};

TEST_P(LanguageWindow, NothingIsLeftInAnotherLanguage) {
    UiLanguageScope language(testsupport::SessionOf(Language()));
    ASSERT_EQ(&language.Language(), &Language());
    ASSERT_TRUE(language.Installed());
    Start({tree_.Path()});
    QStringList shown = ShownInFrame();
    View().selectAll();
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    shown << ShownTexts(*View().Details());
    Trigger(Cmd::kStats);
    ASSERT_NE(View().Stats(), nullptr);
    Idle();
    shown << ShownTexts(*View().Stats());
    for (int command : {Cmd::kSettings, Cmd::kAbout, Cmd::kChooseFolder})
        OnDialog(command, [&shown](QWidget* w) {
            // The folder browser lists the disk's folders: their names are the user's own.
            shown << ShownTexts(*w, qobject_cast<QFileDialog*>(w) == nullptr);
        });
    // A second count asks about the previous results.
    ModalAnswer prompt;
    prompt.Arm([&shown](QWidget* w) {
        shown << ShownTexts(*w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    View().OnStartupCount({tree_.Path()});
    EXPECT_TRUE(prompt.seen);
    EXPECT_GT(shown.size(), 60);
    EXPECT_EQ(Foreign(shown), QStringList());
}

TEST_P(LanguageWindow, NoTwoEntriesOfAMenuOrADialogShareAnAccessKey) {
    UiLanguageScope language(testsupport::SessionOf(Language()));
    Start({tree_.Path()});
    QStringList titles;
    for (QAction* m : Frame().menuBar()->actions()) {
        titles << m->text();
        QStringList entries;
        for (QAction* a : m->menu()->actions()) entries << a->text();
        EXPECT_EQ(SharedKeys(entries), QStringList()) << m->text().toStdString();
    }
    EXPECT_EQ(SharedKeys(titles), QStringList());
    for (int command : {Cmd::kSettings, Cmd::kAbout})
        OnDialog(command, [](QWidget* w) {
            QStringList entries;
            for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
                entries << b->text();
            for (const QLabel* l : w->findChildren<QLabel*>())
                if (l->buddy()) entries << l->text();
            EXPECT_EQ(SharedKeys(entries), QStringList()) << w->windowTitle().toStdString();
        });
}

TEST_P(LanguageWindow, NoTextIsWiderThanItsControl) {
    UiLanguageScope language(testsupport::SessionOf(Language()));
    Start({tree_.Path()});
    Idle();
    EXPECT_EQ(CutOff(Frame()), QStringList());
    View().clearSelection();
    Trigger(Cmd::kStats);
    ASSERT_NE(View().Stats(), nullptr);
    Idle();
    EXPECT_EQ(CutOff(*View().Stats()), QStringList());
    for (int command : {Cmd::kSettings, Cmd::kAbout})
        OnDialog(command, [](QWidget* w) {
            EXPECT_EQ(CutOff(*w), QStringList()) << w->windowTitle().toStdString();
        });
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindow,
                         testing::ValuesIn(testsupport::TranslatedLanguages()),
                         testsupport::NameFromWhat());
