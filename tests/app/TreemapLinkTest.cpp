// The treemap window inside the whole program: opened from the View menu, the results list as
// its legend, clicks and selections linked both ways through zooming, and the window following
// clear and refresh; the statistics window's share bars in the same colours.
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <algorithm>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/ExtensionColours.h"
#include "engine/FolderTree.h"
#include "stats/StatsChart.h"
#include "stats/StatsDlg.h"
#include "support/AppFixture.h"
#include "treemap/TreemapCanvas.h"
#include "treemap/TreemapWindow.h"

namespace {

class TreemapLinkTest : public AppFixture {
  protected:
    void SetUp() override {
        tree_.File("movie.mp4", 500000);
        tree_.File("photos/a.jpg", 90000);
        tree_.File("photos/b.jpg", 80000);
        tree_.File("photos/notes.txt", 30000);
        tree_.File("src/main.c", 40000);
        tree_.File("src/lib/util.c", 35000);
        tree_.File("empty.log", 0);
    }
    TreemapWindow* Window() const { return View().Windows().Treemap(); }
    TreemapCanvas* Canvas() const { return Window()->Canvas(); }
    void OpenTreemap() {
        Trigger(Cmd::kTreemap);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy() && !Canvas()->Tiles().empty(); }));
    }
    std::size_t TileOf(const std::string& name) const {
        const std::string path = tree_.Native(name);
        const auto& tiles = Canvas()->Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].kind == TreemapTile::kFile &&
                Canvas()->Tree()->Path(tiles[i].node) == path)
                return i;
        return tiles.size();
    }
    QPoint CentreOf(std::size_t tile) const {
        const TreemapTile& t = Canvas()->Tiles()[tile];
        return QPoint(static_cast<int>(t.x + t.w / 2), static_cast<int>(t.y + t.h / 2));
    }
    std::vector<std::string> SelectedKeys() const {
        std::vector<std::string> keys;
        for (const QModelIndex& i : View().selectionModel()->selectedRows())
            keys.push_back(View().RowText(i.row(), 0));
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // The extension keys of the framed tiles.
    std::vector<std::string> OutlinedKeys() const {
        std::vector<std::string> keys;
        for (std::size_t i : Canvas()->OutlinedTiles()) keys.push_back(Canvas()->TileKey(i));
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }
    // The colour in the middle of the swatch of row's extension cell, or an invalid colour.
    QColor SwatchOf(int row) const {
        const QVariant v = View().model()->index(row, 0).data(Qt::DecorationRole);
        if (!v.canConvert<QPixmap>()) return {};
        const QImage image = v.value<QPixmap>().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    int RowOf(const std::string& key) const {
        for (int r = 0; r < View().RowCount(); ++r)
            if (View().RowText(r, 0) == key) return r;
        return -1;
    }
};

TEST_F(TreemapLinkTest, TheViewMenuOpensItAfterTheStatisticsItem) {
    Start({tree_.Path()});
    QMenu* view = Frame().menuBar()->actions().at(1)->menu();
    ASSERT_NE(view, nullptr);
    const QList<QAction*> items = view->actions();
    const auto stats = std::find(items.begin(), items.end(), Frame().Action(Cmd::kStats));
    ASSERT_NE(stats, items.end());
    ASSERT_NE(stats + 1, items.end());
    EXPECT_EQ(*(stats + 1), Frame().Action(Cmd::kTreemap));
    EXPECT_EQ(Frame().Action(Cmd::kTreemap)->text(), "ツリーマップ(&M)...");
    OpenTreemap();
    EXPECT_EQ(Window()->parentWidget(), &Frame());
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Window()->isModal());
    // Every counted file with bytes is in it, the empty one is not.
    for (const char* name : {"movie.mp4", "photos/a.jpg", "src/lib/util.c"})
        EXPECT_LT(TileOf(name), Canvas()->Tiles().size()) << name;
    EXPECT_EQ(TileOf("empty.log"), Canvas()->Tiles().size());
}

