#include "view/QuenlarkView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <new>

#include "Commands.h"
#include "StringTable.h"
#include "details/ExtMaiDlg.h"
#include "dialogs/SetteiDlg.h"
#include "document/QuenlarkDoc.h"
#include "engine/ScanItems.h"
#include "view/CountRunner.h"
#include "view/ResultsModel.h"
#include "view/ViewPrompt.h"
#include "widgets/Choosers.h"
#include "widgets/HeaderLayout.h"
#include "widgets/ListLook.h"
#include "widgets/SaveNameDialog.h"
#include "widgets/SaveReport.h"
#include "widgets/WaitCursor.h"

CQuenlarkView::CQuenlarkView(CQuenlarkDoc& doc, Profile& profile, CountRunner& runner,
                             QWidget* parent)
    : QTableView(parent),
      doc_(doc),
      profile_(profile),
      runner_(runner),
      model_(new ResultsModel(this)),
      prompt_(std::make_unique<ViewPrompt>(this)) {
    doc_.SetPrompt(prompt_.get());
    ApplyListLook(*this);
    setAccessibleName(tr("集計結果"));
    model_->SetTexts(*doc_.listTexts);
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
}

CQuenlarkView::~CQuenlarkView() {
    doc_.SetPrompt(nullptr);
    const HeaderLayout layout = HeaderLayout::ReadFrom(*horizontalHeader());
    for (int c = 0; c < kResultsColumnCount; ++c) {
        doc_.CtlColWidth[c] = layout.widths[c];
        doc_.CtlColIndex[c] = layout.order[c];
    }
    selectedKeys_.clear();
}

// --- the list ---

void CQuenlarkView::ClearList() {
    model_->Clear();
    viewport()->update();
}

void CQuenlarkView::FillList() {
    model_->Fill(doc_.groups, doc_.SizeUnit, doc_.CtlColumn, doc_.CtlOrder);
    viewport()->update();
}

void CQuenlarkView::UpdateSizeHeader() {
    model_->SetSizeUnit(doc_.SizeUnit);
}

void CQuenlarkView::OnColumnClick(int column) {
    if (Busy()) return;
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
        if (details_) details_->ApplyTint();
    }
    if (event->type() == QEvent::LocaleChange && details_) {
        // The dates follow the new regional settings; the results list has none.
        WaitCursor wait;
        details_->ClearEntries();
        RefreshDetails();
    }
}

// --- the steps around a count ---

bool CQuenlarkView::Busy() const {
    return runner_.Busy();
}

void CQuenlarkView::PumpMessages() {
    QCoreApplication::processEvents();
}

void CQuenlarkView::BeforeCount() {
    {
        WaitCursor wait;
        ClearShown();
    }
    PumpMessages();
}

void CQuenlarkView::ClearShown() {
    ClearList();
    if (details_) details_->ClearEntries();
    if (stats_) stats_->Clear();
}

void CQuenlarkView::FillShown() {
    FillList();
    RefreshDetails();
    RefreshStats();
}

void CQuenlarkView::RunCount(const std::function<void()>& count) {
    ScanProgress* progress = doc_.Scan().progress;
    if (progress) {
        progress->entries = 0;
        progress->folders = 0;
        progress->unopened = 0;
    }
    static constexpr const char* kOutOfMemory =
        QT_TR_NOOP("メモリが足りないため、集計を中止しました。集計結果は空になっています。");
    QString failure;
    {
        WaitCursor wait;
        try {
            runner_.Run(count);
        } catch (const std::bad_alloc&) {
            failure = tr(kOutOfMemory);
        } catch (const std::exception&) {
            failure = tr("エラーが発生したため、集計を最後まで行えませんでした。");
        }
        // A count cut short leaves nothing to show or to build on; nor may the groups of a
        // count that never began point at the entries its start deleted.
        if (!failure.isEmpty()) DropResults();
        if (!AfterCount()) failure = tr(kOutOfMemory);
    }
    // A count that could not be done whole says so; the rows show what was found.
    const std::uint64_t unopened = progress ? progress->unopened.load() : 0;
    if (failure.isEmpty() && unopened > 0)
        failure =
            tr("%n 個のフォルダは、開けるファイルの数の上限に達したため開けませんでした。"
               "それらのフォルダの中身は集計されていません。",
               nullptr, static_cast<int>(std::min<std::uint64_t>(unopened, INT_MAX)));
    if (!failure.isEmpty()) QMessageBox::warning(window(), Str::Tr(Str::kAppName), failure);
}

