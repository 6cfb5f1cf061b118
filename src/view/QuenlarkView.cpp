/*
 * Shows the counted groups as a sortable table and turns menu commands, header clicks, keys and
 * drops into counts, saves and further windows. A count goes through steps_, which is given
 * ClearShown and FillShown to empty and refill the table and the open windows around the change.
 * The model holds bare pointers to the document's groups, so its rows must be gone before those
 * groups change. Sort rule, size unit, column widths and column order live in the document, where
 * the constructor and FillList read them and the destructor writes the layout back. Work begun by
 * a double click, a key or a drop is queued, so it runs after that event has ended.
 */
#include "view/QuenlarkView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QUrl>
#include <algorithm>

#include "Commands.h"
#include "StringTable.h"
#include "dialogs/SetteiDlg.h"
#include "document/QuenlarkDoc.h"
#include "engine/Target.h"
#include "view/ResultsModel.h"
#include "view/UnreadNotice.h"
#include "view/ViewPrompt.h"
#include "widgets/Choosers.h"
#include "widgets/DesktopChoosers.h"
#include "widgets/HeaderLayout.h"
#include "widgets/ListLook.h"
#include "widgets/PathBytes.h"
#include "widgets/SaveReport.h"
#include "widgets/WaitCursor.h"

// Members are built in the order the header declares them: windows_ takes *model_, so model_ has
// to stay declared before it. The callbacks given to steps_ only capture this and read
// unreadNotice_ when they run, so a notice set later is still found.
CQuenlarkView::CQuenlarkView(CQuenlarkDoc& doc, Profile& profile, CountRunner& runner,
                             QWidget* parent)
    : QTableView(parent),
      doc_(doc),
      model_(new ResultsModel(this)),
      prompt_(std::make_unique<ViewPrompt>(this)),
      windows_(std::make_unique<OwnedWindows>(doc, profile, *model_, *this)),
      steps_(doc, runner, *this,
             {[this] { ClearShown(); }, [this] { FillShown(); },
              [this](const std::vector<UnreadFolder>& folders) {
                  if (unreadNotice_) unreadNotice_->Tell(folders);
              }}),
      choosers_(&DesktopChoosers::Instance()) {
    // The document keeps this pointer while prompt_ belongs to the view, which is why the
    // destructor takes it back first.
    doc_.SetPrompt(prompt_.get());
    ApplyListLook(*this);
    setAccessibleName(tr("集計結果"));
    model_->SetTexts(*doc_.listTexts);
    // Must come before the header layout and the selection connection below: the header has no
    // sections without a model, and setModel installs a new selection model, so a connection made
    // earlier would be to the old one.
    setModel(model_);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    model_->SetSizeUnit(doc_.SizeUnit);
    ApplyTint();
    const HeaderLayout layout{{{std::begin(doc_.CtlColWidth), std::end(doc_.CtlColWidth)},
                               {std::begin(doc_.CtlColIndex), std::end(doc_.CtlColIndex)}}};
    layout.ApplyTo(*horizontalHeader());
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CQuenlarkView::OnColumnClick);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { PostDetails(); });
    // The treemap frames the selected groups' files, and a click there selects a row here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { windows_->OutlineInTreemap(SelectedRowKeys()); });
    connect(windows_.get(), &OwnedWindows::treemapExtensionClicked, this,
            [this](const std::string& key) { SelectGroup(key); });
    connect(windows_.get(), &OwnedWindows::treemapColoursChanged, model_,
            &ResultsModel::SetSwatches);
}

// The body runs before the members and the base class are destroyed, so prompt_ can still be
// detached from the document and the header still has its widths and order to read.
CQuenlarkView::~CQuenlarkView() {
    doc_.SetPrompt(nullptr);
    const HeaderLayout layout = HeaderLayout::ReadFrom(*horizontalHeader());
    for (int c = 0; c < kResultsColumnCount; ++c) {
        doc_.CtlColWidth[c] = layout.widths[c];
        doc_.CtlColIndex[c] = layout.order[c];
    }
}

// --- the list ---

void CQuenlarkView::ClearList() {
    model_->Clear();
    viewport()->update();
}

// Widening comes after the fill because it measures the texts of the rows now in the model.
void CQuenlarkView::FillList() {
    model_->Fill(doc_.groups, doc_.SizeUnit, doc_.CtlColumn, doc_.CtlOrder);
    WidenFigureColumns();
    viewport()->update();
}