TEST_F(TreemapLinkTest, TheListShowsTheColoursAsItsLegendWhileTheTreemapIsOpen) {
    Start({tree_.Path()});
    EXPECT_FALSE(SwatchOf(RowOf("jpg")).isValid());
    OpenTreemap();
    const ExtensionColours& colours = Window()->Colours();
    for (const char* key : {"mp4", "jpg", "c", "txt"}) {
        const QColor swatch = SwatchOf(RowOf(key));
        ASSERT_TRUE(swatch.isValid()) << key;
        EXPECT_EQ(swatch.rgb() & 0xFFFFFF, ExtensionColours::Rgb(colours.IndexOf(key))) << key;
    }
    EXPECT_EQ(colours.IndexOf("mp4"), 0);
    EXPECT_EQ(colours.IndexOf("jpg"), 1);
    EXPECT_FALSE(SwatchOf(RowOf("<フォルダ>")).isValid());
    // Closed, the list drops its legend.
    emit Window()->closeRequested();
    ASSERT_TRUE(WaitUntil([this] { return Window() == nullptr; }));
    EXPECT_FALSE(SwatchOf(RowOf("jpg")).isValid());
}

TEST_F(TreemapLinkTest, ClicksAndSelectionsLinkBothWaysThroughZooming) {
    Start({tree_.Path()});
    OpenTreemap();
    // A click on a photo selects the jpg row alone.
    Select({"c", "mp4"});
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, CentreOf(TileOf("photos/a.jpg")));
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"jpg"}));
    // Selecting rows frames the tiles of their files.
    EXPECT_EQ(OutlinedKeys(), (std::vector<std::string>{"jpg"}));
    Select({"c", "txt"});
    EXPECT_EQ(OutlinedKeys(), (std::vector<std::string>{"c", "txt"}));
    EXPECT_EQ(Canvas()->OutlinedTiles().size(), 3u);
    // Zoomed into the counted folder, then into src, and out again: the selection and the
    // frames stay.
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, CentreOf(TileOf("src/main.c")));
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, CentreOf(TileOf("src/main.c")));
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    EXPECT_EQ(Window()->PathBar()->text().toStdString(), tree_.Native("src"));
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"c", "txt"}));
    EXPECT_EQ(OutlinedKeys(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Canvas()->OutlinedTiles().size(), 2u);
    QTest::keyClick(Canvas(), Qt::Key_Backspace);
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"c", "txt"}));
    EXPECT_EQ(Canvas()->OutlinedTiles().size(), 3u);
}

TEST_F(TreemapLinkTest, FollowsRefreshAndClear) {
    Start({tree_.Path()});
    OpenTreemap();
    // Counting again, a new large file among them: the treemap is rebuilt with it.
    tree_.File("later.iso", 3000000);
    Trigger(Cmd::kRefresh);
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy() && !Canvas()->Tiles().empty(); }));
    EXPECT_LT(TileOf("later.iso"), Canvas()->Tiles().size());
    EXPECT_EQ(Window()->Colours().IndexOf("iso"), 0);
    EXPECT_EQ(SwatchOf(RowOf("iso")).rgb() & 0xFFFFFF, ExtensionColours::Rgb(0));
    // Cleared, it stays open and shows no tile.
    Trigger(Cmd::kClear);
    ASSERT_TRUE(WaitUntil([this] { return !Canvas()->Busy(); }));
    EXPECT_NE(Window(), nullptr);
    EXPECT_EQ(Canvas()->Tree(), nullptr);
    EXPECT_TRUE(Canvas()->Tiles().empty());
    EXPECT_TRUE(Canvas()->Picture().isNull());
}

TEST_F(TreemapLinkTest, TheShareBarsTakeTheSameColours) {
    Start({tree_.Path()});
    OpenTreemap();
    Select({"jpg"});
    Trigger(Cmd::kStats);
    ASSERT_NE(View().Stats(), nullptr);
    const StatsPainter::Picture& picture = View().Stats()->Chart()->Picture();
    ASSERT_NE(picture.colours, nullptr);
    EXPECT_EQ(picture.colours->IndexOf("jpg"), Window()->Colours().IndexOf("jpg"));
    // The jpg bar is drawn in jpg's colour.
    const QImage chart = View().Stats()->Chart()->grab().toImage();
    const QRgb jpg = ExtensionColours::Rgb(Window()->Colours().IndexOf("jpg"));
    bool found = false;
    for (int y = 0; y < chart.height() && !found; ++y)
        for (int x = 0; x < chart.width() && !found; ++x)
            found = (chart.pixel(x, y) & 0xFFFFFF) == jpg;
    EXPECT_TRUE(found);
}

}  // namespace
