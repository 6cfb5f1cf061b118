/*
 * Drives Save As, Save and the folder browser through the real window and checks the bytes
 * written, the message boxes and what a failed or cancelled save leaves behind. Save tests with
 * the fake chooser set answer_ before they trigger a command: the fake returns it as the chosen
 * name and counts the question in asked_. Where a box or dialog is expected, a ModalAnswer is
 * armed beforehand, because it has to be handled while it is up. Tests of the desktop's own
 * dialogs bypass the fake and work the widgets inside.
 */
#include <sys/stat.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Commands.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"
#include "support/FakeChoosers.h"
#include "support/ShotPath.h"
#include "widgets/DesktopChoosers.h"

class SaveTest : public AppFixture {
  protected:
    // The sizes are picked for their KB cells: 5814400 / 1024 = 5678.125 is written as 5678, 1229
    // / 1024 = 1.2002 as 1.20, and 2048 / 1024 as 2.00. README has no extension, so it lands in a
    // row of its own.
    void SetUp() override {
        tree_.File("a.txt", 5814400);
        tree_.File("README", 1229);
        tree_.File("x.b,c", 2048);  // an extension with a comma stays one cell
        asked_ = 0;
        // answer_ is read at the time of the call, so a test can change it between two saves and
        // the next question gets the new value.
        fake_.saveName = [this] {
            ++asked_;
            return answer_;
        };
        choosers_ = &fake_;
    }
    // Runs Save As, which must end in a message box; gives back its text and detail.
    ::testing::AssertionResult SaveAsFails(QString& text, QString& detail) {
        // The detail has to be read inside the callback, while the box still exists; Escape then
        // closes it so the save command can return. The result is an AssertionResult so that the
        // calling test can stop with ASSERT_TRUE when no box came.
        ModalAnswer box;
        box.Arm([&](QWidget* w) {
            if (auto* b = qobject_cast<QMessageBox*>(w)) detail = b->detailedText();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Trigger(Cmd::kFileSaveAs);
        if (!WaitUntil([&] { return box.seen; })) return ::testing::AssertionFailure() << "no box";
        text = box.text;
        return ::testing::AssertionSuccess();
    }

    FakeChoosers fake_;
    // Stays unchanged when Save reuses the earlier path, which is how the tests tell a silent save
    // from one that asked.
    int asked_ = 0;
    // An empty string stands for a cancelled dialog.
    std::string answer_;
};

TEST_F(SaveTest, SaveAsWritesTheRowsAsShownAndSaveWritesThemAgain) {
    Start({tree_.Path()});
    answer_ = files_ / "results.txt";
    Trigger(Cmd::kFileSaveAs);
    EXPECT_EQ(asked_, 1);
    // code page 932 bytes: 拡張子 = 8A 67 92 A3 8E 71, 数 = 90 94, サイズ = 83 54 83 43 83 59
    const std::string header =
        "\"\x8A\x67\x92\xA3\x8E\x71\",\"\x90\x94\",\"\x83\x54\x83\x43\x83\x59(KB)\"\r\n";
    // This row has a count but no size, so its line ends with the comma after the 1 and an empty
    // last cell.
    const std::string folders = "\"<\x83\x74\x83\x48\x83\x8B\x83\x5F>\",1,\r\n";
    const std::string none = "\"<\x82\xC8\x82\xB5>\",1,1.20\r\n";
    EXPECT_EQ(TempFolder::Read(answer_),
              header + folders + none + "\"b,c\",1,2.00\r\n\"txt\",1,5678\r\n");

    // The count column dragged to the front and the rows sorted by size: the file follows.
    View().horizontalHeader()->moveSection(1, 0);
    // Column 2 is the size column, which the move of the count column left in place. One click
    // puts the largest first: 5678, 2.00, 1.20, then the row without a size.
    View().OnColumnClick(2);
    QTest::keyClick(&View(), Qt::Key_S, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(asked_, 1) << "Save writes the same file again without asking";
    EXPECT_EQ(TempFolder::Read(answer_),
              "\"\x90\x94\",\"\x8A\x67\x92\xA3\x8E\x71\",\"\x83\x54\x83\x43\x83\x59(KB)\"\r\n"
              "1,\"txt\",5678\r\n1,\"b,c\",2.00\r\n1,\"<\x82\xC8\x82\xB5>\",1.20\r\n"
              "1,\"<\x83\x74\x83\x48\x83\x8B\x83\x5F>\",\r\n");
}

// Start() is given no folder, so there are no rows and the file consists of the header line alone.
TEST_F(SaveTest, SaveBeforeAnySaveAsksForAName) {
    Start();
    answer_ = files_ / "empty.txt";
    QTest::keyClick(&View(), Qt::Key_S, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(TempFolder::Read(answer_),
              "\"\x8A\x67\x92\xA3\x8E\x71\",\"\x90\x94\",\"\x83\x54\x83\x43\x83\x59(KB)\"\r\n");
    // Once the file has gone, Save asks again.
    std::remove(answer_.c_str());
    // The second question is answered with a cancel, so only the rise of asked_ to 2 shows that
    // Save did not write to the remembered path.
    answer_.clear();
    QTest::keyClick(&View(), Qt::Key_S, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(asked_, 2);
}

TEST_F(SaveTest, CancelledDialogWritesNothing) {
    Start({tree_.Path()});
    answer_.clear();
    Trigger(Cmd::kFileSaveAs);
    EXPECT_EQ(asked_, 1);
    // SavedPath is what a later Save would write to, so a cancelled dialog must not set it.
    EXPECT_TRUE(View().SavedPath().empty());
}

TEST_F(SaveTest, FailedWriteSaysSoAndLeavesTheEarlierFileWhole) {
    Start({tree_.Path()});
    // A folder that cannot take the temporary file: a file stands where its folder should be.
    answer_ = files_ / "results.txt";
    std::ofstream(answer_) << "earlier";
    tree_.File("blocker", 0);
    answer_ = tree_ / "blocker" + "/results.txt";
    ModalAnswer box;
    box.Arm();
    Trigger(Cmd::kFileSaveAs);
    ASSERT_TRUE(WaitUntil([&] { return box.seen; }));
    EXPECT_EQ(box.text, QStringLiteral("エラーが発生しました"));
    EXPECT_EQ(box.title, QStringLiteral("クエンラーク"));
    EXPECT_EQ(TempFolder::Read(files_ / "results.txt"), "earlier");
    EXPECT_TRUE(View().SavedPath().empty());
}

// Windows makes no pipe in a folder.
#ifndef _WIN32
TEST_F(SaveTest, SaveAsOverAFifoSaysSoInJapaneseAndLeavesTheFifo) {
    Start({tree_.Path()});
    answer_ = files_ / "results.txt";
    // Opening a fifo for writing blocks until a reader comes, and there is none here, so the save
    // has to notice the file type rather than simply open the path.
    ASSERT_EQ(::mkfifo(answer_.c_str(), 0644), 0);
    QString text, detail;
    ASSERT_TRUE(SaveAsFails(text, detail));
    EXPECT_EQ(text, QStringLiteral("エラーが発生しました"));
    EXPECT_EQ(detail, QStringLiteral("「%1」は通常のファイルではないため、置き換えませんでした。")
                          .arg(QString::fromStdString(answer_)));
    struct stat st {};
    // lstat looks at the entry itself: the fifo must still stand there and not have been replaced
    // by a regular file.
    ASSERT_EQ(::lstat(answer_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(View().SavedPath().empty());
}
#endif

TEST_F(SaveTest, TheDetailOfAFailedSaveIsJapanese) {
    Start({tree_.Path()});
    tree_.File("blocker", 0);
    answer_ = tree_ / "blocker" + "/results.txt";
    QString text, detail;
    ASSERT_TRUE(SaveAsFails(text, detail));
    // The detail names the folder that was to hold the temporary file, here "blocker", and not the
    // full path chosen; the reason follows on a line of its own.
    const QString sentence = QStringLiteral("フォルダ「%1」に一時ファイルを作成できませんでした。")
                                 .arg(QString::fromStdString(tree_.Native("blocker")));
    EXPECT_EQ(detail,
              sentence + QStringLiteral("\n理由: パスの途中にフォルダでないものがあります。"));
}

TEST_F(SaveTest, AFailedSaveSaysUnderItsTitleLineWhatWasNotSavedWhereAndWhy) {
    Start({tree_.Path()});
    tree_.File("blocker", 0);
    answer_ = tree_ / "blocker" + "/results.txt";
    QString shown;
    ModalAnswer box;
    // Reads the informative text, which SaveAsFails does not give back. Unlike the detail, it
    // names the whole path of the file that was not saved.
    box.Arm([&](QWidget* w) {
        if (auto* b = qobject_cast<QMessageBox*>(w)) shown = b->informativeText();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    Trigger(Cmd::kFileSaveAs);
    ASSERT_TRUE(WaitUntil([&] { return box.seen; }));
    EXPECT_EQ(box.text, QStringLiteral("エラーが発生しました"));
    EXPECT_EQ(shown, QStringLiteral("集計結果を「%1」に保存できませんでした。"
                                    "パスの途中にフォルダでなくファイルがあります。")
                         .arg(QString::fromStdString(answer_)));
}

// The cases are made and compared with the POSIX calls (fifos, modes, inode numbers).
#ifndef _WIN32
// What takes the place of the saved file before the next Ctrl+S.
enum class Change { ReadOnly, Fifo, Folder };

struct SaveAgainCase {
    const char* what;
    Change change;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of the case in its
// messages; without it, it would dump the bytes of the struct.
void PrintTo(const SaveAgainCase& c, std::ostream* out) {
    *out << c.what;
}

class SaveAgainTest : public SaveTest, public testing::WithParamInterface<SaveAgainCase> {};

// Saves once so that a path is remembered, changes what stands at that path, then presses Ctrl+S.
// Save must ask for a name instead of writing, and the cancelled question must leave the entry as
// it was.
TEST_P(SaveAgainTest, AsksForANameAgainAndLeavesWhatIsThere) {
    Start({tree_.Path()});
    answer_ = files_ / "results.txt";
    Trigger(Cmd::kFileSaveAs);
    ASSERT_EQ(asked_, 1);
    ASSERT_EQ(View().SavedPath(), answer_);
    switch (GetParam().change) {
        case Change::ReadOnly:
            // The temporary stream closes at the end of this statement, so "kept" is on disk
            // before the mode is changed to read-only.
            std::ofstream(answer_, std::ios::trunc) << "kept";
            ASSERT_EQ(::chmod(answer_.c_str(), 0444), 0);
            break;
        case Change::Fifo:
            std::remove(answer_.c_str());
            ASSERT_EQ(::mkfifo(answer_.c_str(), 0666), 0);
            break;
        case Change::Folder:
            std::remove(answer_.c_str());
            ASSERT_EQ(::mkdir(answer_.c_str(), 0755), 0);
            break;
    }
    // Taken after the change, so the later comparison is with the replacement and not with the
    // file first saved.
    struct stat before {};
    ASSERT_EQ(::lstat(answer_.c_str(), &before), 0);
    // answer_ is cleared next, so the path is kept here for the checks at the end.
    const std::string first = answer_;
    answer_.clear();    // the user cancels the dialog asked again
    ModalAnswer error;  // closes an error box, should one come instead
    error.Arm();
    QTest::keyClick(&View(), Qt::Key_S, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(asked_, 2);
    EXPECT_FALSE(error.seen) << error.text.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(first.c_str(), &after), 0);
    // A save that renames a new file over the path would change the inode number; the mode holds
    // both the file type and the permissions.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Writing in place would keep inode and mode, so the contents are compared too. Only this case
    // has a regular file to read; reading the fifo would block.
    if (GetParam().change == Change::ReadOnly) {
        EXPECT_EQ(TempFolder::Read(first), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAgainTest,
                         testing::Values(SaveAgainCase{"MadeReadOnly", Change::ReadOnly},
                                         SaveAgainCase{"ReplacedByAFifo", Change::Fifo},
                                         SaveAgainCase{"ReplacedByAFolder", Change::Folder}),
                         testsupport::NameFromWhat());
#endif

TEST_F(SaveTest, SaveAsDialogOffersTextAndCommaSeparatedFiles) {
    choosers_ = nullptr;  // the desktop's own dialog
    Start();
    QString filter, suffix, csvSuffix;
    bool typesFound = false;
    ModalAnswer dialog;
    dialog.Arm([&](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            filter = d->nameFilters().join(QLatin1Char(';'));
            suffix = d->defaultSuffix();
            // The type chosen from the dialog's list, as the user picks it.
            auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            if (types) {
                // Setting the index from code does not emit activated or textActivated, which Qt
                // sends only for a user's choice, so both are emitted by hand. Index 1 is the CSV
                // entry.
                types->setCurrentIndex(1);
                emit types->activated(1);
                emit types->textActivated(types->itemText(1));
            }
            // Carried out of the callback and asserted after the dialog has closed, since an
            // ASSERT in here would leave only the lambda.
            typesFound = types != nullptr;
            csvSuffix = d->defaultSuffix();
        }
        w->close();
    });
    Trigger(Cmd::kFileSaveAs);
    ASSERT_TRUE(WaitUntil([&] { return dialog.seen; }));
    EXPECT_EQ(filter, QStringLiteral("Text (*.txt);CSV (*.csv)"));
    EXPECT_EQ(suffix, QStringLiteral("txt"));
    ASSERT_TRUE(typesFound) << "the dialog's list of types";
    EXPECT_EQ(csvSuffix, QStringLiteral("csv"));
}

// Symbolic links of POSIX.
#ifndef _WIN32
// The dialog's question before replacing a file names the file replaced: through a symbolic
// link that is the link's end, not the name typed.
TEST_F(SaveTest, TheQuestionBeforeReplacingThroughALinkNamesTheFileItLeadsTo) {
    choosers_ = nullptr;  // the desktop's own dialog
    // A second folder keeps the link and its target apart, so neither path can be mistaken for the
    // other in the question's text.
    TempFolder elsewhere;
    const std::string real = elsewhere / "real.txt";
    TempFolder::Write(real, "old");
    const std::string link = files_ / "link.txt";
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    Start({tree_.Path()});
    ModalAnswer dialog, question;
    int boxes = 0;
    dialog.Arm([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d) return;
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return;
        name->setText(QString::fromStdString(link));
        // Armed from inside the dialog's callback, because the question appears only once the
        // accept below is under way.
        question.Arm([&](QWidget* q) {
            ++boxes;
            if (const QString shot = ShotPath("link-question.png"); !shot.isEmpty())
                q->grab().save(shot);
            if (auto* box = qobject_cast<QMessageBox*>(q)) box->button(QMessageBox::Yes)->click();
        });
        // accept is protected in QFileDialog, so it is called by name through the meta-object. It
        // runs at once on this thread, so the question is answered before the call returns.
        QMetaObject::invokeMethod(d, "accept");
    });
    Trigger(Cmd::kFileSaveAs);
    ASSERT_TRUE(WaitUntil([&] { return question.seen; }));
    EXPECT_EQ(boxes, 1) << "asked once, not again by the dialog under the link's name";
    // The text must hold both paths: the file that will be overwritten and, checked next, the link
    // that was typed.
    EXPECT_NE(question.text.indexOf(QString::fromStdString(real)), -1)
        << question.text.toStdString();
    EXPECT_NE(question.text.indexOf(QString::fromStdString(link)), -1)
        << question.text.toStdString();
    EXPECT_NE(TempFolder::Read(real), "old") << "the answer yes saves through the link";
    struct stat st {};
    // lstat does not follow the link, so this shows that the save wrote to the target and did not
    // put a regular file in the link's place.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
#endif

class BrowseTest : public AppFixture {};

TEST_F(BrowseTest, FolderBrowserHasItsTitlePromptAndStatusLine) {
    tree_.File("sub/x.md", 1);
    Start();
    QString title, prompt, status;
    ModalAnswer dialog;
    dialog.Arm([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d) return;
        title = d->windowTitle();
        prompt = d->labelText(QFileDialog::LookIn);
        d->setDirectory(QString::fromStdString(tree_.Path()));
        // Click "sub" in the dialog's list once the dialog has listed the folder.
        auto* list = d->findChild<QListView*>(QStringLiteral("listView"));
        if (!list) return;
        QModelIndex sub;
        // The dialog's model lists a folder in the background, so the rows are searched again,
        // from the current root, until "sub" turns up.
        WaitUntil([&] {
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r) {
                const QModelIndex i = list->model()->index(r, 0, root);
                if (i.data().toString() == QStringLiteral("sub")) sub = i;
            }
            return sub.isValid();
        });
        const QRect cell = list->visualRect(sub);
        // Item views take mouse events on their viewport, and visualRect gives its coordinates, so
        // the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        // Lets the dialog react to the new selection before its status line is read.
        QCoreApplication::processEvents();
        if (auto* line = d->findChild<QLabel*>(QStringLiteral("browseStatus")))
            status = line->text();
        QMetaObject::invokeMethod(d, "accept");
    });
    // Blocks until the dialog closes; the callback armed above runs meanwhile and has filled
    // title, prompt and status by the time this returns.
    const std::string chosen = DesktopChoosers::Instance().ChooseFolder(&Frame());
    EXPECT_EQ(title, QStringLiteral("フォルダの参照 - クエンラーク"));
    EXPECT_EQ(prompt, QStringLiteral("フォルダを選択してください"));
    EXPECT_EQ(status.toStdString(), tree_.Native("sub"));
    EXPECT_EQ(chosen, tree_.Native("sub"));
}
