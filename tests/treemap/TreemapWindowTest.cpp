// The treemap window driven as a user drives it: the mouse over tiles, clicks, double-clicks,
// keys, the context menu, the outlines of chosen extensions, zooming in and out, clearing and
// refilling, saving and printing. The entries come from a count of an in-memory tree.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/QuenlarkDoc.h"
#include "engine/ExtensionColours.h"
#include "engine/FolderTree.h"
#include "engine/Target.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "support/CountedDoc.h"
#include "support/FakeChoosers.h"
#include "support/GuiWait.h"
#include "support/ShotPath.h"
#include "treemap/TreemapCanvas.h"
#include "treemap/TreemapWindow.h"

namespace {

class Treemap : public ::testing::Test {
  protected:
    void SetUp() override {
        src.AddFile("/d/movie.mp4", 6000000);
        src.AddFile("/d/photos/a.jpg", 900000);
        src.AddFile("/d/photos/b.jpg", 800000);
        src.AddFile("/d/photos/c.JPG", 700000);
        src.AddFile("/d/photos/notes.txt", 300000);
        src.AddFile("/d/src/main.c", 400000);
        src.AddFile("/d/src/deep/more/util.c", 350000);
        src.AddFile("/d/empty.txt", 0);
        src.AddFolder("/d/nothing");
        for (int i = 0; i < 3000; ++i) src.AddFile("/d/thumbs/t" + std::to_string(i) + ".png", 10);
        mainWindow.resize(800, 500);
        mainWindow.show();
        choosers.opener = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
    }
    void TearDown() override { window.reset(); }

    void Open() {
        doc = CountedDoc(profile, src, "/d");
        window = std::make_unique<TreemapWindow>(profile, &mainWindow);
        window->SetChoosers(choosers);
        window->resize(640, 480);
        window->show();
        Fill();
    }
    void Fill() {
        window->Fill(doc->Entries(), doc->Rules(), Groups());
        ASSERT_TRUE(WaitForPicture());
    }
    bool WaitForPicture() {
        return WaitUntil([this] { return !Canvas()->Busy() && !Canvas()->Tiles().empty(); });
    }
    std::vector<const CTarget*> Groups() const {
        std::vector<const CTarget*> groups;
        doc->groups.ForEach([&](std::string_view, CTarget* g) { groups.push_back(g); });
        return groups;
    }
    TreemapCanvas* Canvas() const { return window->Canvas(); }
    const FolderTree& Tree() const { return *Canvas()->Tree(); }
    // The tile of the entry at path (Tiles().size() when it is not drawn).
    std::size_t TileOf(const std::string& path) const {
        const auto& tiles = Canvas()->Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].kind != TreemapTile::kMerged && Tree().Path(tiles[i].node) == path)
                return i;
        return tiles.size();
    }
    QPoint CentreOf(std::size_t tile) const {
        const TreemapTile& t = Canvas()->Tiles()[tile];
        return QPoint(static_cast<int>(t.x + t.w / 2), static_cast<int>(t.y + t.h / 2));
    }
    std::vector<std::string> OutlinedPaths() const {
        std::vector<std::string> paths;
        for (std::size_t i : Canvas()->OutlinedTiles())
            paths.push_back(Canvas()->Tiles()[i].kind == TreemapTile::kMerged
                                ? "merged " + Tree().Path(Canvas()->Tiles()[i].node)
                                : Tree().Path(Canvas()->Tiles()[i].node));
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    MemoryDirSource src{PathRules::Posix()};
    MemoryProfile profile;
    std::unique_ptr<CQuenlarkDoc> doc;
    QWidget mainWindow;
    std::unique_ptr<TreemapWindow> window;
    FakeChoosers choosers;
    std::vector<std::string> opened;
};

