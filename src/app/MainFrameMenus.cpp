// The frame's commands, menus, toolbar and status panes.
#include <QAbstractEventDispatcher>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "Commands.h"
#include "StringTable.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/StatusPanes.h"
#include "document/QuenlarkDoc.h"
#include "view/QuenlarkView.h"
#include "view/UnreadNotice.h"
#include "widgets/PathBytes.h"

namespace {

// The tooltip of a command: its prompt string's part after the line break.
QString Tip(const QString& s) {
    const qsizetype nl = s.indexOf(QLatin1Char('\n'));
    return nl < 0 ? s : s.mid(nl + 1);
}

// The recent-folders menu's one entry while there is no folder to offer (or a count runs).
void AddNoRecentFolder(QMenu& menu) {
    QAction* none = menu.addAction(CMainFrame::tr("(なし)"));
    none->setData(Cmd::kRecentNone);
    none->setEnabled(false);
}

}  // namespace

void CMainFrame::MakeActions() {
    for (const Command& c : FrameCommands()) {
        auto* action = new QAction(c.text ? tr(c.text) : QString(), this);
        action->setData(c.id);
        QList<QKeySequence> keys;
        for (QKeyCombination k : c.keys)
            if (k != QKeyCombination()) keys.append(QKeySequence(k));
        if (!keys.isEmpty()) {
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        action->setCheckable(c.checkable);
        // The status bar has no message pane: no command prompt may take it over.
        action->setStatusTip(QString());
        if (c.run) connect(action, &QAction::triggered, this, [this, run = c.run] { run(*this); });
        addAction(action);
        actions_[c.id] = action;
    }
}

void CMainFrame::MakeMenus() {
    QMenuBar* bar = menuBar();
    for (const MenuLayout& layout : FrameMenus()) {
        QMenu* menu = bar->addMenu(tr(layout.title));
        for (int id : layout.items) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == kRecentMenu) {
                fileMenu_ = menu;
                recentMenu_ = menu->addMenu(tr("最近選択したフォルダ"));
                AddNoRecentFolder(*recentMenu_);
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentMenu);
            } else {
                menu->addAction(Action(id));
            }
            // The bars' check marks are read from the bars as the menu opens.
            if (id == Cmd::kToolBar)
                connect(menu, &QMenu::aboutToShow, this, [this] {
                    Action(Cmd::kToolBar)->setChecked(toolBar_->isVisibleTo(this));
                    Action(Cmd::kStatusBar)->setChecked(statusBar()->isVisibleTo(this));
                });
        }
    }

    // The enable rules and the panes are worked out each time the event loop goes idle.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::UpdatePass);
}

void CMainFrame::RebuildRecentMenu() {
    recentMenu_->clear();
    if (doc_.recentFolders.empty() || view_->Busy()) {
        AddNoRecentFolder(*recentMenu_);
        return;
    }
    int n = 0;
    for (const std::string& path : doc_.recentFolders) {
        if (n > Cmd::kRecentLast - Cmd::kRecentFirst) break;
        // The path exactly as stored: an ampersand marks the next letter, as it always has.
        QAction* a = recentMenu_->addAction(PathFromBytes(path));
        a->setData(Cmd::kRecentFirst + n);
        connect(a, &QAction::triggered, view_, [this, n] { view_->OnRecentFolder(n); });
        ++n;
    }
}

void CMainFrame::MakeToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolbar128"));
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->toggleViewAction()->setVisible(false);
    for (int id : FrameToolBar()) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        const Command* c = FindCommand(id);
        QAction* a = Action(id);
        a->setIcon(QIcon(QString::fromUtf8(c->icon)));
        const QString prompt = tr(c->prompt);
        a->setToolTip(Tip(prompt));
        toolBar_->addAction(a);
        // A screen reader says the button's tooltip, then its prompt when asked for more.
        if (QWidget* button = toolBar_->widgetForAction(a)) {
            button->setAccessibleName(Tip(prompt));
            button->setAccessibleDescription(prompt.section(QLatin1Char('\n'), 0, 0));
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::MakeStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    const char* templates[] = {Str::kPaneKindsTemplate, Str::kPaneFilesTemplate,
                               Str::kPaneSizeTemplate, Str::kPanePolicyTemplate};
    const char* names[] = {"pane131", "pane132", "pane133", "pane134"};
    // What each pane says it shows, to the mouse in a tip and to a screen reader as the words
    // before its figure.
    const char* const tips[] = {
        QT_TR_NOOP("見つかった拡張子の種類の数 (フォルダは数えません)"),
        QT_TR_NOOP("見つかったファイルの数"),
        QT_TR_NOOP("見つかったファイルの合計サイズ"),
        QT_TR_NOOP("次に集計したときに前回の結果をどうするか: 消去、追加、そのつど指定"),
    };
    auto* row = new StatusPanes(bar);
    row->setObjectName(QStringLiteral("panes"));
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(Str::Tr(templates[i]), row);
        pane->setObjectName(QString::fromLatin1(names[i]));
        pane->setToolTip(tr(tips[i]));
        pane->setAccessibleDescription(pane->toolTip());
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pane->setMargin(1);
        // Each pane as wide as its template text; a longer text is cut off, as panes do.
        const int text = QFontMetrics(bar->font()).horizontalAdvance(pane->text());
        pane->setFixedWidth(text + 2 * pane->frameWidth() + 2 * pane->margin() + 4);
        row->AddPane(pane);
        panes_[i] = pane;
    }
    // One item of the bar, so that its message (the live count) still takes the panes' place.
    bar->addWidget(row, 0);
    // After a count that could not read some folders, how many, their list one click away.
    auto* unread = new UnreadNotice(bar);
    bar->addWidget(unread, 0);
    view_->SetUnreadNotice(unread);
}
