#pragma once

// The program's string table: every text the window shows that is not a menu item, by its
// resource number. Texts are UTF-8. The commands' prompts live with the commands.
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

}  // namespace Str