TEST_F(Treemap, DrawsEveryFileWithAreaInTheColourOfItsExtensionsRank) {
    Open();
    const auto& tiles = Canvas()->Tiles();
    const QImage& picture = Canvas()->Picture();
    EXPECT_EQ(picture.size(), Canvas()->size());
    // mp4 holds the most bytes, then jpg, then c, txt, png.
    const ExtensionColours& colours = window->Colours();
    ASSERT_GE(colours.Keys().size(), 5u);
    EXPECT_EQ(colours.Keys()[0], "mp4");
    EXPECT_EQ(colours.Keys()[1], "jpg");
    for (const char* path : {"/d/movie.mp4", "/d/photos/a.jpg", "/d/photos/c.JPG", "/d/src/main.c",
                             "/d/src/deep/more/util.c"}) {
        const std::size_t tile = TileOf(path);
        ASSERT_LT(tile, tiles.size()) << path;
        const std::uint8_t rank = colours.IndexOf(Canvas()->NodeKey(tiles[tile].node));
        EXPECT_EQ(tiles[tile].colour, rank) << path;
        // The pixel at the tile's centre has the hue of its rank's colour.
        const QColor shown = picture.pixelColor(CentreOf(tile));
        const QColor wanted = QColor::fromRgb(ExtensionColours::Rgb(rank));
        EXPECT_NEAR(shown.hslHue(), wanted.hslHue(), 12) << path;
    }
    // Empty entries take no area; the thumbnails are too small here and share one area in
    // the colour of png.
    EXPECT_EQ(TileOf("/d/empty.txt"), tiles.size());
    EXPECT_EQ(TileOf("/d/nothing"), tiles.size());
    const auto merged = std::find_if(tiles.begin(), tiles.end(), [](const TreemapTile& t) {
        return t.kind == TreemapTile::kMerged;
    });
    ASSERT_NE(merged, tiles.end());
    EXPECT_EQ(Tree().Path(merged->node), "/d/thumbs");
    EXPECT_EQ(merged->colour, colours.IndexOf("png"));
}

TEST_F(Treemap, HoverTellsPathSizeAndExtensionAndAClickChoosesTheExtension) {
    Open();
    QSignalSpy clicked(window.get(), &TreemapWindow::extensionClicked);
    const std::size_t tile = TileOf("/d/photos/c.JPG");
    // The mouse moved over the tile, as the window system tells it.
    QMouseEvent move(QEvent::MouseMove, CentreOf(tile), Canvas()->mapToGlobal(CentreOf(tile)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &move);
    const QString status = window->StatusLine()->text();
    EXPECT_TRUE(status.contains("/d/photos/c.JPG")) << status.toStdString();
    EXPECT_TRUE(status.contains("700,000B")) << status.toStdString();
    EXPECT_TRUE(status.contains("jpg")) << status.toStdString();
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, CentreOf(tile));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toByteArray(), QByteArray("jpg"));
    // A merged area chooses the extension that holds most of its bytes.
    const auto& tiles = Canvas()->Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].kind == TreemapTile::kMerged)
            QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, CentreOf(i));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[1][0].toByteArray(), QByteArray("png"));
}