bool CQuenlarkView::AfterCount() {
    bool shown = true;
    try {
        FillShown();
    } catch (const std::bad_alloc&) {
        // Results the lists cannot show are dropped whole rather than shown in part.
        DropResults();
        shown = false;
    }
    ++countsDone_;
    return shown;
}

void CQuenlarkView::DropResults() {
    ClearShown();
    doc_.BeginClearResults();
    doc_.FinishClearResults();
}

void CQuenlarkView::RefreshDetails() {
    if (details_) details_->RefreshFrom(selectedKeys_);
}

void CQuenlarkView::OnDetailsClosed() {
    // Destroying the window writes its section.
    delete details_.data();
}

void CQuenlarkView::RefreshStats() {
    if (!stats_) return;
    std::vector<const CTarget*> groups;
    if (statsAll_) {
        const int rows = model_->rowCount();
        groups.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r)
            if (const CTarget* g = model_->Group(r)) groups.push_back(g);
    } else {
        for (const std::string& key : statsKeys_)
            if (const CTarget* g = doc_.groups.Lookup(key)) groups.push_back(g);
    }
    stats_->Fill(groups, doc_.SizeUnit, *doc_.listTexts);
}

void CQuenlarkView::OnStatsClosed() {
    // Destroying the window writes its section.
    delete stats_.data();
}

void CQuenlarkView::ShowStats() {
    statsKeys_.clear();
    std::vector<int> ordered;
    for (const QModelIndex& i : selectionModel()->selectedRows()) ordered.push_back(i.row());
    std::sort(ordered.begin(), ordered.end());
    for (int r : ordered)
        if (CTarget* g = model_->Group(r)) statsKeys_.push_back(g->key);
    statsAll_ = ordered.empty();
    WaitCursor wait;
    if (!stats_) {
        stats_ = new CStatsDlg(profile_, window());
        stats_->SetChoosers(choosers_);
        connect(stats_, &CStatsDlg::closeRequested, this, &CQuenlarkView::OnStatsClosed,
                Qt::QueuedConnection);
    }
    RefreshStats();
    stats_->showNormal();
    stats_->raise();
    stats_->activateWindow();
}

void CQuenlarkView::PostDetails() {
    QMetaObject::invokeMethod(this, &CQuenlarkView::ShowDetails, Qt::QueuedConnection);
}

void CQuenlarkView::ShowDetails() {
    selectedKeys_.clear();
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    std::vector<int> ordered;
    for (const QModelIndex& i : rows) ordered.push_back(i.row());
    std::sort(ordered.begin(), ordered.end());
    for (int r : ordered)
        if (CTarget* g = model_->Group(r)) selectedKeys_.push_back(g->key);
    WaitCursor wait;
    const bool wasOpen = details_;
    if (!details_) {
        details_ = new CExtMaiDlg(doc_, profile_, window());
        details_->SetChoosers(choosers_);
        connect(details_, &CExtMaiDlg::closeRequested, this, &CQuenlarkView::OnDetailsClosed,
                Qt::QueuedConnection);
    }
    bool filled = true;
    try {
        if (wasOpen) details_->ClearEntries();
        RefreshDetails();
    } catch (const std::bad_alloc&) {
        // The rows of a million entries may not fit where their count did: the window then
        // stays empty rather than half filled, and the program goes on.
        details_->ClearEntries();
        filled = false;
    }
    details_->showNormal();
    if (wasOpen) {
        details_->raise();
        details_->activateWindow();
    }
    if (!filled) {
        QMessageBox::warning(
            details_, Str::Tr(Str::kAppName),
            tr("メモリが足りないため、詳細を表示できませんでした。詳細の一覧は空になっています。"));
    }
}

