#pragma once

// The program's string table: every text the window shows that is not a menu item, by its
// resource number. Texts are UTF-8; a "\n" separates a command's prompt from its tooltip.
namespace Str {
constexpr const char* kAppName = "クエンラーク";               // 57344, the caption
constexpr const char* kKindsFormat = "%d種類";                 // 144, pane 131
constexpr const char* kSizeFormat = "%1";                      // 145, pane 133
constexpr const char* kFilesFormat = "%1ファイル";             // 146, pane 132
constexpr const char* kPolicyClear = "消去";                   // 141, pane 134 for MaidoClear 0
constexpr const char* kPolicyAdd = "追加";                     // 142, MaidoClear 1
constexpr const char* kPolicyAsk = "指定";                     // 143, MaidoClear 2
constexpr const char* kPaneKindsTemplate = "000種類";          // 131, the pane's width
constexpr const char* kPaneFilesTemplate = "000,000ファイル";  // 132
constexpr const char* kPaneSizeTemplate = "0,000MB";           // 133
constexpr const char* kPanePolicyTemplate = "新規";            // 134
constexpr const char* kError = "エラーが発生しました";         // 160: saving or printing failed
constexpr const char* kFileFilter = "Text (*.txt)";            // from string 128
constexpr const char* kDefaultSuffix = "txt";                  // from string 128

// Command prompts: the prompt, "\n", the tooltip.
constexpr const char* kPromptDetails = "拡張子毎の詳細\n詳細";
constexpr const char* kPromptChooseFolder = "フォルダ選択\nフォルダ選択";
constexpr const char* kPromptClear = "集計結果をクリアする\nクリア";
constexpr const char* kPromptRefresh = "最新の情報に更新\n最新の情報に更新";
constexpr const char* kPromptSelectAll = "すべて選択\nすべて選択";
constexpr const char* kPromptInvert = "選択の切り替え\n選択の切り替え";
constexpr const char* kPromptSettings = "設定\n設定";
constexpr const char* kPromptPrint = "表示中の集計結果を印刷\n印刷";
constexpr const char* kPromptPreview = "印刷イメージを表示\n印刷プレビュー";
constexpr const char* kPromptSaveAs = "集計結果を保存\n集計結果を保存";
constexpr const char* kPromptAbout = "バージョン情報\nバージョン情報";
}  // namespace Str