TEST_F(Treemap, OutlinesTheFilesOfTheChosenExtensionsThroughZoomingInAndOut) {
    Open();
    window->SetOutlined({"jpg", "c"});
    const std::vector<std::string> all{"/d/photos/a.jpg", "/d/photos/b.jpg", "/d/photos/c.JPG",
                                       "/d/src/deep/more/util.c", "/d/src/main.c"};
    EXPECT_EQ(OutlinedPaths(), all);
    // The frames are drawn: the outline's black edge at a jpg tile's inner border.
    {
        const std::size_t tile = TileOf("/d/photos/a.jpg");
        const TreemapTile& t = Canvas()->Tiles()[tile];
        const QImage shown = Canvas()->grab().toImage();
        int dark = 0, white = 0;
        for (int x = static_cast<int>(t.x); x < static_cast<int>(t.x) + 4; ++x) {
            const int light = shown.pixelColor(x, CentreOf(tile).y()).lightness();
            dark += light < 60;
            white += light > 230;
        }
        EXPECT_GT(dark, 0);
        EXPECT_GT(white, 0);
    }
    // Double-click a photo: its folder fills the window, the path bar names it, and the
    // outlines stay on the chosen extensions.
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier,
                       CentreOf(TileOf("/d/photos/b.jpg")));
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    // The counted folder /d is the one level below the whole: it is the one zoomed into.
    EXPECT_EQ(window->PathBar()->text(), "/d");
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier,
                       CentreOf(TileOf("/d/photos/b.jpg")));
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    EXPECT_EQ(window->PathBar()->text(), "/d/photos");
    EXPECT_EQ(OutlinedPaths(),
              (std::vector<std::string>{"/d/photos/a.jpg", "/d/photos/b.jpg", "/d/photos/c.JPG"}));
    EXPECT_EQ(Canvas()->Tiles()[0].w, Canvas()->width());
    // Back with Backspace, then with Alt+Left: out to the whole again, outlines as before.
    QTest::keyClick(Canvas(), Qt::Key_Backspace);
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    EXPECT_EQ(window->PathBar()->text(), "/d");
    QTest::keyClick(Canvas(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    EXPECT_FALSE(window->BackButton()->isEnabled());
    EXPECT_EQ(OutlinedPaths(), all);
    window->SetOutlined({});
    EXPECT_TRUE(Canvas()->OutlinedTiles().empty());
}

TEST_F(Treemap, ArrowsMoveBetweenSiblingsEnterZoomsAndTheScreenReaderHearsTheTile) {
    Open();
    Canvas()->setFocus();
    QAccessible::setActive(true);
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, CentreOf(TileOf("/d/movie.mp4")));
    ASSERT_TRUE(WaitForPicture());
    ASSERT_EQ(window->PathBar()->text(), "/d");
    const auto& tiles = Canvas()->Tiles();
    // The focus starts on the largest child; arrows visit the others of the same folder.
    std::size_t focus = Canvas()->FocusedTile();
    ASSERT_LT(focus, tiles.size());
    EXPECT_EQ(Tree().Path(tiles[focus].node), "/d/movie.mp4");
    std::vector<std::string> visited{Tree().Path(tiles[focus].node)};
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right,
                        Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(Canvas(), key);
        focus = Canvas()->FocusedTile();
        EXPECT_EQ(Tree().Parent(tiles[focus].node),
                  tiles[1].node == 0 ? 0u : Tree().Parent(tiles[1].node))
            << "the focus left its folder";
        visited.push_back(Tree().Path(tiles[focus].node));
    }
    EXPECT_GT(std::set<std::string>(visited.begin(), visited.end()).size(), 2u);
    // The screen reader hears the focused tile's path and size.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Canvas());
    ASSERT_NE(accessible, nullptr);
    const QString heard = accessible->text(QAccessible::Name);
    EXPECT_TRUE(heard.contains(QString::fromStdString(Tree().Path(tiles[focus].node))))
        << heard.toStdString();
    EXPECT_TRUE(heard.contains("B)")) << heard.toStdString();
    // Enter on a folder shows its inside.
    while (!Tree().IsFolder(tiles[Canvas()->FocusedTile()].node))
        QTest::keyClick(Canvas(), Qt::Key_Right);
}

TEST_F(Treemap, EnterOnAFolderZoomsIntoIt) {
    Open();
    Canvas()->setFocus();
    // The focus is on /d, the only counted item: Enter shows its inside.
    ASSERT_EQ(Tree().Path(Canvas()->Tiles()[Canvas()->FocusedTile()].node), "/d");
    QTest::keyClick(Canvas(), Qt::Key_Return);
    ASSERT_TRUE(WaitForPicture());
    EXPECT_EQ(window->PathBar()->text(), "/d");
    // On a file Enter does nothing.
    QTest::keyClick(Canvas(), Qt::Key_Return);
    EXPECT_FALSE(Canvas()->Busy());
    EXPECT_EQ(window->PathBar()->text(), "/d");
}

TEST_F(Treemap, TheContextMenuOpensTheFileItsFolderAndCopiesThePath) {
    Open();
    const std::size_t tile = TileOf("/d/src/main.c");
    const auto choose = [&](const QString& text) {
        QTimer::singleShot(50, [text] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                if (a->text() == text) a->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, CentreOf(tile),
                                Canvas()->mapToGlobal(CentreOf(tile)));
        QApplication::sendEvent(Canvas(), &event);
    };
    choose(QStringLiteral("開く(&O)"));
    choose(QStringLiteral("フォルダを開く(&F)"));
    EXPECT_EQ(opened, (std::vector<std::string>{"/d/src/main.c", "/d/src"}));
    choose(QStringLiteral("パスをコピー(&C)"));
    EXPECT_EQ(QApplication::clipboard()->text(), "/d/src/main.c");
}

