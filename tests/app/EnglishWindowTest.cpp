// The program started in a session whose language is not Japanese: the whole window, its
// dialogs and what it saves speak English, and the choice of Japanese leaves everything as it was.
#include <sys/stat.h>

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <map>
#include <string>

#include "Commands.h"
#include "app/QtLocaleFormats.h"
#include "details/ExtMaiDlg.h"
#include "stats/StatsDlg.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"
#include "support/FakeChoosers.h"
#include "support/QStringPrint.h"
#include "support/ShownTexts.h"
#include "support/UiLanguageScope.h"

namespace {

// The texts of menu's entries, "" for a separator.
QStringList EntryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << a->text();
    return texts;
}

// Goes by position in the menu bar: 0 is File, 1 is View and 2 is Help.
QMenu* MenuAt(const CMainFrame& frame, int index) {
    return frame.menuBar()->actions().at(index)->menu();
}

// The texts among shown that hold a Japanese character.
QStringList JapaneseAmong(const QStringList& shown) {
    // Returns the texts themselves rather than a yes or no, so a failed comparison with an empty
    // list names the ones at fault.
    QStringList found;
    for (const QString& t : shown)
        if (HasJapanese(t)) found << t;
    return found;
}

}  // namespace

class EnglishWindow : public AppFixture {
  protected:
    // The language is checked before anything else, so a translation that is not installed fails
    // here once instead of in every text compared later.
    void SetUp() override {
        ASSERT_EQ(english_.Language().code, "en");
        ASSERT_TRUE(english_.Installed());
        tree_.File("a.txt", 5814400);
        tree_.File("b.txt", 100);
        tree_.File("README", 1229);
        tree_.File("sub/c.log", 10);
    }
    // As a member it takes effect before a test calls Start and lasts until after TearDown, so the
    // window is English from its making to its closing.
    UiLanguageScope english_{{{"LANG", "en_US.UTF-8"}}};
    FakeChoosers fake_;  // outlives the window, which the fixture closes
};