void CQuenlarkView::WidenFigureColumns() {
    // A figure cut short reads as another number, and the printout takes these widths too, so
    // the count and size columns grow to their widest text; they never shrink below the width
    // they have, which the user chose or the settings gave.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const QFontMetrics fm = fontMetrics();
    const int rows = model_->rowCount();
    for (int column : {int(kCountColumn), int(kSizeColumn)}) {
        // Only the longest texts can be the widest: digits and units are of a kind.
        std::size_t longest = 0;
        // Holds up to 64 texts of the greatest length so far, which bounds the costly font
        // measuring below. With lengths 3, 5, 5, 4 the first 5 empties the list, the second joins
        // it and the 4 is passed over.
        std::vector<std::string> widest;
        for (int r = 0; r < rows; ++r) {
            std::string text = model_->Text(r, column);
            if (text.size() > longest) {
                longest = text.size();
                widest.clear();
            }
            if (text.size() == longest && widest.size() < 64) widest.push_back(std::move(text));
        }
        int needed = 0;
        for (const std::string& text : widest)
            needed = std::max(needed, fm.horizontalAdvance(QString::fromStdString(text)));
        // With no rows the text part is 0, so a column only grows if it is narrower than the
        // margin itself. If the style's focus margin is 2, that is 2 * (2 + 1) + 2 = 8 pixels.
        needed += margin + 2;
        if (horizontalHeader()->sectionSize(column) < needed)
            horizontalHeader()->resizeSection(column, needed);
    }
}

// A new unit changes the size texts as well as the header, so the widths are checked again.
void CQuenlarkView::UpdateSizeHeader() {
    model_->SetSizeUnit(doc_.SizeUnit);
    WidenFigureColumns();
}

void CQuenlarkView::OnColumnClick(int column) {
    if (Busy()) return;
    // Has to run before CtlColumn is overwritten, since it compares the click with the old sort
    // column. Clicking column 1 when it is sorted with false gives true, clicking it again gives
    // false, and clicking column 2 then starts at false. False means A to Z for the extension
    // order and largest first for figures.
    doc_.CtlOrder = column == doc_.CtlColumn ? !doc_.CtlOrder : false;
    doc_.CtlColumn = column;
    model_->Sort(doc_.CtlColumn, doc_.CtlOrder);
}

void CQuenlarkView::ApplyTint() {
    model_->SetTint(TintedWindowColor(palette().color(QPalette::Base)));
}

void CQuenlarkView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ApplyTint();
        windows_->ApplyTint();
    }
    if (event->type() == QEvent::LocaleChange) windows_->LocaleChanged();
}

// --- what a count empties and refills ---

bool CQuenlarkView::Busy() const {
    return steps_.Busy();
}

// Held in a QPointer, so a notice destroyed before the view reads as null and the callback in
// steps_ skips it.
void CQuenlarkView::SetUnreadNotice(UnreadNotice* notice) {
    unreadNotice_ = notice;
}

void CQuenlarkView::ClearShown() {
    ClearList();
    windows_->Clear();
}

// The list is filled first because the windows take their group order from its rows.
void CQuenlarkView::FillShown() {
    FillList();
    windows_->Refill();
}

// --- the details and statistics windows ---

StringList CQuenlarkView::SelectedRowKeys() const {
    // selectedRows() promises no top-to-bottom order, so the row numbers are sorted: rows picked
    // as 5 then 2 give the keys of 2, then 5.
    std::vector<int> ordered;
    for (const QModelIndex& i : selectionModel()->selectedRows()) ordered.push_back(i.row());
    std::sort(ordered.begin(), ordered.end());
    StringList keys;
    for (int r : ordered)
        if (CTarget* g = model_->Group(r)) keys.push_back(g->key);
    return keys;
}

void CQuenlarkView::ShowStats() {
    windows_->ShowStats(SelectedRowKeys());
}

void CQuenlarkView::ShowTreemap() {
    windows_->ShowTreemap(SelectedRowKeys());
}

