#include "app/MainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "StringTable.h"
#include "app/CommandTable.h"
#include "document/QuenlarkDoc.h"
#include "document/WindowPlacement.h"
#include "engine/Format.h"
#include "platform/Profile.h"
#include "platform/ProfileUpdate.h"
#include "view/CountRunner.h"
#include "view/QuenlarkView.h"

namespace {

// The window's size and place when the settings hold none, and the smallest size it keeps.
constexpr WindowPlacement kDefaultPlacement{234, 288, 64, 64};
constexpr int kMinWidth = 204;
constexpr int kMinHeight = 122;

QRect WorkArea(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return QRect(0, 0, 640, 480);
    const QRect area = screen->availableGeometry();
    return area.isEmpty() ? screen->geometry() : area;
}

// Whether the window system tells a window where it is. Under Wayland a program can neither
// learn nor choose its window's position, and Qt reports 0, 0 for it.
bool PositionsKnown() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

CMainFrame::CMainFrame(CQuenlarkDoc& doc, Profile& profile, std::function<std::uint64_t()> found,
                       QWidget* parent)
    : QMainWindow(parent), doc_(doc), profile_(profile) {
    setWindowTitle(Str::Tr(Str::kAppName));
    runner_ = new CountRunner(std::move(found), this);
    view_ = new CQuenlarkView(doc_, profile_, *runner_, this);
    view_->setMinimumSize(16, 16);
    setCentralWidget(view_);
    connect(runner_, &CountRunner::progress, this, &CMainFrame::ShowProgress);
    connect(runner_, &CountRunner::finished, this, [this] {
        statusBar()->clearMessage();
        // A close asked for while the count ran is carried out now, the orderly way.
        if (closePending_) {
            closePending_ = false;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    });
    connect(view_, &CQuenlarkView::topmostRequested, this, &CMainFrame::ApplyTopmost);

    MakeActions();
    QList<QAction*> listMenu;
    for (int id : ListContextMenu()) listMenu << Action(id);
    view_->SetContextActions(listMenu);
    MakeMenus();
    MakeToolBar();
    MakeStatusBar();

    const char* section = kSection;
    toolBar_->setVisible(profile_.GetProfileInt(section, "ToolBarShowF", 0) != 0);
    statusBar()->setVisible(profile_.GetProfileInt(section, "StatusBarShowF", 1) != 0);
    ApplyTopmost(profile_.GetProfileInt(section, "TemaeF", 0) != 0);
    RestorePlacement();
    UpdatePass();
}

CMainFrame::~CMainFrame() = default;

QPrinter& CMainFrame::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The page is laid out in printer pixels; at 600 dots an inch a line is a tenth of an
        // inch, as on the laser printers the layout was made for. A printer driver may still
        // choose its own resolution when a job starts.
        printer_->setResolution(600);
    }
    return *printer_;
}

QAction* CMainFrame::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::ApplyTopmost(bool on) {
    if (IsTopmost() == on) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) show();
}

bool CMainFrame::IsTopmost() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void CMainFrame::RestorePlacement() {
    const QRect work = WorkArea(this);
    WindowPlacement p = WindowPlacement::Load(profile_, kSection, kDefaultPlacement, true);
    storedX_ = p.x;
    storedY_ = p.y;
    p.Correct(work.width(), work.height(), kMinWidth, kMinHeight);
    setGeometry(work.x() + p.x, work.y() + p.y, p.width, p.height);
}

void CMainFrame::SaveFrameSection() {
    ProfileUpdate update(profile_);
    const char* section = kSection;
    auto write = [&](const char* key, int value) { profile_.WriteProfileInt(section, key, value); };
    write("ToolBarShowF", toolBar_->isVisibleTo(this) ? 1 : 0);
    write("StatusBarShowF", statusBar()->isVisibleTo(this) ? 1 : 0);
    write("TemaeF", IsTopmost() ? 1 : 0);
    // The restored rectangle, also when the window is maximized or minimized now.
    const QRect normal =
        (isMaximized() || isMinimized() || isFullScreen()) ? normalGeometry() : geometry();
    const QRect work = WorkArea(this);
    if (normal.isValid()) {
        // Where the position cannot be known, the stored one is kept for the sessions that can
        // place the window; the size is still the window's own.
        const bool known = PositionsKnown();
        WindowPlacement{normal.width(), normal.height(), known ? normal.x() - work.x() : storedX_,
                        known ? normal.y() - work.y() : storedY_}
            .Save(profile_, section, true);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Nothing may be destroyed under a running count: the close waits for its end.
    if (view_->Busy()) {
        closePending_ = true;
        event->ignore();
        return;
    }
    SaveFrameSection();
    event->accept();
    emit closed();
}

void CMainFrame::ShowProgress(quint64 entries) {
    const int shown = static_cast<int>(entries > 0x7fffffffu ? 0x7fffffffu : entries);
    statusBar()->showMessage(
        tr("集計中… %1 件", nullptr, shown).arg(QString::fromStdString(FormatCount(shown))));
}

void CMainFrame::UpdatePass() {
    // While a count runs the document belongs to it: nothing here may read it.
    if (view_->Busy()) return;
    const bool results = !doc_.newFolders.empty() || !doc_.earlierFolders.empty();
    const bool groups = doc_.groups.GetCount() > 0;
    for (const Command& c : FrameCommands()) {
        if (c.enable == EnableRule::Always) continue;
        const bool on = c.enable == EnableRule::Results ? results : groups;
        if (QAction* a = Action(c.id); a && a->isEnabled() != on) a->setEnabled(on);
    }

    const char* policies[] = {Str::kPolicyClear, Str::kPolicyAdd, Str::kPolicyAsk};
    const QString texts[4] = {
        Str::TrN(Str::kKindsFormat, doc_.totals.kinds)
            .replace(QStringLiteral("%d"), QString::number(doc_.totals.kinds)),
        Str::TrN(Str::kFilesFormat, doc_.totals.count)
            .replace(QStringLiteral("%1"), QString::fromStdString(FormatCount(doc_.totals.count))),
        QString::fromUtf8(Str::kSizeFormat)
            .replace(QStringLiteral("%1"), QString::fromStdString(FormatSize(0, doc_.totals.size))),
        doc_.MaidoClear >= 0 && doc_.MaidoClear <= 2 ? Str::Tr(policies[doc_.MaidoClear])
                                                     : QString(),
    };
    // A screen reader is told each pane's figure with its name, as a label's own text would
    // be, and told again when the figure changes.
    const char* const spoken[] = {QT_TR_NOOP("種類の数"), QT_TR_NOOP("ファイルの数"),
                                  QT_TR_NOOP("合計サイズ"), QT_TR_NOOP("二度目以降の集計")};
    for (int i = 0; i < 4; ++i) {
        if (panes_[i]->text() == texts[i] && !panes_[i]->accessibleName().isEmpty()) continue;
        panes_[i]->setText(texts[i]);
        panes_[i]->setAccessibleName(tr("%1: %2").arg(tr(spoken[i]), texts[i]));
    }
}