TEST_F(EnglishWindow, MenusHaveEnglishTextsAccessKeysAndTheSameShortcuts) {
    Start();
    QStringList titles;
    for (const QAction* a : Frame().menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Help"}));
    // The ampersand stands before the access key. Within a menu each letter serves once, here F,
    // A, P, V, R, T and X, so a new entry needs one that is still free.
    EXPECT_EQ(
        EntryTexts(MenuAt(Frame(), 0)),
        (QStringList{"Choose &Folder...", "Save Results &As...", "", "&Print...", "Print Pre&view",
                     "P&rint Setup...", "", "Recen&t Folders", "", "E&xit"}));
    EXPECT_EQ(EntryTexts(MenuAt(Frame(), 1)),
              (QStringList{"&Toolbar", "&Status Bar", "", "&Clear Results", "&Refresh", "",
                           "Select &All", "&Invert Selection", "", "&Graphs and Statistics...",
                           "Tree&map...", "", "&Options..."}));
    EXPECT_EQ(EntryTexts(MenuAt(Frame(), 2)), (QStringList{"&About Quenlark..."}));
    // Nothing has been counted yet, so the submenu shows its placeholder.
    EXPECT_EQ(EntryTexts(Frame().RecentMenu()), (QStringList{"(none)"}));

    const struct {
        int id;
        QKeySequence keys;
    } shortcuts[] = {{Cmd::kPrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
                     {Cmd::kFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
                     {Cmd::kRefresh, QKeySequence(Qt::Key_F5)},
                     {Cmd::kSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)}};
    for (const auto& s : shortcuts) EXPECT_EQ(Frame().Action(s.id)->shortcut(), s.keys) << s.id;
}

TEST_F(EnglishWindow, ToolbarPanesHeadersAndKeyTextsAreEnglish) {
    WriteIni("[Frame Section]\nToolBarShowF=1\n");
    Start({tree_.Path()});
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quenlark"));
    QStringList tips;
    for (QAction* a : Frame().ToolBar()->actions())
        if (!a->isSeparator()) tips << a->toolTip();
    EXPECT_EQ(tips,
              (QStringList{"Choose Folder", "Clear", "Save Results", "Print", "About Quenlark"}));

    // The types are txt, log and the files without an extension. The folder row is not counted as
    // a type, so the list below has four rows while this pane says 3.
    EXPECT_EQ(Frame().Pane(0)->text(), QStringLiteral("3 types"));
    EXPECT_EQ(Frame().Pane(1)->text(), QStringLiteral("4 files"));
    EXPECT_EQ(Frame().Pane(3)->text(), QStringLiteral("Next count clears"));
    // Each pane is as wide as its English template, so a six-digit count still fits.
    const QFontMetrics fm(Frame().statusBar()->font());
    EXPECT_GE(Frame().Pane(1)->contentsRect().width(),
              fm.horizontalAdvance(QStringLiteral("000,000 files")));

    QStringList headers;
    for (int c = 0; c < 3; ++c) headers << View().model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Extension", "Count", "Size (KB)"}));
    // Printing takes its header line from the list as shown.
    EXPECT_EQ(View().HeaderText(0), "Extension");
    EXPECT_EQ(View().HeaderText(2), "Size (KB)");
    // The two special groups come before the real extensions.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"<Folder>", "<None>", "log", "txt"}));
}

struct PanePluralCase {
    const char* what;
    const char* folder;  // below the tree, or null for no count
    const char* kinds;
    const char* files;
};

class EnglishPanePlurals : public EnglishWindow,
                           public testing::WithParamInterface<PanePluralCase> {};

TEST_P(EnglishPanePlurals, CountTheirFiguresInTheirPluralForms) {
    const PanePluralCase& c = GetParam();
    // These folders lie beside the fixture's own files, and a case counts just one of them, so the
    // other files do not change its figures. The case with two files has 1 type beside 2 files,
    // which shows that each pane picks its form by its own figure.
    tree_.File("one/only.md", 5);
    tree_.File("two/a.md", 5);
    tree_.File("two/b.md", 5);
    // Without a folder no count starts, and zero takes the plural in English.
    if (c.folder)
        Start({tree_ / c.folder});
    else
        Start();
    EXPECT_EQ(Frame().Pane(0)->text(), QString::fromUtf8(c.kinds));
    EXPECT_EQ(Frame().Pane(1)->text(), QString::fromUtf8(c.files));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EnglishPanePlurals,
    testing::Values(PanePluralCase{"nothing counted", nullptr, "0 types", "0 files"},
                    PanePluralCase{"one file", "one", "1 type", "1 file"},
                    PanePluralCase{"two files of one type", "two", "1 type", "2 files"}),
    testsupport::NameFromWhat());

TEST_F(EnglishWindow, NothingJapaneseInTheWindowItsDialogsOrTheDetails) {
    // Policy 2 makes a new count ask about the old results, which the last step of this test needs
    // for its prompt.
    WriteIni("[Frame Section]\nToolBarShowF=1\n[Quenlark Section]\nMaidoClear=2\n");
    Start({tree_.Path()});
    // Texts from each window and dialog are gathered in this one list and searched together at the
    // end.
    QStringList shown = ShownInFrame();

    View().selectAll();
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    Idle();
    EXPECT_EQ(View().Details()->windowTitle(), QStringLiteral("Details - Quenlark"));
    shown << ShownTexts(*View().Details());
    QStringList detailsHeaders;
    for (int c = 0; c < 5; ++c)
        detailsHeaders
            << View().Details()->List()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(detailsHeaders,
              (QStringList{"Name", "Extension", "Folder", "Size (KB)", "Modified"}));

    // The statistics of the same groups: its window, its buttons, its table.
    Trigger(Cmd::kStats);
    ASSERT_NE(View().Stats(), nullptr);
    Idle();
    EXPECT_EQ(View().Stats()->windowTitle(), QStringLiteral("Graphs and Statistics - Quenlark"));
    shown << ShownTexts(*View().Stats());

    // Every dialog the commands open, walked while it is up.
    const struct {
        int id;
        const char* title;
    } commands[] = {{Cmd::kSettings, "Options - Quenlark"},
                    {Cmd::kAbout, "About Quenlark"},
                    {Cmd::kChooseFolder, "Browse for Folder - Quenlark"}};
    for (const auto& [id, title] : commands) {
        ModalAnswer answer;
        // The texts are read while the dialog is still up, as it is gone once the command returns.
        // Escape leaves it without accepting anything, so the steps that follow start from
        // unchanged settings.
        answer.Arm([&shown](QWidget* w) {
            // The folder browser lists the disk's folders: their names are the user's own.
            const bool browser = qobject_cast<QFileDialog*>(w) != nullptr;
            shown << ShownTexts(*w, !browser);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Trigger(id);
        EXPECT_TRUE(answer.seen) << id;
        EXPECT_EQ(answer.title, QString::fromLatin1(title));
    }
    // A second count asks about the previous results.
    ModalAnswer prompt;
    prompt.Arm([&shown](QWidget* w) {
        shown << ShownTexts(*w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    View().OnStartupCount({tree_.Path()});
    EXPECT_TRUE(prompt.seen);
    EXPECT_EQ(prompt.title, QStringLiteral("Quenlark"));

    // Guards the next check, which would also pass if the walk had found hardly any texts.
    EXPECT_GT(shown.size(), 60);
    EXPECT_EQ(JapaneseAmong(shown), QStringList());
}

TEST_F(EnglishWindow, TheSavedResultsFileHasEnglishHeadersAndKeyTexts) {
    Start({tree_.Path()});
    const std::string path = files_ / "results.txt";
    // Stands in for the file dialog: the command gets this path at once and no window opens.
    fake_.saveName = [path] { return path; };
    View().SetChoosers(fake_);
    Trigger(Cmd::kFileSaveAs);
    // The file starts with the UTF-8 byte order mark and ends its lines with CR LF. The txt row
    // holds (5814400 + 100) / 1024 = 5678.2, written without decimals at this size; 1229 / 1024
    // gives 1.20. The log file's 10 / 1024 = 0.0098 comes out as 0.00, so figures are cut and not
    // rounded. The folder row has no size.
    EXPECT_EQ(TempFolder::Read(path),
              "\xEF\xBB\xBF\"Extension\",\"Count\",\"Size (KB)\"\r\n"
              "\"<Folder>\",2,\r\n"
              "\"<None>\",1,1.20\r\n"
              "\"log\",1,0.00\r\n"
              "\"txt\",2,5678\r\n");
}

TEST_F(EnglishWindow, AFailedSaveSaysWhyInEnglish) {
    Start({tree_.Path()});
    // A plain file in the middle of the path makes the save fail whatever rights the test runs
    // with. It is made after the count, so it does not appear in the results.
    tree_.File("blocker", 0);
    const std::string path = (tree_ / "blocker") + "/results.txt";
    fake_.saveName = [path] { return path; };
    View().SetChoosers(fake_);
    ModalAnswer box;
    QString detail, shown;
    // These two texts are copied inside the callback because the box is gone by the time the
    // checks run.
    box.Arm([&](QWidget* w) {
        if (auto* b = qobject_cast<QMessageBox*>(w)) {
            detail = b->detailedText();
            shown = b->informativeText();
        }
        QTest::keyClick(w, Qt::Key_Escape);
    });
    Trigger(Cmd::kFileSaveAs);
    ASSERT_TRUE(WaitUntil([&] { return box.seen; }));
    EXPECT_EQ(box.title, QStringLiteral("Quenlark"));
    EXPECT_EQ(box.text, QStringLiteral("An error occurred."));
    EXPECT_EQ(shown, QStringLiteral("The results were not saved to %1: a part of the path is a "
                                    "file, not a folder.")
                         .arg(QString::fromStdString(path)));
    const QString sentence = QStringLiteral("No temporary file could be made in the folder “%1”.")
                                 .arg(QString::fromStdString(tree_ / "blocker"));
    // Only the start is compared, since the reason after it may come from the system in words of
    // its own.
    EXPECT_TRUE(detail.startsWith(sentence + QStringLiteral("\nReason: "))) << detail.toStdString();
}

TEST_F(EnglishWindow, ThePrintedPageHasTheEnglishHeaderAndKeyTexts) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "no pdftotext";
    Start({tree_.Path()});
    const QString pdf = QString::fromStdString(files_ / "page.pdf");
    QPrinter& printer = Frame().Printer();
    // The frame's own printer is turned to a PDF file, so the direct print command writes a page
    // that can be read back and no printer is needed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    Trigger(Cmd::kPrintDirect);
    QProcess read;
    // The last argument sends the text to standard output, and -layout keeps the cells of a table
    // row on one line.
    read.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(read.waitForFinished(30000));
    // Runs of spaces and line breaks become single spaces, so the table reads as one line. The
    // folder row has no size, hence <None> straight after its count.
    const QString page = QString::fromUtf8(read.readAllStandardOutput()).simplified();
    EXPECT_TRUE(page.startsWith(QStringLiteral("Extension Count Size (KB) <Folder> 2 <None> 1")))
        << page.toStdString();
    EXPECT_FALSE(HasJapanese(page)) << page.toStdString();
}

TEST_F(EnglishWindow, ASettingsFileThatCannotBeWrittenIsSaidInEnglish) {
    WriteIni("[Frame Section]\r\nSizeW=300\r\n");
    ASSERT_EQ(::chmod(IniPath().c_str(), 0444), 0);
    ModalAnswer warning;
    // Armed before Start, because the warning belongs to starting up and would otherwise wait for
    // an answer.
    warning.Arm();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return warning.seen; }));
    EXPECT_EQ(warning.title, QStringLiteral("Quenlark"));
    EXPECT_EQ(warning.text, QStringLiteral("The settings file “%1” cannot be written. The settings "
                                           "of this run will not be saved.")
                                .arg(QString::fromStdString(IniPath())));
}

class EnglishSettings : public AppFixture {
  protected:
    // The settings file a run leaves behind, in the language of env.
    std::string SettingsAfterARun(const std::map<std::string, std::string>& env) {
        UiLanguageScope language(env);
        WriteIni("[Quenlark Section]\nSizeUnit=3\nMaidoClear=1\n");
        Start();
        Close();
        return IniText();
    }
};

TEST_F(EnglishSettings, TheSettingsFileIsTheSameInBothLanguages) {
    const std::string japanese = SettingsAfterARun({});
    EXPECT_EQ(SettingsAfterARun({{"LANG", "en_US.UTF-8"}}), japanese);
    // Makes sure that the comparison above was not between two empty texts.
    EXPECT_NE(japanese.find("MaidoClear=1"), std::string::npos) << japanese;
}

// With no language chosen, a Japanese one, or the C and POSIX locales, the window is the
// Japanese one of record.
struct JapaneseCase {
    const char* what;
    std::map<std::string, std::string> env;
};

class JapaneseWindow : public AppFixture, public testing::WithParamInterface<JapaneseCase> {};

TEST_P(JapaneseWindow, SpeaksJapanese) {
    UiLanguageScope language(GetParam().env);
    // A lone folder without files leaves just the folder row, whose text is translated.
    tree_.Folder("d");
    Start({tree_.Path()});
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("クエンラーク"));
    EXPECT_EQ(MenuAt(Frame(), 0)->title(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Frame().Pane(3)->text(), QStringLiteral("消去"));
    EXPECT_EQ(View().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("拡張子"));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"<フォルダ>"}));
    // The language scope is local to this body and ends before TearDown, so the window is closed
    // here while its language still holds.
    Close();
}