// Searches the rows from the top and stops at the first match. Changing the selection emits
// selectionChanged, so the treemap's frames follow through OutlineInTreemap. When no row matches,
// the selection stays as it was.
bool CQuenlarkView::SelectGroup(const std::string& key) {
    for (int r = 0; r < model_->rowCount(); ++r) {
        const CTarget* g = model_->Group(r);
        if (!g || g->key != key) continue;
        const QModelIndex at = model_->index(r, 0);
        selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(at);
        return true;
    }
    return false;
}

// The selection is read when the queued call runs, not when it is posted. Qt drops the call if the
// view is destroyed first.
void CQuenlarkView::PostDetails() {
    QMetaObject::invokeMethod(this, &CQuenlarkView::ShowDetails, Qt::QueuedConnection);
}

void CQuenlarkView::ShowDetails() {
    windows_->ShowDetails(SelectedRowKeys());
}

// --- the count commands ---

void CQuenlarkView::OnChooseFolder() {
    if (Busy()) return;
    const std::string path = choosers_->ChooseFolder(this);
    // An empty path ends the command before steps_ is touched, so the results on show stay.
    if (path.empty()) return;
    steps_.CountNew([this, path] { doc_.CountFolder(path); });
}

void CQuenlarkView::OnRecentFolder(int index) {
    // An index outside the recent list is ignored before any count step begins.
    if (index < 0 || index >= static_cast<int>(doc_.recentFolders.size())) return;
    steps_.CountNew([this, index] { doc_.CountRecentFolder(index); });
}

void CQuenlarkView::OnStartupCount(const std::vector<std::string>& args) {
    steps_.CountPaths(args);
}

void CQuenlarkView::CountDropped(const std::vector<std::string>& paths) {
    // Busy is asked again here because this call was queued by dropEvent, and a count may have
    // started in between.
    if (Busy() || paths.empty()) return;
    window()->activateWindow();
    window()->raise();
    // Dropped names are taken as the command line's are.
    steps_.CountPaths(paths);
}

// Unlike OnClear, this leaves the windows the keys of their groups, so they can show the same
// groups again from the new results.
void CQuenlarkView::OnRefresh() {
    if (Busy()) return;
    doc_.BeginRecount();
    steps_.Before();
    steps_.Run([this] { doc_.FinishRecount(); });
}

void CQuenlarkView::OnClear() {
    if (Busy()) return;
    doc_.BeginClearResults();
    // Comes before the closing steps so that no window is refilled from keys whose groups are
    // gone.
    windows_->ForgetGroups();
    steps_.Before();
    doc_.FinishClearResults();
    WaitCursor wait;
    steps_.After();
}

void CQuenlarkView::OnSelectAll() {
    if (model_->rowCount() > 0) selectAll();
}

void CQuenlarkView::OnInvertSelection() {
    const int rows = model_->rowCount();
    // Without this, the range below would end at row -1, which is no valid index.
    if (rows == 0) return;
    const QItemSelection all(model_->index(0, 0), model_->index(rows - 1, 0));
    // The range covers column 0 only and the Rows flag extends it to whole rows. With 4 rows and
    // rows 1 and 2 selected, Toggle leaves 0 and 3 selected.
    selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void CQuenlarkView::OnSettings() {
    if (Busy()) return;
    QWidget* main = window();
    CSetteiDlg dialog(main);
    // This flag goes both ways: it enters as whether the recent list is already empty and is read
    // back after the dialog closes.
    dialog.clearRequested = doc_.recentFolders.empty();
    dialog.settings = doc_.General();
    dialog.alwaysOnTop = main->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() == QDialog::Accepted) {
        doc_.General() = dialog.settings;
        emit topmostRequested(dialog.alwaysOnTop);
        doc_.TrimRecentFolders();
        // No count runs here: the same groups are shown again under the new settings, sorted
        // afresh by FillList.
        steps_.Before();
        WaitCursor wait;
        UpdateSizeHeader();
        FillShown();
    }
    // Stands outside the accepted branch, so a request to clear the recent folders holds however
    // the dialog was closed.
    if (dialog.clearRequested) doc_.recentFolders.clear();
    viewport()->update();
}

// --- the rows as shown ---

bool CQuenlarkView::GetColumnOrder(int order[kResultsColumnCount]) const {
    // Maps display position to logical column: with column 2 dragged to the front, order begins 2,
    // 0, 1. If the header's count differs, order is left unwritten.
    const QHeaderView* header = horizontalHeader();
    if (header->count() != kResultsColumnCount) return false;
    for (int i = 0; i < kResultsColumnCount; ++i) order[i] = header->logicalIndex(i);
    return true;
}

