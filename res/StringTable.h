#pragma once

#include <QCoreApplication>
#include <QString>

// The program's string table: every text the window shows that is not a menu item, by its
// resource number. Texts are UTF-8, in Japanese, the language of record; Str::Tr gives them in
// the interface's language. The commands' prompts live with the commands.
namespace Str {
// 57344, the caption
constexpr const char* kAppName = QT_TRANSLATE_NOOP("Str", "クエンラーク");
// 144, 145, 146: panes 131, 133, 132
// Worded by the count they hold (Tr with n), so a language with plural forms picks its own.
constexpr const char* kKindsFormat = QT_TRANSLATE_N_NOOP("Str", "%d種類");
constexpr const char* kSizeFormat = "%1";
constexpr const char* kFilesFormat = QT_TRANSLATE_N_NOOP("Str", "%1ファイル");
// 141, 142, 143: pane 134 for MaidoClear 0, 1, 2
constexpr const char* kPolicyClear = QT_TRANSLATE_NOOP("Str", "消去");
constexpr const char* kPolicyAdd = QT_TRANSLATE_NOOP("Str", "追加");
constexpr const char* kPolicyAsk = QT_TRANSLATE_NOOP("Str", "指定");
// 131 to 134: the panes' widths
constexpr const char* kPaneKindsTemplate = QT_TRANSLATE_NOOP("Str", "000種類");
constexpr const char* kPaneFilesTemplate = QT_TRANSLATE_NOOP("Str", "000,000ファイル");
constexpr const char* kPaneSizeTemplate = "0,000MB";
constexpr const char* kPanePolicyTemplate = QT_TRANSLATE_NOOP("Str", "新規");
// 160: saving or printing failed
constexpr const char* kError = QT_TRANSLATE_NOOP("Str", "エラーが発生しました");
// from string 128, and comma-separated files, which the results file is
constexpr const char* kFileFilter = "Text (*.txt);;CSV (*.csv)";
constexpr const char* kDefaultSuffix = "txt";

// text, one of the table's texts, in the interface's language.
inline QString Tr(const char* text) {
    return QCoreApplication::translate("Str", text);
}

// text, one of the table's texts worded by a count, in the interface's plural form for count
// (past the int range, that of the largest int).
inline QString TrN(const char* text, unsigned long long count) {
    return QCoreApplication::translate("Str", text, nullptr,
                                       count > 0x7fffffffu ? 0x7fffffff : static_cast<int>(count));
}
}  // namespace Str
