#include <QAbstractScrollArea>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "details/ExtMaiDlg.h"
#include "dialogs/AboutDlg.h"
#include "stats/StatsDlg.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"
#include "support/ShotPath.h"
#include "support/TranslatedLanguages.h"
#include "support/UiLanguageScope.h"
#include "treemap/TreemapCanvas.h"
#include "treemap/TreemapWindow.h"

namespace {

// Whether the image holds more than one colour: a window that drew nothing is one flat fill.
bool HasContent(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

class ScreenshotTest : public AppFixture {
  protected:
    // A small project's tree, counted in a window with its toolbar shown.
    void StartOnSample() {
        tree_.File("docs/guide.txt", 12000);
        tree_.File("docs/notes.txt", 3000);
        tree_.File("src/main.cpp", 42000);
        tree_.File("src/view.cpp", 18000);
        tree_.File("src/view.h", 2500);
        tree_.File("img/logo.png", 250000);
        tree_.File("Makefile", 900);
        WriteIni("[Frame Section]\nToolBarShowF=1\nSizeW=300\nSizeH=260\n");
        Start({tree_.Path()});
    }
    // The photo tree counted with sizes in bytes and the statistics window opened over all its
    // groups and drawn; null when the window did not open.
    CStatsDlg* OpenStatsOnPhotoTree();
};

TEST_F(ScreenshotTest, WindowAfterACount) {
    StartOnSample();
    View().selectRow(2);
    Idle();
    const QImage shot = Frame().grab().toImage();
    EXPECT_EQ(shot.size(), Frame().size() * Frame().devicePixelRatio());
    EXPECT_TRUE(HasContent(shot));
    if (const QString path = ShotPath("window.png"); !path.isEmpty()) {
        EXPECT_TRUE(shot.save(path));
    }
}

namespace {

// The dialog a command opens, grabbed once it has drawn (after prepare), then closed.
QImage GrabModal(AppFixture* fixture, const std::function<void()>& command,
                 const std::function<void(QWidget*)>& prepare = {}) {
    QImage shot;
    ModalAnswer answer;
    answer.Arm([&](QWidget* w) {
        QTest::qWait(300);
        if (prepare) prepare(w);
        shot = w->grab().toImage();
        w->close();
    });
    command();
    (void)fixture;
    return shot;
}

}  // namespace

TEST_F(ScreenshotTest, DetailsPreviewAndAbout) {
    StartOnSample();
    View().selectAll();
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    View().Details()->resize(560, 240);
    Idle();
    const QImage details = View().Details()->grab().toImage();
    EXPECT_TRUE(HasContent(details));
    if (const QString path = ShotPath("details.png"); !path.isEmpty()) {
        EXPECT_TRUE(details.save(path));
    }
    View().Details()->close();

    const QImage preview = GrabModal(
        this, [&] { Trigger(Cmd::kPrintPreview); },
        [](QWidget* w) {
            w->resize(560, 400);
            // The top of the first page, large enough to read.
            if (auto* page = w->findChild<QPrintPreviewWidget*>()) {
                page->setZoomMode(QPrintPreviewWidget::CustomZoom);
                page->setZoomFactor(2.5);
                QTest::qWait(200);
                for (auto* area : page->findChildren<QAbstractScrollArea*>()) {
                    area->horizontalScrollBar()->setValue(0);
                    area->verticalScrollBar()->setValue(0);
                }
                QTest::qWait(100);
            }
        });
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(HasContent(preview));
    if (const QString path = ShotPath("preview.png"); !path.isEmpty()) {
        EXPECT_TRUE(preview.save(path));
    }

    const QImage about = GrabModal(
        this, [&] { Trigger(Cmd::kAbout); },
        [](QWidget* w) {
            if (auto* box = qobject_cast<CAboutDlg*>(w))
                for (int i = 0; i < 30; ++i) box->Tick();
        });
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(HasContent(about));
    if (const QString path = ShotPath("about.png"); !path.isEmpty()) {
        EXPECT_TRUE(about.save(path));
    }
}

namespace {

// A photographer's folder: many kinds, sizes from empty files to a few gigabytes, and more kinds
// than bars, so the rest shows as one.
void MakePhotoTree(const TempFolder& tree) {
    const struct {
        const char* ext;
        int files;
        std::int64_t smallest, largest;
    } kinds[] = {{"jpg", 60, 900000, 9000000},
                 {"cr2", 25, 18000000, 30000000},
                 {"mp4", 4, 200000000, 2500000000},
                 {"xmp", 60, 2000, 9000},
                 {"txt", 12, 0, 40000},
                 {"pdf", 8, 80000, 4000000},
                 {"png", 15, 3000, 600000},
                 {"log", 6, 100, 2000000},
                 {"zip", 3, 50000000, 700000000},
                 {"tif", 2, 90000000, 150000000}};
    int n = 0;
    for (const auto& k : kinds)
        for (int i = 0; i < k.files; ++i) {
            // (off_t has 32 bits on Windows, too few for the largest files.)
            const std::int64_t span = k.largest - k.smallest;
            const std::int64_t size = k.smallest + span / std::max(1, k.files - 1) * i;
            tree.File("photos/" + std::to_string(n++) + "." + k.ext, size);
        }
    for (int i = 0; i < 16; ++i) tree.File("misc/file." + std::string(1, 'a' + i) + "x", 1000 + i);
}

}  // namespace

CStatsDlg* ScreenshotTest::OpenStatsOnPhotoTree() {
    MakePhotoTree(tree_);
    WriteIni("[Quenlark Section]\nSizeUnit=0\n");
    Start({tree_.Path()});
    View().clearSelection();
    Trigger(Cmd::kStats);
    Idle();
    return View().Stats();
}

TEST_F(ScreenshotTest, StatisticsWindow) {
    CStatsDlg* stats = OpenStatsOnPhotoTree();
    ASSERT_NE(stats, nullptr);
    const QImage shot = stats->grab().toImage();
    EXPECT_EQ(shot.size(), stats->size() * stats->devicePixelRatio());
    EXPECT_TRUE(HasContent(shot));
    const bool doubled = stats->devicePixelRatio() > 1.5;
    if (const QString path = ShotPath(doubled ? "stats-2x.png" : "stats.png"); !path.isEmpty()) {
        EXPECT_TRUE(shot.save(path));
    }
}

namespace {

// The name of window's picture in language: the bare name in the language of record, the
// language's code after it in the others ("window-zh_CN.png").
std::string ShotName(const char* window, const UiLanguage& language, const char* rest = "") {
    const std::string suffix =
        &language == &RecordLanguage() ? std::string() : "-" + std::string(language.code);
    return window + suffix + rest + ".png";
}

// Saves each picture under QUENLARK_SHOTS, when it names a folder, after checking it drew.
void KeepShots(const std::vector<std::pair<std::string, QImage>>& shots) {
    for (const auto& [name, shot] : shots) {
        EXPECT_TRUE(HasContent(shot)) << name;
        if (const QString path = ShotPath(name.c_str()); !path.isEmpty()) {
            EXPECT_TRUE(shot.save(path)) << name;
        }
    }
}

}  // namespace

// The README's pictures of each translated language: the window, its settings dialog and the
// statistics window, as the Japanese ones are taken.
class TranslatedScreenshot : public ScreenshotTest,
                             public testing::WithParamInterface<testsupport::LanguageRow> {
  protected:
    const UiLanguage& Language() const { return *GetParam().language; }
};

TEST_P(TranslatedScreenshot, WindowAndSettings) {
    UiLanguageScope language(testsupport::SessionOf(Language()));
    ASSERT_EQ(language.Language().code, Language().code);
    StartOnSample();
    View().selectRow(2);
    Idle();
    const QImage window = Frame().grab().toImage();
    const QImage settings = GrabModal(this, [&] { Trigger(Cmd::kSettings); });
    ASSERT_FALSE(settings.isNull());
    KeepShots(
        {{ShotName("window", Language()), window}, {ShotName("settings", Language()), settings}});
    Close();
}

TEST_P(TranslatedScreenshot, StatisticsWindow) {
    UiLanguageScope language(testsupport::SessionOf(Language()));
    ASSERT_EQ(language.Language().code, Language().code);
    CStatsDlg* stats = OpenStatsOnPhotoTree();
    ASSERT_NE(stats, nullptr);
    // The title in the language, not the Japanese one (EnglishWindow holds the English words).
    const QString title = stats->windowTitle();
    EXPECT_NE(title, QStringLiteral("統計 - Quenlark"));
    EXPECT_TRUE(title.endsWith(QStringLiteral(" - Quenlark"))) << title.toStdString();
    EXPECT_FALSE(LeftInAnotherLanguage(Language(), title)) << title.toStdString();
    KeepShots({{ShotName("stats", Language()), stats->grab().toImage()}});
    Close();
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedScreenshot,
                         testing::ValuesIn(testsupport::TranslatedLanguages()),
                         testsupport::NameFromWhat());

class RealTreeScreenshot : public ScreenshotTest,
                           public testing::WithParamInterface<testsupport::LanguageRow> {};

// /usr/share as a user's first count shows it: every window the list opens, each at its first
// size; on a screen of 800×600 at most, the main window filling it. Each picture is checked for
// content, and saved under QUENLARK_SHOTS for the README.
TEST_P(RealTreeScreenshot, EveryWindowOnUsrShare) {
    const UiLanguage& c = *GetParam().language;
#ifdef _WIN32
    GTEST_SKIP() << "/usr/share is a Linux system's tree";
#endif
    if (!QFileInfo(QStringLiteral("/usr/share")).isDir()) GTEST_SKIP() << "no /usr/share here";
    UiLanguageScope language(testsupport::SessionOf(c));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const bool small = screen.width() <= 800 && screen.height() <= 600;
    if (small) WriteIni("[Frame Section]\nSizeW=800\nSizeH=600\n");
    Start({"/usr/share"});
    std::vector<std::pair<std::string, QImage>> shots;
    const auto keep = [&](const char* window, const QImage& shot) {
        shots.emplace_back(
            ShotName((std::string("usr-share-") + window).c_str(), c, small ? "-800x600" : ""),
            shot);
    };
    keep("window", Frame().grab().toImage());
    keep("options", GrabModal(this, [&] { Trigger(Cmd::kSettings); }));

    Select({"png", "svg"});
    View().ShowDetails();
    ASSERT_NE(View().Details(), nullptr);
    Idle();
    keep("details", View().Details()->grab().toImage());
    View().Details()->close();

    View().clearSelection();
    Trigger(Cmd::kStats);
    ASSERT_NE(View().Stats(), nullptr);
    Idle();
    keep("stats", View().Stats()->grab().toImage());
    View().Stats()->close();

    Trigger(Cmd::kTreemap);
    TreemapWindow* treemap = View().Windows().Treemap();
    ASSERT_NE(treemap, nullptr);
    ASSERT_TRUE(WaitUntil(
        [&] { return !treemap->Canvas()->Busy() && !treemap->Canvas()->Tiles().empty(); }));
    Idle();
    keep("treemap", treemap->grab().toImage());

    KeepShots(shots);
    Close();
}

INSTANTIATE_TEST_SUITE_P(Languages, RealTreeScreenshot,
                         testing::ValuesIn(testsupport::EveryLanguage()),
                         testsupport::NameFromWhat());
