#include "view/CountSteps.h"

#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <new>

#include "StringTable.h"
#include "document/QuenlarkDoc.h"
#include "engine/ScanItems.h"
#include "view/CountRunner.h"
#include "widgets/WaitCursor.h"

CountSteps::CountSteps(CQuenlarkDoc& doc, CountRunner& runner, QWidget& owner, Shown shown)
    : doc_(doc), runner_(runner), owner_(owner), shown_(std::move(shown)) {}

bool CountSteps::Busy() const {
    return runner_.Busy();
}

void CountSteps::Before() {
    {
        WaitCursor wait;
        shown_.clear();
    }
    QCoreApplication::processEvents();
}

void CountSteps::Run(const std::function<void()>& count) {
    ScanProgress* progress = doc_.Scan().progress;
    if (progress) {
        progress->entries = 0;
        progress->folders = 0;
        progress->unopened = 0;
        progress->unread.clear();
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
        if (!failure.isEmpty()) Drop();
        if (!After()) failure = tr(kOutOfMemory);
    }
    // Folders that could not be read are told without a box: they were counted as empty, and
    // the list of them is one click away.
    if (shown_.unread)
        shown_.unread(failure.isEmpty() && progress ? progress->unread
                                                    : std::vector<UnreadFolder>());
    // A count that could not be done whole says so; the rows show what was found.
    const std::uint64_t unopened = progress ? progress->unopened.load() : 0;
    if (failure.isEmpty() && unopened > 0)
        failure =
            tr("%n 個のフォルダは、開けるファイルの数の上限に達したため開けませんでした。"
               "それらのフォルダの中身は集計されていません。",
               nullptr, static_cast<int>(std::min<std::uint64_t>(unopened, INT_MAX)));
    if (!failure.isEmpty()) QMessageBox::warning(owner_.window(), Str::Tr(Str::kAppName), failure);
}

bool CountSteps::After() {
    bool shown = true;
    try {
        shown_.fill();
    } catch (const std::bad_alloc&) {
        // Results the lists cannot show are dropped whole rather than shown in part.
        Drop();
        shown = false;
    }
    ++countsDone_;
    return shown;
}

void CountSteps::Drop() {
    shown_.clear();
    doc_.BeginClearResults();
    doc_.FinishClearResults();
}

bool CountSteps::CountNew(const std::function<void()>& count) {
    if (Busy()) return false;
    if (doc_.PrepareForCount(false) != 0) return false;
    Before();
    Run(count);
    return true;
}

void CountSteps::CountPaths(const std::vector<std::string>& paths) {
    if (Busy()) return;
    // A name that names nothing (or is relative to a working folder that no longer exists) is
    // skipped without a word.
    const StringList items = MakeScanItems(paths, doc_.Scan()).items;
    const bool remember = paths.size() == 1;
    CountNew([this, items, remember] { doc_.CountItems(items, remember); });
}
