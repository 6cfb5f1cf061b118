/*
 * Keeps one slot each for the details, statistics and treemap windows, makes a window when it is
 * first asked for and fills it from the document. A slot empties itself when its window is
 * deleted, and the refreshing methods then pass it over. The details and statistics remember
 * extension keys, not groups, so the same choice can be looked up again after a new count. Around
 * a count, Clear has to come before the results change and Refill after.
 */
#include "view/OwnedWindows.h"

#include <QMessageBox>
#include <algorithm>
#include <new>

#include "StringTable.h"
#include "document/QuenlarkDoc.h"
#include "view/ResultsModel.h"
#include "widgets/DesktopChoosers.h"
#include "widgets/WaitCursor.h"

OwnedWindows::OwnedWindows(CQuenlarkDoc& doc, Profile& profile, const ResultsModel& rows,
                           QWidget& list)
    : doc_(doc),
      profile_(profile),
      rows_(rows),
      list_(list),
      choosers_(&DesktopChoosers::Instance()) {}

// Returns whether the window was there already, which tells the caller if there are old contents
// to deal with. A new window gets the current choosers before anything else is done with it.
template <class Window, class Make>
bool OwnedWindows::Open(QPointer<Window>& slot, Make make) {
    if (slot) return true;
    slot = make();
    slot->SetChoosers(*choosers_);
    // Destroying the window writes its section; the close request comes from inside the
    // window's own event, so the deletion waits for it to end.
    Window* window = slot;
    connect(
        window, &Window::closeRequested, this, [window] { delete window; }, Qt::QueuedConnection);
    return false;
}

// An empty choice opens no window, unlike ShowStats, where it stands for every row of the list.
void OwnedWindows::ShowDetails(StringList keys) {
    detailsKeys_ = std::move(keys);
    if (detailsKeys_.empty()) return;
    WaitCursor wait;
    const bool wasOpen = Open(details_, [this] {
        return new CExtMaiDlg(doc_.Rules(), *doc_.listTexts, profile_, list_.window());
    });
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
    // The warning waits until the details window is shown, since that window is the parent of the
    // box.
    if (!filled) {
        QMessageBox::warning(
            details_, Str::Tr(Str::kAppName),
            tr("メモリが足りないため、詳細を表示できませんでした。詳細の一覧は空になっています。"));
    }
}

void OwnedWindows::ShowStats(StringList keys) {
    // Must be read before the keys are moved away on the next line.
    statsAll_ = keys.empty();
    statsKeys_ = std::move(keys);
    WaitCursor wait;
    Open(stats_, [this] { return new CStatsDlg(profile_, list_.window()); });
    RefreshStats();
    stats_->showNormal();
    stats_->raise();
    stats_->activateWindow();
}

void OwnedWindows::ShowTreemap(const StringList& outlined) {
    WaitCursor wait;
    const bool wasOpen = Open(treemap_, [this] {
        auto* window = new TreemapWindow(profile_, list_.window());
        connect(window, &TreemapWindow::extensionClicked, this,
                [this](const QByteArray& key) { emit treemapExtensionClicked(key.toStdString()); });
        // The list's swatches go with the window.
        connect(window, &QObject::destroyed, this, [this] { emit treemapColoursChanged(nullptr); });
        return window;
    });
    // An open treemap is brought up to date by Refill, so it is not built again here; Build would
    // show the whole tree and lose the folder zoomed to.
    if (!wasOpen) RefreshTreemap();
    OutlineInTreemap(outlined);
    treemap_->showNormal();
    treemap_->raise();
    treemap_->activateWindow();
}

void OwnedWindows::OutlineInTreemap(const StringList& keys) {
    if (treemap_) treemap_->SetOutlined({keys.begin(), keys.end()});
}

// Passes every group of the document, whatever the list shows. The colours are sent as a pointer
// into the window, valid until it is destroyed, when ShowTreemap's connection sends null in its
// place.
void OwnedWindows::RefreshTreemap() {
    if (!treemap_) return;
    std::vector<const CTarget*> groups;
    doc_.groups.ForEach([&groups](std::string_view, const CTarget* g) { groups.push_back(g); });
    treemap_->Fill(doc_.Entries(), doc_.Rules(), groups, *doc_.listTexts);
    emit treemapColoursChanged(&treemap_->Colours());
}

// The remembered keys are left alone, so that Refill can show the same extensions from the next
// results.
void OwnedWindows::Clear() {
    if (details_) details_->ClearEntries();
    if (stats_) stats_->Clear();
    if (treemap_) {
        treemap_->Clear();
        emit treemapColoursChanged(&treemap_->Colours());
    }
}

void OwnedWindows::Refill() {
    RefreshDetails();
    RefreshStats();
    RefreshTreemap();
}

// statsAll_ keeps its value: statistics of all rows still follow the list at the next refresh,
// while those of chosen keys then have no groups.
void OwnedWindows::ForgetGroups() {
    detailsKeys_.clear();
    statsKeys_.clear();
}

// A key without a group in the present results is skipped: with keys a and b and a count that
// found only b, one group is shown. The key stays remembered and may match again after a later
// count.
void OwnedWindows::RefreshDetails() {
    if (!details_) return;
    std::vector<CTarget*> groups;
    for (const std::string& key : detailsKeys_)
        if (CTarget* g = doc_.groups.Lookup(key)) groups.push_back(g);
    details_->RefreshFrom(groups, doc_.SizeUnit);
}

void OwnedWindows::RefreshStats() {
    if (!stats_) return;
    std::vector<const CTarget*> groups;
    if (statsAll_) {
        // Taking the groups from the rows gives them in the list's order. A row may have no group,
        // so the row count is only an upper bound for the reserve.
        const int rows = rows_.rowCount();
        groups.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r)
            if (const CTarget* g = rows_.Group(r)) groups.push_back(g);
    } else {
        for (const std::string& key : statsKeys_)
            if (const CTarget* g = doc_.groups.Lookup(key)) groups.push_back(g);
    }
    // The window says what part of which count it shows.
    StatsPainter::Scope scope;
    scope.folders.assign(doc_.earlierFolders.begin(), doc_.earlierFolders.end());
    scope.folders.insert(scope.folders.end(), doc_.newFolders.begin(), doc_.newFolders.end());
    // Clamped before the cast, as a negative count such as -1 would turn into a huge unsigned
    // number.
    scope.allTypes = static_cast<std::size_t>(std::max(0, doc_.totals.kinds));
    stats_->Fill(groups, doc_.SizeUnit, *doc_.listTexts, scope);
    // The share bars take the treemap's colours, ranked over every group whichever it shows.
    std::vector<const CTarget*> all;
    doc_.groups.ForEach([&all](std::string_view, const CTarget* g) { all.push_back(g); });
    // Ranked here rather than taken from the treemap window, which may not be open; both rank the
    // same groups in the same order, so the colours agree.
    stats_->SetColours(ExtensionColours::Rank(all));
}

void OwnedWindows::ApplyTint() {
    if (details_) details_->ApplyTint();
}

void OwnedWindows::LocaleChanged() {
    if (!details_) return;
    // The dates follow the new regional settings; the results list has none.
    WaitCursor wait;
    details_->ClearEntries();
    RefreshDetails();
}

// Open windows are told at once; the pointer is kept for those Open makes later, so choosers must
// outlive this object.
void OwnedWindows::SetChoosers(Choosers& choosers) {
    choosers_ = &choosers;
    if (details_) details_->SetChoosers(choosers);
    if (stats_) stats_->SetChoosers(choosers);
    if (treemap_) treemap_->SetChoosers(choosers);
}
