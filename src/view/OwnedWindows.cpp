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
    if (!filled) {
        QMessageBox::warning(
            details_, Str::Tr(Str::kAppName),
            tr("メモリが足りないため、詳細を表示できませんでした。詳細の一覧は空になっています。"));
    }
}

void OwnedWindows::ShowStats(StringList keys) {
    statsAll_ = keys.empty();
    statsKeys_ = std::move(keys);
    WaitCursor wait;
    Open(stats_, [this] { return new CStatsDlg(profile_, list_.window()); });
    RefreshStats();
    stats_->showNormal();
    stats_->raise();
    stats_->activateWindow();
}

void OwnedWindows::Clear() {
    if (details_) details_->ClearEntries();
    if (stats_) stats_->Clear();
}

void OwnedWindows::Refill() {
    RefreshDetails();
    RefreshStats();
}

void OwnedWindows::ForgetGroups() {
    detailsKeys_.clear();
    statsKeys_.clear();
}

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
    scope.allTypes = static_cast<std::size_t>(std::max(0, doc_.totals.kinds));
    stats_->Fill(groups, doc_.SizeUnit, *doc_.listTexts, scope);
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

void OwnedWindows::SetChoosers(Choosers& choosers) {
    choosers_ = &choosers;
    if (details_) details_->SetChoosers(choosers);
    if (stats_) stats_->SetChoosers(choosers);
}
