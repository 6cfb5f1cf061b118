/*
 * Lays out a folder tree as nested tiles, paints them as cushions and lets mouse, keyboard and
 * context menu point at, focus, zoom and open them. Build, zoom and resize go through Restart,
 * where a worker thread makes the picture and posts it to Take in the widget's thread; until then
 * the last picture stays on screen, stretched to fit. A generation number lets Take drop the
 * result of an older run. Tiles are named by their index in one list, where a tile's end leads
 * past its contents to its next sibling, and the list's size stands for no tile.
 */
#include "treemap/TreemapCanvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "engine/ByteUnit.h"
#include "engine/CushionPainter.h"
#include "engine/Format.h"
#include "engine/Syuukei.h"
#include "widgets/Choosers.h"
#include "widgets/DesktopChoosers.h"

namespace {

// What a screen reader hears of the canvas: the tile under the keyboard focus, path and size.
class TreemapAccessible : public QAccessibleWidget {
  public:
    explicit TreemapAccessible(TreemapCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Graphic) {}
    // The name follows the focus: SetFocusTile sends NameChanged, and the reader then asks here
    // for the new tile's text. Without tiles the index is out of range and the general name is
    // given.
    QString text(QAccessible::Text t) const override {
        const auto* canvas = static_cast<const TreemapCanvas*>(widget());
        const QString name = QCoreApplication::translate("TreemapCanvas", "ツリーマップ");
        if (t == QAccessible::Name) {
            if (canvas->FocusedTile() < canvas->Tiles().size())
                return canvas->TileText(canvas->FocusedTile());
            return name;
        }
        if (t == QAccessible::Description) return name;
        return QAccessibleWidget::text(t);
    }
};

// Qt asks with the class name of the object and then of its base classes; a null answer lets it go
// on to the next factory or its own interfaces.
QAccessibleInterface* TreemapAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TreemapCanvas") && object && object->isWidgetType())
        return new TreemapAccessible(static_cast<TreemapCanvas*>(object));
    return nullptr;
}

// The colours in the order of their numbers, so that a tile's colour number is its index here. The
// loop includes kGrey, which must stay below 255 or the 8-bit counter would wrap round and never
// end.
std::vector<std::uint32_t> Palette() {
    std::vector<std::uint32_t> palette;
    for (std::uint8_t i = 0; i <= ExtensionColours::kGrey; ++i)
        palette.push_back(ExtensionColours::Rgb(i));
    return palette;
}

// Paints tiles at the size of image.
void PaintTiles(const std::vector<TreemapTile>& tiles, QImage& image, QRgb background,
                const std::atomic<bool>* stop) {
    // The image must have 32 bits per pixel: its bits are written as whole words, and the row
    // length goes to the painter in pixels, not bytes, as rows may be longer than the width.
    const std::vector<std::uint32_t> palette = Palette();
    CushionPainter::Paint(tiles, palette.data(), palette.size(), background,
                          reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                          image.height(), static_cast<int>(image.bytesPerLine() / 4), stop);
}

QPointF Centre(const TreemapTile& t) {
    return {t.x + t.w / 2.0, t.y + t.h / 2.0};
}

}  // namespace

// What one run of the worker hands to Take. It is filled in the worker only and read in the
// widget's thread only after being posted, so it needs no lock.
struct TreemapCanvas::Result {
    std::uint64_t generation = 0;
    // The tree just built, or the one the run was started with when only the layout changed.
    std::shared_ptr<const FolderTree> tree;
    std::vector<TreemapTile> tiles;
    QImage image;
    bool failed = false;  // memory ran out
};

