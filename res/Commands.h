#pragma once

// The program's command numbers. They name the commands in the menus, the toolbar, the keys and
// the tests; the numbers are those of the original resource script, so its tables read alike.
namespace Cmd {
constexpr int kDetails = 127;            // 詳細(&D)... : the selected groups' entries
constexpr int kChooseFolder = 32771;     // フォルダ選択(&I)...
constexpr int kClear = 32780;            // 集計結果をクリア(&N)
constexpr int kRefresh = 32781;          // 最新の情報に更新(&R)
constexpr int kSelectAll = 32782;        // すべて選択(&A)
constexpr int kInvertSelection = 32783;  // 選択の切り替え(&I)
constexpr int kSettings = 32784;         // 設定(&O)...
constexpr int kStats = 32785;            // 統計(&G)... : the statistics window
constexpr int kTreemap = 32786;          // ツリーマップ(&M)... : the treemap window
constexpr int kRecentNone = 32847;       // the grayed "(なし)" of an empty recent list
constexpr int kRecentFirst = 32848;      // recent folder 0 (newest); up to kRecentFirst + 15
constexpr int kRecentLast = 32863;
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kPrintSetup = 57606;
constexpr int kPrint = 57607;
constexpr int kPrintDirect = 57608;
constexpr int kPrintPreview = 57609;
constexpr int kCopy = 57634;
constexpr int kCut = 57635;
constexpr int kPaste = 57637;
constexpr int kUndo = 57643;
constexpr int kAbout = 57664;
constexpr int kExit = 57665;
constexpr int kNextPane = 57680;
constexpr int kPrevPane = 57681;
constexpr int kToolBar = 59392;
constexpr int kStatusBar = 59393;
}  // namespace Cmd
