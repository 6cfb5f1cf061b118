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
#include "app/MainFrame.h"
#include "dialogs/AboutDlg.h"
#include "document/QuenlarkDoc.h"
#include "view/QuenlarkView.h"
#include "view/ResultsPrinter.h"

namespace {

// The tooltip of a command: its prompt string's part after the line break.
QString Tip(const char* prompt) {
    const QString s = QString::fromUtf8(prompt);
    const qsizetype nl = s.indexOf(QLatin1Char('\n'));
    return nl < 0 ? s : s.mid(nl + 1);
}

}  // namespace

QAction* CMainFrame::Add(int id, const char* text, const QKeySequence& keys) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setData(id);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The status bar has no message pane: no command prompt may take it over.
    action->setStatusTip(QString());
    addAction(action);
    actions_[id] = action;
    return action;
}

void CMainFrame::MakeActions() {
    CQuenlarkView* v = view_;
    connect(Add(Cmd::kChooseFolder, "フォルダ選択(&I)..."), &QAction::triggered, v,
            &CQuenlarkView::OnChooseFolder);
    connect(Add(Cmd::kFileSaveAs, "集計結果を保存(&A)..."), &QAction::triggered, v,
            &CQuenlarkView::OnFileSaveAs);
    connect(Add(Cmd::kFileSave, "保存", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, v,
            &CQuenlarkView::OnFileSave);
    connect(Add(Cmd::kPrint, "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { ResultsPrinter::Print(Printer(), *view_, this); });
    connect(Add(Cmd::kPrintDirect, "印刷"), &QAction::triggered, this,
            [this] { ResultsPrinter::PrintDirect(Printer(), *view_, this); });
    connect(Add(Cmd::kPrintPreview, "印刷プレビュー(&V)"), &QAction::triggered, this,
            [this] { ResultsPrinter::Preview(Printer(), *view_, this); });
    connect(Add(Cmd::kPrintSetup, "プリンタの設定(&R)..."), &QAction::triggered, this,
            [this] { ResultsPrinter::PrinterSetup(Printer(), this); });
    connect(Add(Cmd::kExit, "終了(&X)"), &QAction::triggered, this, &QWidget::close);

    QAction* toolBar = Add(Cmd::kToolBar, "ツールバー(&T)");
    toolBar->setCheckable(true);
    QAction* statusBarAction = Add(Cmd::kStatusBar, "ステータスバー(&S)");
    statusBarAction->setCheckable(true);

    connect(Add(Cmd::kClear, "集計結果をクリア(&N)"), &QAction::triggered, v,
            &CQuenlarkView::OnClear);
    QAction* refresh = Add(Cmd::kRefresh, "最新の情報に更新(&R)", QKeySequence(Qt::Key_F5));
    refresh->setEnabled(false);
    connect(refresh, &QAction::triggered, v, &CQuenlarkView::OnRefresh);
    connect(Add(Cmd::kSelectAll, "すべて選択(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, v, &CQuenlarkView::OnSelectAll);
    connect(Add(Cmd::kInvertSelection, "選択の切り替え(&I)"), &QAction::triggered, v,
            &CQuenlarkView::OnInvertSelection);
    connect(Add(Cmd::kSettings, "設定(&O)..."), &QAction::triggered, v, &CQuenlarkView::OnSettings);
    connect(Add(Cmd::kStats, "統計(&T)..."), &QAction::triggered, v, &CQuenlarkView::ShowStats);
    connect(Add(Cmd::kAbout, "バージョン情報(&A)..."), &QAction::triggered, this,
            [this] { CAboutDlg::Show(this); });

    // Keys of the accelerator table that have no effect here: they are taken, so that they
    // do nothing rather than reach the list (which would copy a cell on Ctrl+C, for example).
    const struct {
        int id;
        std::initializer_list<QKeySequence> keys;
    } inert[] = {
        {Cmd::kCopy, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {Cmd::kFileNew, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {Cmd::kFileOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {Cmd::kPaste,
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {Cmd::kCut, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {Cmd::kUndo,
         {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {Cmd::kNextPane, {QKeySequence(Qt::Key_F6)}},
        {Cmd::kPrevPane, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
    };
    for (const auto& k : inert) {
        QAction* a = Add(k.id, "");
        a->setShortcuts(QList<QKeySequence>(k.keys));
        a->setShortcutContext(Qt::WindowShortcut);
    }
}

void CMainFrame::MakeMenus() {
    QMenuBar* bar = menuBar();
    fileMenu_ = bar->addMenu(QStringLiteral("ファイル(&F)"));
    fileMenu_->addAction(Action(Cmd::kChooseFolder));
    fileMenu_->addAction(Action(Cmd::kFileSaveAs));
    fileMenu_->addSeparator();
    fileMenu_->addAction(Action(Cmd::kPrint));
    fileMenu_->addAction(Action(Cmd::kPrintPreview));
    fileMenu_->addAction(Action(Cmd::kPrintSetup));
    fileMenu_->addSeparator();
    recentMenu_ = fileMenu_->addMenu(QStringLiteral("最近選択したフォルダ"));
    QAction* none = recentMenu_->addAction(QStringLiteral("(なし)"));
    none->setData(Cmd::kRecentNone);
    none->setEnabled(false);
    fileMenu_->addSeparator();
    fileMenu_->addAction(Action(Cmd::kExit));
    connect(fileMenu_, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentMenu);

    QMenu* viewMenu = bar->addMenu(QStringLiteral("表示(&V)"));
    viewMenu->addAction(Action(Cmd::kToolBar));
    viewMenu->addAction(Action(Cmd::kStatusBar));
    viewMenu->addSeparator();
    viewMenu->addAction(Action(Cmd::kClear));
    viewMenu->addAction(Action(Cmd::kRefresh));
    viewMenu->addSeparator();
    viewMenu->addAction(Action(Cmd::kSelectAll));
    viewMenu->addAction(Action(Cmd::kInvertSelection));
    viewMenu->addSeparator();
    viewMenu->addAction(Action(Cmd::kStats));
    viewMenu->addSeparator();
    viewMenu->addAction(Action(Cmd::kSettings));
    connect(viewMenu, &QMenu::aboutToShow, this, [this] {
        Action(Cmd::kToolBar)->setChecked(toolBar_->isVisibleTo(this));
        Action(Cmd::kStatusBar)->setChecked(statusBar()->isVisibleTo(this));
    });

    QMenu* helpMenu = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    helpMenu->addAction(Action(Cmd::kAbout));

    connect(Action(Cmd::kToolBar), &QAction::triggered, this,
            [this] { toolBar_->setVisible(!toolBar_->isVisibleTo(this)); });
    connect(Action(Cmd::kStatusBar), &QAction::triggered, this,
            [this] { statusBar()->setVisible(!statusBar()->isVisibleTo(this)); });

    // The enable rules and the panes are worked out each time the event loop goes idle.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::UpdatePass);
}

void CMainFrame::RebuildRecentMenu() {
    recentMenu_->clear();
    if (doc_.recentFolders.empty() || view_->Busy()) {
        QAction* none = recentMenu_->addAction(QStringLiteral("(なし)"));
        none->setData(Cmd::kRecentNone);
        none->setEnabled(false);
        return;
    }
    int n = 0;
    for (const std::string& path : doc_.recentFolders) {
        if (n > Cmd::kRecentLast - Cmd::kRecentFirst) break;
        // The path exactly as stored: an ampersand marks the next letter, as it always has.
        QAction* a = recentMenu_->addAction(QFile::decodeName(path.c_str()));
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
    const struct {
        int id;
        const char* icon;
        const char* prompt;
    } buttons[] = {
        {Cmd::kChooseFolder, ":/tb_folder.png", Str::kPromptChooseFolder},
        {Cmd::kClear, ":/tb_clear.png", Str::kPromptClear},
        {0, nullptr, nullptr},
        {Cmd::kFileSaveAs, ":/tb_save.png", Str::kPromptSaveAs},
        {Cmd::kPrint, ":/tb_print.png", Str::kPromptPrint},
        {0, nullptr, nullptr},
        {Cmd::kAbout, ":/tb_about.png", Str::kPromptAbout},
    };
    for (const auto& b : buttons) {
        if (!b.icon) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = Action(b.id);
        a->setIcon(QIcon(QString::fromUtf8(b.icon)));
        a->setToolTip(Tip(b.prompt));
        toolBar_->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::MakeStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    const char* templates[] = {Str::kPaneKindsTemplate, Str::kPaneFilesTemplate,
                               Str::kPaneSizeTemplate, Str::kPanePolicyTemplate};
    const char* names[] = {"pane131", "pane132", "pane133", "pane134"};
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(QString::fromUtf8(templates[i]), bar);
        pane->setObjectName(QString::fromLatin1(names[i]));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pane->setMargin(1);
        // Each pane as wide as its template text; a longer text is cut off, as panes do.
        const int text = QFontMetrics(bar->font()).horizontalAdvance(pane->text());
        pane->setFixedWidth(text + 2 * pane->frameWidth() + 2 * pane->margin() + 4);
        bar->addWidget(pane, 0);
        panes_[i] = pane;
    }
}