TreemapCanvas::TreemapCanvas(QWidget* parent)
    : QWidget(parent), choosers_(&DesktopChoosers::Instance()) {
    // A static local is initialised once, so the factory is installed once however many canvases
    // are made.
    static const bool factory = (QAccessible::installFactory(TreemapAccessibleFactory), true);
    (void)factory;
    setObjectName(QStringLiteral("treemap"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and hovered would not be
    // emitted for a mere pointer.
    setMouseTracking(true);
    setMinimumSize(120, 90);
    // Qt does not erase the widget before painting, so paintEvent must fill the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The worker uses this and the caller's entries, so it has to end before the members go.
TreemapCanvas::~TreemapCanvas() {
    Stop();
}

// Asks the worker to end and blocks until it has. A result it posted before that may still be
// queued; the generation number, not this method, keeps it out.
void TreemapCanvas::Stop() {
    if (!worker_) return;
    stop_->store(true);
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

// Entries, rules and texts are kept as pointers: entries must live until the result is taken or
// Clear is called, rules and texts as long as tiles are shown, since keys and tile texts are made
// from them on demand. Clear comes first, as it resets the members set after it.
void TreemapCanvas::Build(const CEntryMap& entries, const PathRules& rules,
                          const ExtensionColours& colours, const CoreTexts& texts) {
    Clear();
    rules_ = &rules;
    colours_ = colours;
    texts_ = &texts;
    building_ = true;
    entries_ = &entries;
    Restart();
}

// Back to the state without a picture. The outlined keys are kept, so the next picture is framed
// by them again.
void TreemapCanvas::Clear() {
    Stop();
    // Makes a result that is already queued out of date, so that it can't bring the old picture
    // back.
    ++generation_;
    tree_.reset();
    tiles_.clear();
    image_ = QImage();
    outlined_.clear();
    root_ = FolderTree::kRoot;
    // With the list empty, 0 is its size and so means no tile.
    focus_ = hover_ = 0;
    focusNode_ = FolderTree::kRoot;
    busy_ = building_ = false;
    entries_ = nullptr;
    update();
}

// Starts a run for the present size and root, ending the one under way. With entries it builds the
// tree first; otherwise it lays out the tree at hand, so a zoom or resize costs no new build.
void TreemapCanvas::Restart() {
    Stop();
    // A resize or zoom while the tree is built starts the building again rather than losing it.
    const CEntryMap* entries = building_ ? entries_ : nullptr;
    // Nothing to draw yet, as on a resize before the first Build.
    if (!entries && !tree_) return;
    const std::uint64_t generation = ++generation_;
    busy_ = true;
    // Each run gets its own flag, since the last one may be set for good; the worker shares its
    // ownership.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    // An empty size would give a null image, which the worker takes for a lack of memory.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    // The worker gets copies of root, size, colours and background, so the widget may change them
    // meanwhile and its palette is read in its own thread only.
    worker_ = QThread::create([this, entries, generation, size, stop = stop_, tree = tree_,
                               root = root_, rules = rules_, colours = colours_,
                               background = Background().rgb()]() mutable {
        auto result = std::make_shared<Result>();
        result->generation = generation;
        try {
            if (entries) {
                auto built = std::make_shared<FolderTree>();
                if (!built->Build(*entries, *rules, colours, stop.get())) return;
                tree = built;
            }
            result->tree = tree;
            result->tiles = TreemapLayout::Make(*tree, root, 0, 0, size.width(), size.height(), 1.0,
                                                stop.get());
            result->image = QImage(size, QImage::Format_RGB32);
            // QImage reports a lack of memory by a null image, not by throwing; this brings both
            // cases to the same handler.
            if (result->image.isNull()) throw std::bad_alloc();
            PaintTiles(result->tiles, result->image, background, stop.get());
        } catch (const std::bad_alloc&) {
            // A fresh result frees the tree reference, tiles and image made so far before the
            // failure is reported.
            result = std::make_shared<Result>();
            result->generation = generation;
            result->failed = true;
        }
        if (stop->load()) return;
        // The queued call runs Take in the widget's thread, where members may be changed without a
        // lock.
        QMetaObject::invokeMethod(
            this, [this, result] { Take(result); }, Qt::QueuedConnection);
    });
    worker_->start();
    update();
}

// Takes over a finished run. Tree, tiles and image change together here, so indexes into the tiles
// match what is on screen.
void TreemapCanvas::Take(std::shared_ptr<Result> result) {
    if (result->generation != generation_) return;
    busy_ = building_ = false;
    entries_ = nullptr;
    if (result->failed) {
        // Failure drops the tree as well, so the canvas shows its text until the next Build.
        Clear();
        return;
    }
    // Results without an entry show the canvas's text, as no results do.
    tree_ = result->tree->Empty() ? nullptr : result->tree;
    tiles_ = std::move(result->tiles);
    image_ = tree_ ? std::move(result->image) : QImage();
    // The focus stays on its entry when the entry is drawn again, else goes to the first tile.
    focus_ = tiles_.size() > 1 ? 1 : tiles_.size();
    // A merged tile carries the number of the folder it belongs to, so it is passed over lest it
    // be taken for that folder.
    for (std::size_t i = 1; i < tiles_.size(); ++i)
        if (tiles_[i].node == focusNode_ && tiles_[i].kind != TreemapTile::kMerged) {
            focus_ = i;
            break;
        }
    if (focus_ < tiles_.size()) focusNode_ = tiles_[focus_].node;
    // No tile is hovered now, so the next mouse move reports its tile even if the index is the
    // same as before.
    hover_ = tiles_.size();
    Outline();
    update();
    // Sets the same tile again so that a screen reader is told its new text.
    if (hasFocus()) SetFocusTile(focus_);
    emit pictureShown();
}

// Numbers out of range, files and the folder already shown are ignored. The root must be set
// before Restart, which copies it for the worker.
void TreemapCanvas::ZoomTo(std::uint32_t folder) {
    if (!tree_ || folder >= tree_->Count() || !tree_->IsFolder(folder) || folder == root_) return;
    root_ = folder;
    // The focus goes to the folder's first child, or to the folder itself when it is empty.
    focusNode_ = tree_->First(folder) < tree_->End(folder) ? tree_->First(folder) : folder;
    Restart();
    emit zoomed();
}

bool TreemapCanvas::ZoomOut() {
    if (!tree_ || root_ == FolderTree::kRoot) return false;
    // The folder being left gets the focus in its parent's picture, so Enter leads back into it.
    focusNode_ = root_;
    root_ = tree_->Parent(root_);
    Restart();
    emit zoomed();
    return true;
}

// The keys are kept and matched anew whenever Take brings other tiles.
void TreemapCanvas::SetOutlined(std::vector<std::string> keys) {
    outlinedKeys_ = std::move(keys);
    Outline();
    update();
}

void TreemapCanvas::Outline() {
    outlined_ = Framed(tiles_);
}

// The indexes of the tiles whose key is outlined. They belong to the list passed in, which for
// Render is not the one on screen. Folder tiles are skipped, as their area is covered by their
// contents' own tiles.
std::vector<std::size_t> TreemapCanvas::Framed(const std::vector<TreemapTile>& tiles) const {
    std::vector<std::size_t> framed;
    if (outlinedKeys_.empty() || !tree_) return framed;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].kind == TreemapTile::kFolder) continue;
        const std::string key = KeyOf(tiles[i]);
        if (std::find(outlinedKeys_.begin(), outlinedKeys_.end(), key) != outlinedKeys_.end())
            framed.push_back(i);
    }
    return framed;
}

std::string TreemapCanvas::NodeKey(std::uint32_t node) const {
    if (!tree_ || node == FolderTree::kRoot) return {};
    std::string buffer;
    // The key is copied into a string of its own before buffer goes out of scope.
    return std::string(
        ExtensionKey(*tree_->Entry(node), tree_->Node(node)->Name(), *rules_, buffer));
}

std::string TreemapCanvas::TileKey(std::size_t tile) const {
    return tile < tiles_.size() ? KeyOf(tiles_[tile]) : std::string();
}

// A merged area has no single entry to take a key from, so its colour number is looked up among
// the coloured keys; a number past them gives "", which TileText words as the others.
std::string TreemapCanvas::KeyOf(const TreemapTile& t) const {
    if (t.kind != TreemapTile::kMerged) return NodeKey(t.node);
    return t.colour < colours_.Keys().size() ? colours_.Keys()[t.colour] : std::string();
}

QString TreemapCanvas::TileText(std::size_t tile) const {
    if (!tree_ || tile >= tiles_.size()) return {};
    const TreemapTile& t = tiles_[tile];
    const QString path = QString::fromStdString(tree_->Path(t.node));
    // For a merged tile this starts as the whole folder's size. Say the folder is tile 4 with 100
    // MB, its children tile 5 (end 9) with 60 MB and tile 9 (end 10) with 30 MB, and the merged
    // tile is 10: k runs 5, 9 and stops at 10, leaving 10 MB. This needs the merged tile to come
    // after its siblings.
    ByteTotal size = tree_->ExactSize(t.node);
    if (t.kind == TreemapTile::kMerged) {
        // The children drawn on their own are not part of the merged area.
        for (std::size_t k = TreemapLayout::Chain(tiles_, tile).rbegin()[1] + 1; k < tile;
             k = tiles_[k].end)
            size -= tree_->ExactSize(tiles_[k].node);
    }
    const QString bytes =
        QStringLiteral("%1 (%2)").arg(QString::fromStdString(FormatSize(kUnitAutomatic, size)),
                                      QString::fromStdString(FormatSize(kUnitBytes, size)));
    const std::string key = TileKey(tile);
    if (t.kind == TreemapTile::kMerged)
        return tr("%1 の小さな項目  %2  主に %3")
            .arg(path, bytes,
                 key.empty() ? tr("その他")
                             : QString::fromStdString(std::string(GetKeyText(key, *texts_))));
    return QStringLiteral("%1  %2  %3")
        .arg(path, bytes, QString::fromStdString(std::string(GetKeyText(key, *texts_))));
}

QColor TreemapCanvas::Background() const {
    return palette().color(QPalette::Base);
}

std::size_t TreemapCanvas::TileAtPoint(QPointF p) const {
    if (image_.isNull()) return tiles_.size();
    // Tiles are in pixels of the image, which differs from the widget's size until a resize is
    // redrawn: with an image 800 wide in a widget 400 wide, x = 100 means 200.
    const double sx = double(image_.width()) / width(), sy = double(image_.height()) / height();
    return TreemapLayout::TileAt(tiles_, p.x() * sx, p.y() * sy);
}

// Draws the frames over a finished picture. A focus equal to the list's size draws no focus frame.
void TreemapCanvas::PaintOverlay(QPainter& painter, const std::vector<TreemapTile>& tiles,
                                 const std::vector<std::size_t>& outlined, std::size_t focus,
                                 double scale) const {
    const auto rectOf = [scale](const TreemapTile& t) {
        return QRectF(t.x * scale, t.y * scale, t.w * scale, t.h * scale);
    };
    painter.setBrush(Qt::NoBrush);
    // Black under white: a frame that shows on every tile colour.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::black), 3.0}, {Qt::white, 1.0}}) {
        QPen pen(colour, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // All black frames are drawn before the first white one, so a neighbour's black can't
        // cover a white line.
        for (std::size_t i : outlined) painter.drawRect(rectOf(tiles[i]).adjusted(1, 1, -1, -1));
    }
    if (focus < tiles.size() && hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(rectOf(tiles[focus]).adjusted(1, 1, -1, -1));
    }
}

void TreemapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Background());
    if (!image_.isNull()) {
        painter.drawImage(QRectF(rect()), image_);
        painter.save();
        // The overlay is drawn in the image's pixels, so frames stay on their tiles while an old
        // picture is stretched.
        painter.scale(double(width()) / image_.width(), double(height()) / image_.height());
        PaintOverlay(painter, tiles_, outlined_, focus_, 1.0);
        painter.restore();
        return;
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     building_ ? tr("ツリーマップを作っています...")
                               : tr("表示する結果がありません。フォルダを集計してください。"));
}

