/*
 * Keeps the main frame's commands, menus and toolbar as constant tables and lends them out as
 * spans, or as a pointer to one row. Text, keys, icon, handler and enable rule stand once, in
 * kCommands; the layouts name commands by id alone, and each such id has a row there. CMainFrame
 * turns the ids of ListContextMenu into actions when it is built, and its UpdatePass walks
 * FrameCommands to enable or gray them. A row's run gets the frame and passes the call on to its
 * view, ResultsPrinter, the about dialog or the frame itself.
 */
#include "app/CommandTable.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QToolBar>

#include "Commands.h"
#include "app/MainFrame.h"
#include "dialogs/AboutDlg.h"
#include "view/QuenlarkView.h"
#include "view/ResultsPrinter.h"

namespace {

// Fills the key list of a command without a shortcut. A second key left out of a row is built by
// the same default constructor, so {Qt::Key_F5} ends after one key just as {kNone} ends at once.
// Qt's default combination holds Key_unknown, not 0, so the end is found by comparing with a
// default one.
constexpr QKeyCombination kNone{};

void ToggleToolBar(CMainFrame& f) {
    // isVisibleTo asks whether the bar would show if the frame did. isVisible is false for every
    // child of a hidden frame, so a bar that is switched on would be switched on again instead of
    // off. SaveFrameSection stores the bar's state by the same test.
    f.ToolBar()->setVisible(!f.ToolBar()->isVisibleTo(&f));
}

void ToggleStatusBar(CMainFrame& f) {
    f.statusBar()->setVisible(!f.statusBar()->isVisibleTo(&f));
}

using R = EnableRule;

// The keys of the accelerator table that have no effect here are listed too: they are taken,
// so that they do nothing rather than reach the list (which would copy a cell on Ctrl+C).
const Command kCommands[] = {
    {Cmd::kChooseFolder,
     QT_TRANSLATE_NOOP("CMainFrame", "フォルダ選択(&I)..."),
     {kNone},
     ":/tb_folder.png",
     QT_TRANSLATE_NOOP("CMainFrame", "フォルダ選択\nフォルダ選択"),
     [](CMainFrame& f) { f.View().OnChooseFolder(); },
     R::Always,
     false},
    {Cmd::kFileSaveAs,
     QT_TRANSLATE_NOOP("CMainFrame", "集計結果を保存(&A)..."),
     {kNone},
     ":/tb_save.png",
     QT_TRANSLATE_NOOP("CMainFrame", "集計結果を保存\n集計結果を保存"),
     [](CMainFrame& f) { f.View().OnFileSaveAs(); },
     R::Always,
     false},
    {Cmd::kFileSave,
     QT_TRANSLATE_NOOP("CMainFrame", "保存"),
     {Qt::CTRL | Qt::Key_S},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().OnFileSave(); },
     R::Always,
     false},
    {Cmd::kPrint,
     QT_TRANSLATE_NOOP("CMainFrame", "印刷(&P)..."),
     {Qt::CTRL | Qt::Key_P},
     ":/tb_print.png",
     QT_TRANSLATE_NOOP("CMainFrame", "表示中の集計結果を印刷\n印刷"),
     [](CMainFrame& f) { ResultsPrinter::Print(f.Printer(), f.View(), &f); },
     R::Always,
     false},
    {Cmd::kPrintDirect,
     QT_TRANSLATE_NOOP("CMainFrame", "印刷"),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { ResultsPrinter::PrintDirect(f.Printer(), f.View(), &f); },
     R::Always,
     false},
    {Cmd::kPrintPreview,
     QT_TRANSLATE_NOOP("CMainFrame", "印刷プレビュー(&V)"),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { ResultsPrinter::Preview(f.Printer(), f.View(), &f); },
     R::Always,
     false},
    {Cmd::kPrintSetup,
     QT_TRANSLATE_NOOP("CMainFrame", "プリンタの設定(&R)..."),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { ResultsPrinter::PrinterSetup(f.Printer(), &f); },
     R::Always,
     false},
    {Cmd::kExit,
     QT_TRANSLATE_NOOP("CMainFrame", "終了(&X)"),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.close(); },
     R::Always,
     false},
    {Cmd::kToolBar,
     QT_TRANSLATE_NOOP("CMainFrame", "ツールバー(&T)"),
     {kNone},
     nullptr,
     nullptr,
     ToggleToolBar,
     R::Always,
     true},
    {Cmd::kStatusBar,
     QT_TRANSLATE_NOOP("CMainFrame", "ステータスバー(&S)"),
     {kNone},
     nullptr,
     nullptr,
     ToggleStatusBar,
     R::Always,
     true},
    {Cmd::kClear,
     QT_TRANSLATE_NOOP("CMainFrame", "集計結果をクリア(&N)"),
     {kNone},
     ":/tb_clear.png",
     QT_TRANSLATE_NOOP("CMainFrame", "集計結果をクリアする\nクリア"),
     [](CMainFrame& f) { f.View().OnClear(); },
     R::Results,
     false},
    {Cmd::kRefresh,
     QT_TRANSLATE_NOOP("CMainFrame", "最新の情報に更新(&R)"),
     {Qt::Key_F5},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().OnRefresh(); },
     R::Results,
     false},
    {Cmd::kSelectAll,
     QT_TRANSLATE_NOOP("CMainFrame", "すべて選択(&A)"),
     {Qt::CTRL | Qt::Key_A},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().OnSelectAll(); },
     R::Groups,
     false},
    {Cmd::kInvertSelection,
     QT_TRANSLATE_NOOP("CMainFrame", "選択の切り替え(&I)"),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().OnInvertSelection(); },
     R::Groups,
     false},
    {Cmd::kSettings,
     QT_TRANSLATE_NOOP("CMainFrame", "設定(&O)..."),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().OnSettings(); },
     R::Always,
     false},
    {Cmd::kDetails,
     QT_TRANSLATE_NOOP("CMainFrame", "詳細(&D)..."),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().ShowDetails(); },
     R::Always,
     false},
    {Cmd::kStats,
     QT_TRANSLATE_NOOP("CMainFrame", "統計(&G)..."),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().ShowStats(); },
     R::Always,
     false},
    {Cmd::kTreemap,
     QT_TRANSLATE_NOOP("CMainFrame", "ツリーマップ(&M)..."),
     {kNone},
     nullptr,
     nullptr,
     [](CMainFrame& f) { f.View().ShowTreemap(); },
     R::Always,
     false},
    {Cmd::kAbout,
     QT_TRANSLATE_NOOP("CMainFrame", "バージョン情報(&A)..."),
     {kNone},
     ":/tb_about.png",
     QT_TRANSLATE_NOOP("CMainFrame", "バージョン情報\nバージョン情報"),
     [](CMainFrame& f) { CAboutDlg::Show(&f); },
     R::Always,
     false},

    {Cmd::kCopy,
     nullptr,
     {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert},
     nullptr,
     nullptr,
     nullptr,
     R::Always,
     false},
    {Cmd::kFileNew, nullptr, {Qt::CTRL | Qt::Key_N}, nullptr, nullptr, nullptr, R::Always, false},
    {Cmd::kFileOpen, nullptr, {Qt::CTRL | Qt::Key_O}, nullptr, nullptr, nullptr, R::Always, false},
    {Cmd::kPaste,
     nullptr,
     {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},
     nullptr,
     nullptr,
     nullptr,
     R::Always,
     false},
    {Cmd::kCut,
     nullptr,
     {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete},
     nullptr,
     nullptr,
     nullptr,
     R::Always,
     false},
    {Cmd::kUndo,
     nullptr,
     {Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace},
     nullptr,
     nullptr,
     nullptr,
     R::Always,
     false},
    {Cmd::kNextPane, nullptr, {Qt::Key_F6}, nullptr, nullptr, nullptr, R::Always, false},
    {Cmd::kPrevPane,
     nullptr,
     {Qt::SHIFT | Qt::Key_F6},
     nullptr,
     nullptr,
     nullptr,
     R::Always,
     false},
};