// In the last case LANG asks for English, but LANGUAGE is a list in order of preference and goes
// before LANG, so its first entry, ja, decides.
INSTANTIATE_TEST_SUITE_P(Sessions, JapaneseWindow,
                         testing::Values(JapaneseCase{"nothing set", {}},
                                         JapaneseCase{"Japanese locale", {{"LANG", "ja_JP.UTF-8"}}},
                                         JapaneseCase{"C locale", {{"LC_ALL", "C"}}},
                                         JapaneseCase{"C UTF-8 locale", {{"LANG", "C.UTF-8"}}},
                                         JapaneseCase{"POSIX locale", {{"LC_MESSAGES", "POSIX"}}},
                                         JapaneseCase{
                                             "Japanese first in LANGUAGE",
                                             {{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}}),
                         testsupport::NameFromWhat());

// On Windows, with no language variable set, the display language decides: a Japanese Windows
// gets the Japanese window, any other the English one. The run names the system's language in
// QUENLARK_DISPLAY_LANGUAGE (the wine prefix's), as Linux has no display language to ask.
class DisplayLanguage : public AppFixture {};

TEST_F(DisplayLanguage, WithNothingSetTheWindowSpeaksTheSystemsLanguage) {
    const char* system = std::getenv("QUENLARK_DISPLAY_LANGUAGE");
    if (!system) GTEST_SKIP() << "the system has no display language to follow";
    const bool japanese = std::string_view(system) == "ja";
    // An empty set of variables leaves nothing but the system's own language to choose by.
    UiLanguageScope language({});
    EXPECT_EQ(std::string(language.Language().code), japanese ? "ja" : "en");
    tree_.Folder("d");
    Start({tree_.Path()});
    EXPECT_EQ(Frame().windowTitle(),
              japanese ? QStringLiteral("クエンラーク") : QStringLiteral("Quenlark"));
    EXPECT_EQ(Column(0), (std::vector<std::string>{japanese ? "<フォルダ>" : "<Folder>"}));
    // Closed here for the same reason as in SpeaksJapanese: the scope ends with this body.
    Close();
}

TEST(JapaneseDates, AJapaneseWindowUnderTheCLocaleShowsJapaneseDates) {
    // The Japanese forms below are expected where the desktop gives no locale of its own; with a
    // real one the dates may look different, so the test is skipped.
    if (QLocale::system().language() != QLocale::C) GTEST_SKIP() << "the desktop has a locale";
    std::tm t = {};
    t.tm_year = 2020 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    const QtLocaleFormats japanese(RecordLanguage());
    // For 2 January 2020, 3:04, month, day and minutes are padded to two digits but the hour is
    // not.
    EXPECT_EQ(japanese.ShortDate(t) + " " + japanese.TimeNoSeconds(t), "2020/01/02 3:04");
    // An English window follows the locale, whatever it is.
    const QtLocaleFormats english(*FindUiLanguage("en"));
    // Compared with Qt's own short format instead of a fixed text, since the form depends on the
    // locale of the machine.
    EXPECT_EQ(english.ShortDate(t),
              QLocale::system().toString(QDate(2020, 1, 2), QLocale::ShortFormat).toStdString());
}