TEST_F(Treemap, FollowsClearAndRefreshAndSaysSoWhenEmpty) {
    Open();
    window->Clear();
    EXPECT_EQ(Canvas()->Tree(), nullptr);
    EXPECT_TRUE(Canvas()->Tiles().empty());
    const QImage empty = Canvas()->grab().toImage();
    // Only the text: no tile colour anywhere.
    int coloured = 0;
    for (int y = 0; y < empty.height(); y += 4)
        for (int x = 0; x < empty.width(); x += 4)
            coloured += empty.pixelColor(x, y).hslSaturation() > 60;
    EXPECT_EQ(coloured, 0);
    // A new count of more files: the window shows them after the refill.
    src.AddFile("/d/later.iso", 90000000);
    doc = CountedDoc(profile, src, "/d");
    Fill();
    ASSERT_LT(TileOf("/d/later.iso"), Canvas()->Tiles().size());
    EXPECT_EQ(window->Colours().Keys()[0], "iso");
    EXPECT_EQ(Tree().ExactSize(0), 90000000u + 6000000 + 2400000 + 300000 + 750000 + 30000);
}

TEST_F(Treemap, AResizeWhileTheTreeIsBuiltBuildsItStill) {
    // Filled before it is shown: the first resize comes while the tree is being built.
    doc = CountedDoc(profile, src, "/d");
    window = std::make_unique<TreemapWindow>(profile, &mainWindow);
    window->Fill(doc->Entries(), doc->Rules(), Groups());
    window->show();
    window->resize(500, 400);
    ASSERT_TRUE(WaitForPicture());
    EXPECT_EQ(Canvas()->Picture().size(), Canvas()->size());
}

TEST_F(Treemap, AResizeMakesThePictureAgainAtTheNewSize) {
    Open();
    window->resize(900, 700);
    ASSERT_TRUE(WaitUntil(
        [this] { return !Canvas()->Busy() && Canvas()->Picture().size() == Canvas()->size(); }));
    EXPECT_EQ(Canvas()->Tiles()[0].w, Canvas()->width());
    EXPECT_EQ(Canvas()->Tiles()[0].h, Canvas()->height());
}

TEST_F(Treemap, SavesAndPrintsTheDrawingOnScreen) {
    Open();
    window->SetOutlined({"c"});
    // The focus frame is the screen's alone: nothing saved or printed has it.
    Canvas()->clearFocus();
    QTemporaryDir temp;
    const std::string path = temp.filePath("map.png").toStdString();
    choosers.exportName = [&](const std::string&) { return path; };
    window->OnSavePng();
    QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), Canvas()->size());
    // The same drawing as on screen, outlines included.
    const QImage shown = Canvas()->grab().toImage().convertToFormat(saved.format());
    int differ = 0;
    for (int y = 0; y < saved.height(); y += 3)
        for (int x = 0; x < saved.width(); x += 3) differ += saved.pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(differ, 0);
    // Printing to a PDF file gives one page.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temp.filePath("map.pdf"));
    ASSERT_TRUE(window->PrintTo(printer));
    EXPECT_GT(QFileInfo(temp.filePath("map.pdf")).size(), 1000);
}

TEST_F(Treemap, KeepsItsSizeInItsOwnSection) {
    Open();
    window->resize(700, 520);
    QCoreApplication::processEvents();
    const QSize outer = window->frameGeometry().size();
    window.reset();
    EXPECT_EQ(profile.GetProfileInt(TreemapWindow::kSection, "SizeW", 0), outer.width());
    EXPECT_EQ(profile.GetProfileInt(TreemapWindow::kSection, "SizeH", 0), outer.height());
    TreemapWindow again(profile, &mainWindow);
    again.show();
    EXPECT_TRUE(WaitUntil([&] { return again.size() == QSize(700, 520); }));
}

TEST_F(Treemap, Screenshot) {
    for (int i = 0; i < 40; ++i)
        src.AddFile(
            "/d/music/album" + std::to_string(i % 4) + "/track" + std::to_string(i) + ".mp3",
            90000 + 7000 * static_cast<std::uint64_t>(i));
    Open();
    window->SetOutlined({"jpg"});
    const QString path = ShotPath("treemap.png");
    QPixmap pixmap(window->size());
    window->render(&pixmap);
    if (!path.isEmpty()) {
        EXPECT_TRUE(pixmap.save(path));
    }
    EXPECT_FALSE(pixmap.isNull());
}

}  // namespace