// Neither 0 nor kRecentMenu (-1) is the id of a row, so code that builds a menu must sort both out
// before looking a command up.
const int kFileMenu[] = {Cmd::kChooseFolder,
                         Cmd::kFileSaveAs,
                         0,
                         Cmd::kPrint,
                         Cmd::kPrintPreview,
                         Cmd::kPrintSetup,
                         0,
                         kRecentMenu,
                         0,
                         Cmd::kExit};
// The enable rules come from the rows, not from the place in the menu: clear and refresh follow
// the results, the two selection commands the groups, and the rest stay as they are. Entries can
// be moved here without touching UpdatePass.
const int kViewMenu[] = {Cmd::kToolBar,   Cmd::kStatusBar,       0, Cmd::kClear, Cmd::kRefresh, 0,
                         Cmd::kSelectAll, Cmd::kInvertSelection, 0, Cmd::kStats, Cmd::kTreemap, 0,
                         Cmd::kSettings};
const int kHelpMenu[] = {Cmd::kAbout};
// Each span takes its length from the array it views (10 entries for kFileMenu), so adding an
// entry needs no count changed. The titles are only marked for translation here; whoever shows
// them must translate them in the context CMainFrame.
const MenuLayout kMenus[] = {
    {QT_TRANSLATE_NOOP("CMainFrame", "ファイル(&F)"), kFileMenu},
    {QT_TRANSLATE_NOOP("CMainFrame", "表示(&V)"), kViewMenu},
    {QT_TRANSLATE_NOOP("CMainFrame", "ヘルプ(&H)"), kHelpMenu},
};

// Every command here has an icon and a prompt in its row, and a new button needs both too, since
// the row is where its picture and tooltip come from.
const int kToolBarButtons[] = {Cmd::kChooseFolder, Cmd::kClear, 0,          Cmd::kFileSaveAs,
                               Cmd::kPrint,        0,           Cmd::kAbout};

}  // namespace

// The span includes the key-only rows, whose text and run are null, so a caller must test both
// before use. It views a static table and stays valid for the whole run.
std::span<const Command> FrameCommands() {
    return kCommands;
}

// A linear search; the ids are unique, so the first match is the only one. Numbers without a row
// give null, among them 0, kRecentMenu and the recent-folder commands. The pointer leads into the
// table and is not the caller's to delete.
const Command* FindCommand(int id) {
    for (const Command& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

std::span<const MenuLayout> FrameMenus() {
    return kMenus;
}

std::span<const int> FrameToolBar() {
    return kToolBarButtons;
}

std::span<const int> ListContextMenu() {
    // Must be static, because the returned span only views the array and would dangle if it ended
    // with the call. The frame's constructor hands each id straight to Action without testing for
    // 0, so a separator cannot simply be added here.
    static constexpr int kItems[] = {Cmd::kDetails, Cmd::kStats};
    return kItems;
}