int CQuenlarkView::ColumnWidth(int logical) const {
    return horizontalHeader()->sectionSize(logical);
}

std::string CQuenlarkView::HeaderText(int logical) const {
    return model_->HeaderText(logical);
}

int CQuenlarkView::RowCount() const {
    return model_->rowCount();
}

std::string CQuenlarkView::RowText(int row, int column) const {
    return model_->Text(row, column);
}

ResultsRows CQuenlarkView::ShownRows() const {
    ResultsRows rows;
    std::array<int, kResultsColumnCount> order;
    // When the order cannot be read, rows.order keeps the value ResultsRows gave it.
    if (GetColumnOrder(order.data())) rows.order = order;
    const int count = model_->rowCount();
    rows.groups.reserve(static_cast<std::size_t>(count));
    // These are the model's own pointers, good only until the groups change, so the result is for
    // immediate use, as in SaveTo.
    for (int row = 0; row < count; ++row) rows.groups.push_back(model_->Group(row));
    return rows;
}

// --- saving ---

bool CQuenlarkView::SaveTo(const std::string& path) {
    if (!SaveReport::Write(window(), *doc_.listTexts, SaveReport::What::Results, path,
                           [&] { return doc_.SaveResults(path, ShownRows()); }))
        return false;
    // Reached only after a successful write, so a failed save leaves the earlier path as the
    // target of Save.
    savedPath_ = path;
    return true;
}

void CQuenlarkView::OnFileSaveAs() {
    if (Busy()) return;
    const std::string path = choosers_->ChooseSaveName(this);
    if (path.empty()) return;
    SaveTo(path);
}

void CQuenlarkView::OnFileSave() {
    if (Busy()) return;
    // Once saved, Save writes the same file again without asking, unless it has gone or can
    // no longer be written (read-only for root too).
    if (!savedPath_.empty()) {
        if (QFile::exists(PathFromBytes(savedPath_)) && doc_.CanSaveAgain(savedPath_)) {
            SaveTo(savedPath_);
            return;
        }
    }
    OnFileSaveAs();
}

void CQuenlarkView::SetChoosers(Choosers& choosers) {
    // The view and its windows are switched together, so both ask the same object.
    choosers_ = &choosers;
    windows_->SetChoosers(choosers);
}

// --- mouse and keys ---

void CQuenlarkView::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key and Key_Enter the keypad's; both are handled here and never reach
    // the table's own key handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PostDetails();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CQuenlarkView::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted even when no menu opens, so the event does not pass on to the parent widget.
    event->accept();
    if (!selectionModel()->hasSelection() || contextActions_.isEmpty()) return;
    QMenu menu(this);
    // addActions does not take ownership, so the actions outlive this menu on the stack.
    menu.addActions(contextActions_);
    menu.exec(event->globalPos());
}

// --- drops from the file manager ---

namespace {

// Keeps the order of the URLs and skips those that are not local. A fully encoded path is plain
// ASCII, so toLatin1 loses nothing: "/d/%E9" becomes "/d/" followed by the single byte E9.
std::vector<std::string> LocalPaths(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (!mime || !mime->hasUrls()) return paths;
    // The path's bytes as the file manager sent them, percent-decoded: a name that is not
    // UTF-8 must reach the count exactly, which a detour through QString would not allow.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                                .toStdString());
    return paths;
}

}  // namespace

void CQuenlarkView::dragEnterEvent(QDragEnterEvent* event) {
    AcceptDrag(event);
}

void CQuenlarkView::dragMoveEvent(QDragMoveEvent* event) {
    AcceptDrag(event);
}

// Serves both enter and move events, so the answer follows a count that starts or ends while the
// drag is over the list.
void CQuenlarkView::AcceptDrag(QDropEvent* event) {
    if (!Busy() && !LocalPaths(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CQuenlarkView::dropEvent(QDropEvent* event) {
    // Copied out now, and again into the queued call, because the event's MIME data cannot be
    // relied on once the drop is over.
    const std::vector<std::string> paths = LocalPaths(event->mimeData());
    if (paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop's own event must end before the count's loop runs.
    QMetaObject::invokeMethod(
        this, [this, paths] { CountDropped(paths); }, Qt::QueuedConnection);
}