// --- the count commands ---

void CQuenlarkView::OnChooseFolder() {
    if (Busy()) return;
    const std::string path = choosers_ ? choosers_->ChooseFolder(this) : BrowseForFolder(this);
    if (path.empty()) return;
    if (doc_.PrepareForCount(false) != 0) return;
    BeforeCount();
    RunCount([this, path] { doc_.CountFolder(path); });
}

void CQuenlarkView::OnRecentFolder(int index) {
    if (Busy()) return;
    if (index < 0 || index >= static_cast<int>(doc_.recentFolders.size())) return;
    if (doc_.PrepareForCount(false) != 0) return;
    BeforeCount();
    RunCount([this, index] { doc_.CountRecentFolder(index); });
}

void CQuenlarkView::OnStartupCount(const std::vector<std::string>& args) {
    if (Busy()) return;
    if (doc_.PrepareForCount(false) != 0) return;
    BeforeCount();
    // An argument that names nothing (or is relative to a working folder that no longer
    // exists) is skipped without a word.
    const StringList items = MakeScanItems(args, doc_.Scan()).items;
    const bool remember = args.size() == 1;
    RunCount([this, items, remember] { doc_.CountItems(items, remember); });
}

void CQuenlarkView::CountDropped(const std::vector<std::string>& paths) {
    if (Busy() || paths.empty()) return;
    window()->activateWindow();
    window()->raise();
    if (doc_.PrepareForCount(false) != 0) return;
    BeforeCount();
    // Dropped names are taken as the command line's are.
    const StringList items = MakeScanItems(paths, doc_.Scan()).items;
    const bool remember = paths.size() == 1;
    RunCount([this, items, remember] { doc_.CountItems(items, remember); });
}

void CQuenlarkView::OnRefresh() {
    if (Busy()) return;
    doc_.BeginRecount();
    BeforeCount();
    RunCount([this] { doc_.FinishRecount(); });
}

void CQuenlarkView::OnClear() {
    if (Busy()) return;
    doc_.BeginClearResults();
    selectedKeys_.clear();
    statsKeys_.clear();
    BeforeCount();
    doc_.FinishClearResults();
    WaitCursor wait;
    AfterCount();
}

void CQuenlarkView::OnSelectAll() {
    if (model_->rowCount() > 0) selectAll();
}