// Lays the tiles out anew for size rather than scaling the screen's picture. It runs in the
// calling thread and can't be stopped. Without a tree the image is plain background; it is null
// when it could not be allocated.
QImage TreemapCanvas::Render(QSize size) const {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Background());
    if (!tree_ || image.isNull()) return image;
    const std::vector<TreemapTile> tiles =
        TreemapLayout::Make(*tree_, root_, 0, 0, image.width(), image.height());
    PaintTiles(tiles, image, Background().rgb(), nullptr);
    QPainter painter(&image);
    // The list's size as focus leaves the keyboard frame out of the picture.
    PaintOverlay(painter, tiles, Framed(tiles), tiles.size(), 1.0);
    return image;
}

void TreemapCanvas::resizeEvent(QResizeEvent*) {
    Restart();
}

void TreemapCanvas::mouseMoveEvent(QMouseEvent* event) {
    const std::size_t tile = TileAtPoint(event->position());
    // Moves within one tile emit nothing; leaving all tiles emits an empty text.
    if (tile == hover_) return;
    hover_ = tile;
    emit hovered(TileText(tile));
}

void TreemapCanvas::leaveEvent(QEvent*) {
    hover_ = tiles_.size();
    emit hovered(QString());
}

bool TreemapCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = TileText(TileAtPoint(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

// Any button moves the focus, but only the left one reports the key, which may be empty.
void TreemapCanvas::mousePressEvent(QMouseEvent* event) {
    const std::size_t tile = TileAtPoint(event->position());
    if (tile >= tiles_.size()) return;
    SetFocusTile(tile);
    if (event->button() == Qt::LeftButton)
        emit extensionClicked(QByteArray::fromStdString(TileKey(tile)));
}

void TreemapCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::size_t tile = TileAtPoint(event->position());
    if (tile >= tiles_.size() || event->button() != Qt::LeftButton) return;
    // The folder one level below the one shown that holds the point.
    const std::vector<std::size_t> chain = TreemapLayout::Chain(tiles_, tile);
    if (chain.size() < 2) return;
    // The chain runs from the folder shown down to the tile. With /a shown and a click on
    // /a/b/c/x, it is a, b, c, x, and the zoom goes to b; a file directly in /a does nothing.
    const TreemapTile& t = tiles_[chain[1]];
    if (t.kind == TreemapTile::kFolder) ZoomTo(t.node);
}

// The index holds for the present tiles only; the node is kept beside it so that Take can find the
// entry again after a new layout.
void TreemapCanvas::SetFocusTile(std::size_t tile) {
    focus_ = tile;
    if (tile < tiles_.size()) focusNode_ = tiles_[tile].node;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
}

void TreemapCanvas::keyPressEvent(QKeyEvent* event) {
    if (focus_ >= tiles_.size()) return QWidget::keyPressEvent(event);
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const TreemapTile& t = tiles_[focus_];
        // For a merged tile this zooms to its folder, unless that is the one shown already.
        if (t.kind != TreemapTile::kFile && t.node != root_) ZoomTo(t.node);
        return;
    }
    QPointF step;
    switch (key) {
        case Qt::Key_Left:
            step = {-1, 0};
            break;
        case Qt::Key_Right:
            step = {1, 0};
            break;
        case Qt::Key_Up:
            step = {0, -1};
            break;
        case Qt::Key_Down:
            step = {0, 1};
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    // Arrows with Alt are passed on, so that the parent can use them.
    if (event->modifiers() & Qt::AltModifier) return QWidget::keyPressEvent(event);
    // The nearest tile of the same folder in the arrow's direction, sideways distance counting
    // double so that a straight neighbour wins over a diagonal one.
    const std::vector<std::size_t> chain = TreemapLayout::Chain(tiles_, focus_);
    if (chain.size() < 2) return;
    // The tile of the folder around the focused one; stepping by end from the tile after it visits
    // its direct children only.
    const std::size_t outer = chain[chain.size() - 2];
    const QPointF from = Centre(tiles_[focus_]);
    std::size_t best = tiles_.size();
    double bestScore = 0;
    for (std::size_t k = outer + 1; k < tiles_[outer].end; k = tiles_[k].end) {
        const QPointF d = Centre(tiles_[k]) - from;
        // The distance along the arrow; tiles behind or level with the focused one are left out.
        const double ahead = d.x() * step.x() + d.y() * step.y();
        if (k == focus_ || ahead <= 0.01) continue;
        // To the right, a centre 100 ahead and 10 aside scores 100 + 2 * 10 = 120 and wins over
        // one 80 ahead and 30 aside, which scores 140. On a tie the earlier tile stays.
        const double score = ahead + 2 * std::abs(d.x() * step.y() + d.y() * step.x());
        if (best == tiles_.size() || score < bestScore) {
            best = k;
            bestScore = score;
        }
    }
    if (best < tiles_.size()) SetFocusTile(best);
}

void TreemapCanvas::contextMenuEvent(QContextMenuEvent* event) {
    // A menu opened by keyboard is for the focused tile, wherever the pointer is.
    const std::size_t tile =
        event->reason() == QContextMenuEvent::Mouse ? TileAtPoint(event->pos()) : focus_;
    if (tile >= tiles_.size()) return;
    SetFocusTile(tile);
    QMenu menu(this);
    QAction* open = menu.addAction(tr("開く(&O)"), this, [this, tile] { OpenTile(tile); });
    open->setEnabled(tiles_[tile].kind == TreemapTile::kFile);
    menu.addAction(tr("フォルダを開く(&F)"), this, [this, tile] { OpenTileFolder(tile); });
    menu.addAction(tr("パスをコピー(&C)"), this, [this, tile] { CopyTilePath(tile); });
    menu.exec(event->globalPos());
}

void TreemapCanvas::OpenTile(std::size_t tile) const {
    if (tile >= tiles_.size() || tiles_[tile].kind != TreemapTile::kFile) return;
    const std::string path = tree_->Path(tiles_[tile].node);
    choosers_->OpenFile(path);
}

void TreemapCanvas::OpenTileFolder(std::size_t tile) const {
    if (tile >= tiles_.size()) return;
    const TreemapTile& t = tiles_[tile];
    // A file's folder, or the folder a merged area belongs to; a counted file alone has its
    // folder only in its path.
    std::uint32_t folder = t.kind == TreemapTile::kFile ? tree_->Parent(t.node) : t.node;
    std::string path = tree_->Path(folder);
    if (folder == FolderTree::kRoot) {
        path = tree_->Path(t.node);
        // "/a/b.txt" gives "/a"; for "/b.txt" the last slash is at 0 and one character is kept,
        // giving "/" instead of nothing.
        path = path.substr(0, path.find_last_of('/') == 0 ? 1 : path.find_last_of('/'));
    }
    if (path.empty()) return;
    choosers_->OpenFile(path);
}

// For a merged tile this is the path of the folder it belongs to.
void TreemapCanvas::CopyTilePath(std::size_t tile) const {
    if (tile >= tiles_.size()) return;
    QApplication::clipboard()->setText(QString::fromStdString(tree_->Path(tiles_[tile].node)));
}
