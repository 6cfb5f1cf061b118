#pragma once

#include <QImage>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CoreTexts.h"
#include "engine/ExtensionColours.h"
#include "engine/FolderTree.h"
#include "engine/TreemapLayout.h"

class CEntryMap;
class Choosers;
class PathRules;
class QThread;

// The treemap itself: the picture of one folder of the tree (the counted items side by side at
// first), made off the window's thread and made again when the size or the folder changes,
// while the last picture stays on screen. The mouse and the keys pick tiles: hovering tells a
// tile's path, size and extension, a click chooses its extension, a double-click or Enter
// shows a folder's inside, Backspace and Alt+Left the folder around it, arrows move between
// the tiles of one folder; tiles of the outlined extensions are framed.
class TreemapCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit TreemapCanvas(QWidget* parent = nullptr);
    // Stops the work in progress and waits for it.
    ~TreemapCanvas() override;

    // Builds the tree of entries (which must not change until Clear or the next Build; not
    // owned) off the window's thread, files coloured by colours under rules (alive as long as
    // the canvas), and shows it whole. Texts are the lists' words.
    void Build(const CEntryMap& entries, const PathRules& rules, const ExtensionColours& colours,
               const CoreTexts& texts);
    // Stops the work, forgets the tree: the canvas says there is nothing to show.
    void Clear();

    // The tree shown (null while none is built) and the folder shown of it.
    const FolderTree* Tree() const { return tree_.get(); }
    std::uint32_t Root() const { return root_; }
    // Shows folder's inside (a folder node of the tree); keeps the outlines.
    void ZoomTo(std::uint32_t folder);
    // Shows the folder around the one shown; false when the whole tree is shown.
    bool ZoomOut();

    // The tiles of the picture on screen and whether a newer one is being made.
    const std::vector<TreemapTile>& Tiles() const { return tiles_; }
    bool Busy() const { return busy_; }
    // The picture on screen (the tiles' cushions, without outlines).
    const QImage& Picture() const { return image_; }

    // Frames the tiles of the files whose extension key is among keys.
    void SetOutlined(std::vector<std::string> keys);
    // The tiles framed now.
    const std::vector<std::size_t>& OutlinedTiles() const { return outlined_; }

    // The tile under the keyboard focus (Tiles().size() when none) and its node.
    std::size_t FocusedTile() const { return focus_; }
    // The tile's path, size and extension, as the tooltip and the status line tell them.
    QString TileText(std::size_t tile) const;
    // The extension key of a tile: its file's, or for a merged area the one holding most of
    // its bytes (empty for the grey of the rest).
    std::string TileKey(std::size_t tile) const;
    // The node's extension key (the folder key for a folder).
    std::string NodeKey(std::uint32_t node) const;

    // The same picture at size, outlines included, made on this thread: for saving and
    // printing.
    QImage Render(QSize size) const;

    // Opens files and folders through choosers (not owned; it must outlive the canvas) in place
    // of the desktop's opener.
    void SetChoosers(Choosers& choosers) { choosers_ = &choosers; }
    // The commands of a tile's context menu.
    void OpenTile(std::size_t tile) const;
    void OpenTileFolder(std::size_t tile) const;
    void CopyTilePath(std::size_t tile) const;

  signals:
    // The text of the tile under the mouse (empty when none).
    void hovered(const QString& text);
    // A tile was clicked: the extension key of its file (the bytes of the key).
    void extensionClicked(const QByteArray& key);
    // The folder shown changed.
    void zoomed();
    // A new picture is on screen.
    void pictureShown();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct Result;
    void Restart();
    void Stop();
    void Take(std::shared_ptr<Result> result);
    void Outline();
    std::vector<std::size_t> Framed(const std::vector<TreemapTile>& tiles) const;
    std::string KeyOf(const TreemapTile& tile) const;
    void SetFocusTile(std::size_t tile);
    std::size_t TileAtPoint(QPointF p) const;
    void PaintOverlay(QPainter& painter, const std::vector<TreemapTile>& tiles,
                      const std::vector<std::size_t>& outlined, std::size_t focus,
                      double scale) const;
    QColor Background() const;

    std::shared_ptr<const FolderTree> tree_;
    const PathRules* rules_ = nullptr;
    ExtensionColours colours_;
    const CoreTexts* texts_ = &CoreTexts::Japanese();
    std::uint32_t root_ = FolderTree::kRoot;
    std::vector<TreemapTile> tiles_;
    QImage image_;
    std::vector<std::string> outlinedKeys_;
    std::vector<std::size_t> outlined_;
    std::size_t focus_ = 0;
    std::uint32_t focusNode_ = FolderTree::kRoot;  // kept across pictures of the same folder
    std::size_t hover_ = 0;
    bool busy_ = false;
    bool building_ = false;
    const CEntryMap* entries_ = nullptr;  // while building_: what the tree is built of
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::uint64_t generation_ = 0;
    Choosers* choosers_;
};