void CQuenlarkView::OnInvertSelection() {
    const int rows = model_->rowCount();
    if (rows == 0) return;
    const QItemSelection all(model_->index(0, 0), model_->index(rows - 1, 0));
    selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void CQuenlarkView::OnSettings() {
    if (Busy()) return;
    QWidget* main = window();
    CSetteiDlg dialog(main);
    dialog.clearRequested = doc_.recentFolders.empty();
    dialog.sizeUnit = doc_.SizeUnit;
    dialog.recentCount = doc_.SaikinMax;
    dialog.choice = doc_.MaidoClear;
    dialog.subfolders = doc_.SearchSubF ? 1 : 0;
    dialog.alwaysOnTop = main->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0;
    if (dialog.exec() == QDialog::Accepted) {
        doc_.SizeUnit = static_cast<ByteUnit>(dialog.sizeUnit);
        doc_.SaikinMax = dialog.recentCount;
        doc_.MaidoClear = dialog.choice;
        doc_.SearchSubF = dialog.subfolders != 0;
        emit topmostRequested(dialog.alwaysOnTop != 0);
        doc_.TrimRecentFolders();
        BeforeCount();
        WaitCursor wait;
        UpdateSizeHeader();
        FillShown();
    }
    if (dialog.clearRequested) doc_.recentFolders.clear();
    viewport()->update();
}

// --- the rows as shown ---

bool CQuenlarkView::GetColumnOrder(int order[kResultsColumnCount]) const {
    const QHeaderView* header = horizontalHeader();
    if (header->count() != kResultsColumnCount) return false;
    for (int i = 0; i < kResultsColumnCount; ++i)
        order[i] = doc_.CtlColIndex[i] = header->logicalIndex(i);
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

const CTarget& CQuenlarkView::RowGroup(int row) const {
    return *model_->Group(row);
}

// --- saving ---

bool CQuenlarkView::SaveTo(const std::string& path) {
    if (!SaveReport::Write(window(), *doc_.listTexts, SaveReport::What::Results, path,
                           [&] { return doc_.SaveResults(path, *this); }))
        return false;
    savedPath_ = path;
    return true;
}

void CQuenlarkView::OnFileSaveAs() {
    if (Busy()) return;
    const std::string path = choosers_ ? choosers_->ChooseSaveName(this) : AskSaveName(this);
    if (path.empty()) return;
    SaveTo(path);
}

void CQuenlarkView::OnFileSave() {
    if (Busy()) return;
    // Once saved, Save writes the same file again without asking, unless it has gone or can
    // no longer be written (read-only for root too).
    if (!savedPath_.empty()) {
        if (QFile::exists(QFile::decodeName(savedPath_.c_str())) && doc_.CanSaveAgain(savedPath_)) {
            SaveTo(savedPath_);
            return;
        }
    }
    OnFileSaveAs();
}

void CQuenlarkView::SetChoosers(Choosers* choosers) {
    choosers_ = choosers;
    if (details_) details_->SetChoosers(choosers);
    if (stats_) stats_->SetChoosers(choosers);
}

std::string CQuenlarkView::BrowseForFolder(QWidget* owner) {
    QFileDialog dialog(owner);
    // Qt's own dialog on every desktop, so the title, the prompt and the status line are ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(tr("フォルダの参照 - %1").arg(Str::Tr(Str::kAppName)));
    dialog.setLabelText(QFileDialog::LookIn, tr("フォルダを選択してください"));
    dialog.setLabelText(QFileDialog::FileName, tr("フォルダ:"));
    dialog.setLabelText(QFileDialog::FileType, tr("種類:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    dialog.setLabelText(QFileDialog::Reject, tr("キャンセル"));
    // The status line shows the path of the highlighted folder.
    auto* status = new QLabel(&dialog);
    status->setObjectName(QStringLiteral("browseStatus"));
    status->setTextFormat(Qt::PlainText);
    status->setMinimumWidth(1);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    QObject::connect(&dialog, &QFileDialog::currentChanged, status, [status](const QString& path) {
        if (!path.isEmpty() && QFileInfo(path).isDir()) status->setText(QDir::cleanPath(path));
    });
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    return QFile::encodeName(chosen.front()).toStdString();
}

std::string CQuenlarkView::AskSaveName(QWidget* owner) {
    return SaveNameDialog::Ask(owner, tr("名前を付けて保存"), QString::fromUtf8(Str::kFileFilter),
                               QString::fromUtf8(Str::kDefaultSuffix));
}

// --- mouse and keys ---

void CQuenlarkView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PostDetails();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CQuenlarkView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (!selectionModel()->hasSelection()) return;
    QMenu menu(this);
    QAction* details = menu.addAction(tr("詳細(&D)..."));
    details->setData(Cmd::kDetails);
    QAction* stats = menu.addAction(tr("統計(&S)..."));
    stats->setData(Cmd::kStats);
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == details) ShowDetails();
    if (chosen == stats) ShowStats();
}

// --- drops from the file manager ---

namespace {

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

void CQuenlarkView::AcceptDrag(QDropEvent* event) {
    if (!Busy() && !LocalPaths(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CQuenlarkView::dropEvent(QDropEvent* event) {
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
