/*
 * Holds the fixed wording for three interface languages, each as one CoreTexts handed out by
 * reference. Japanese and Simplified Chinese bring a table from errno values to reasons, plus a
 * sentence for numbers outside it; English leaves both empty. ResultsFile::FailureText joins these
 * pieces, putting a path or an error number where "%1" stands. The initializers are positional, so
 * their entries must keep the order of the fields in CoreTexts: two swapped strings would still
 * compile and show the wrong message.
 */
#include "engine/CoreTexts.h"

#include <cerrno>

#include "engine/Keys.h"

namespace {

// The reasons a save meets, in the window's words; the system's own wording follows the
// process's locale, which is English (or absent) on most desktops whatever the window speaks.
constexpr CoreTexts::Reason kJapaneseReasons[] = {
    {ENOENT, "ファイルまたはフォルダが見つかりません。"},
    {ENOTDIR, "パスの途中にフォルダでないものがあります。"},
    {EISDIR, "フォルダです。"},
    {EACCES, "アクセスが拒否されました。"},
    {EPERM, "この操作は許可されていません。"},
    {EROFS, "読み取り専用のファイルシステムです。"},
    {ENOSPC, "ディスクの空き領域が足りません。"},
#ifdef EDQUOT
    {EDQUOT, "ディスクの使用量の上限を超えました。"},
#endif
    {EFBIG, "ファイルが大きすぎます。"},
    {EIO, "入出力エラーが発生しました。"},
    {ELOOP, "シンボリックリンクが多すぎるか、循環しています。"},
    {ENAMETOOLONG, "ファイル名が長すぎます。"},
    {EEXIST, "同じ名前のファイルがすでにあります。"},
    {EBUSY, "ファイルまたはデバイスが使用中です。"},
    {ETXTBSY, "実行中のファイルです。"},
    {EXDEV, "別のファイルシステムをまたいで置き換えることはできません。"},
    {EMFILE, "開いているファイルが多すぎます。"},
    {ENFILE, "開いているファイルが多すぎます。"},
    {ENOMEM, "メモリが足りません。"},
    {EINVAL, "このファイルシステムではできない操作です。"},
    {EOPNOTSUPP, "このファイルシステムでは対応していない操作です。"},
    {EAGAIN, "リソースが一時的に使用できません。"},
};

// Lists the same error numbers as the Japanese table, so a failure explained in one language is
// explained in the other. A number added to only one of them would fall back to otherReason in the
// other language. EDQUOT is guarded because not every platform defines it.
constexpr CoreTexts::Reason kChineseReasons[] = {
    {ENOENT, "找不到文件或文件夹。"},
    {ENOTDIR, "路径中有不是文件夹的部分。"},
    {EISDIR, "这是一个文件夹。"},
    {EACCES, "访问被拒绝。"},
    {EPERM, "不允许此操作。"},
    {EROFS, "这是只读文件系统。"},
    {ENOSPC, "磁盘空间不足。"},
#ifdef EDQUOT
    {EDQUOT, "已超出磁盘配额。"},
#endif
    {EFBIG, "文件太大。"},
    {EIO, "发生输入/输出错误。"},
    {ELOOP, "符号链接过多或形成循环。"},
    {ENAMETOOLONG, "文件名太长。"},
    {EEXIST, "已存在同名文件。"},
    {EBUSY, "文件或设备正忙。"},
    {ETXTBSY, "这是正在运行的文件。"},
    {EXDEV, "无法跨文件系统进行替换。"},
    {EMFILE, "打开的文件太多。"},
    {ENFILE, "打开的文件太多。"},
    {ENOMEM, "内存不足。"},
    {EINVAL, "此文件系统无法执行该操作。"},
    {EOPNOTSUPP, "此文件系统不支持该操作。"},
    {EAGAIN, "资源暂时不可用。"},
};

}  // namespace

const CoreTexts& CoreTexts::Japanese() {
    // Built once, on the first call, even if several threads arrive together, and kept until the
    // program ends, so callers may hold the reference. The five size headings follow the ByteUnit
    // values from 0, automatic, to 4, gigabytes. For a WriteData failure with ENOSPC, FailureText
    // joins the "書き込めませんでした" sentence, the "理由" line and the table's words for a full disk.
    static const CoreTexts texts{
        kFolderKeyText,
        kNoExtKeyText,
        "拡張子",
        "数",
        {"サイズ", "サイズ(B)", "サイズ(KB)", "サイズ(MB)", "サイズ(GB)"},
        "種類",
        "ファイル",
        {
            "「%1」に保存する内容を作れませんでした。",
            "「%1」は通常のファイルではないため、置き換えませんでした。",
            "「%1」は読み取り専用のため、書き込みませんでした。",
            "「%1」のシンボリックリンクをたどれませんでした。",
            "フォルダ「%1」を作成できませんでした。",
            "フォルダ「%1」に一時ファイルを作成できませんでした。",
            "「%1」のアクセス許可を新しいファイルに引き継げませんでした。",
            "「%1」の内容を書き込めませんでした。",
            "「%1」を新しい内容で置き換えられませんでした。",
            "\n理由: ",
            "\n元の内容は「%1」に残してあります。",
        },
        kJapaneseReasons,
        "システムのエラー (番号 %1)。",
    };
    return texts;
}

const CoreTexts& CoreTexts::English() {
    // The two empty entries at the end belong together: without a reason table, ReasonText returns
    // the text of std::strerror before it would look at otherReason. Filling in a table here would
    // therefore call for an otherReason sentence as well.
    static const CoreTexts texts{
        "<Folder>",
        "<None>",
        "Extension",
        "Count",
        {"Size", "Size (B)", "Size (KB)", "Size (MB)", "Size (GB)"},
        " types",
        " files",
        {
            "The contents to save to “%1” could not be made.",
            "“%1” is not a regular file, so it was not replaced.",
            "“%1” is read-only, so it was not written.",
            "The symbolic links of “%1” could not be followed.",
            "The folder “%1” could not be made.",
            "No temporary file could be made in the folder “%1”.",
            "The permissions of “%1” could not be carried over to the new file.",
            "The contents of “%1” could not be written.",
            "“%1” could not be replaced with the new contents.",
            "\nReason: ",
            "\nIts old contents are kept in “%1”.",
        },
        {},
        {},
    };
    return texts;
}

const CoreTexts& CoreTexts::SimplifiedChinese() {
    // Each failure sentence holds a single "%1", and so does the line about the kept contents;
    // FailureText replaces just the first, so a second one would be shown to the user as it
    // stands. The line breaks before the reason and the kept contents are part of the strings,
    // since FailureText adds no separators itself.
    static const CoreTexts texts{
        "<文件夹>",
        "<无>",
        "扩展名",
        "数量",
        {"大小", "大小(B)", "大小(KB)", "大小(MB)", "大小(GB)"},
        " 种",
        " 个文件",
        {
            "无法生成要保存到“%1”的内容。",
            "“%1”不是普通文件，因此未替换。",
            "“%1”是只读的，因此未写入。",
            "无法跟随“%1”的符号链接。",
            "无法创建文件夹“%1”。",
            "无法在文件夹“%1”中创建临时文件。",
            "无法将“%1”的访问权限沿用到新文件。",
            "无法写入“%1”的内容。",
            "无法用新内容替换“%1”。",
            "\n原因：",
            "\n原来的内容保留在“%1”中。",
        },
        kChineseReasons,
        "系统错误（编号 %1）。",
    };
    return texts;
}
