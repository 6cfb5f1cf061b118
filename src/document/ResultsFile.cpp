#include "document/ResultsFile.h"

#include <cerrno>
#include <new>

#include "document/ResultsRows.h"
#include "engine/Format.h"
#include "platform/TextCodec.h"

namespace {

// A quoted cell. A double quote inside is doubled: file names on this system
// may hold one, and a lone quote would end the cell early for every reader of
// the file.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The text without any of the given bytes.
std::string Without(std::string_view text, std::string_view drop) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (drop.find(c) == std::string_view::npos) out += c;
    return out;
}

// Why a save failed, in the window's words. The system's own wording follows the process's
// locale, which is English (or absent) on most desktops even where the window speaks Japanese,
// so the reasons a save meets are worded here; any other is named by its number.
std::string ReasonText(int error) {
    switch (error) {
        case ENOENT:
            return "ファイルまたはフォルダが見つかりません。";
        case ENOTDIR:
            return "パスの途中にフォルダでないものがあります。";
        case EISDIR:
            return "フォルダです。";
        case EACCES:
            return "アクセスが拒否されました。";
        case EPERM:
            return "この操作は許可されていません。";
        case EROFS:
            return "読み取り専用のファイルシステムです。";
        case ENOSPC:
            return "ディスクの空き領域が足りません。";
#ifdef EDQUOT
        case EDQUOT:
            return "ディスクの使用量の上限を超えました。";
#endif
        case EFBIG:
            return "ファイルが大きすぎます。";
        case EIO:
            return "入出力エラーが発生しました。";
        case ELOOP:
            return "シンボリックリンクが多すぎるか、循環しています。";
        case ENAMETOOLONG:
            return "ファイル名が長すぎます。";
        case EEXIST:
            return "同じ名前のファイルがすでにあります。";
        case EBUSY:
            return "ファイルまたはデバイスが使用中です。";
        case ETXTBSY:
            return "実行中のファイルです。";
        case EXDEV:
            return "別のファイルシステムをまたいで置き換えることはできません。";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます。";
        case ENOMEM:
            return "メモリが足りません。";
        case EINVAL:
            return "このファイルシステムではできない操作です。";
        case EOPNOTSUPP:
            return "このファイルシステムでは対応していない操作です。";
        case EAGAIN:
            return "リソースが一時的に使用できません。";
        default:
            return "システムのエラー (番号 " + std::to_string(error) + ")。";
    }
}

void AppendDataCell(std::string& out, const ResultsRows& rows, int row, int column, int sizeUnit) {
    const std::string text = rows.RowText(row, column);
    switch (column) {
        case 0:
            AppendQuoted(out, text);
            break;
        case 1:
            out += Without(text, ",");
            break;
        default:
            // The folder row has no size: its cell stays empty and unquoted in every
            // unit.
            if (text.empty()) break;
            // In a fixed unit the cell is a plain number; the automatic unit keeps the
            // unit in the text, so it stays text. Unknown units are shown in bytes,
            // hence plain.
            if (sizeUnit == 0)
                AppendQuoted(out, text);
            else
                out += Without(text, "BKMG,");
            break;
    }
}

}  // namespace

bool ResultsFile::Compose(const ResultsRows& rows, int sizeUnit, std::string& utf8Text,
                          const CoreTexts& texts) {
    int order[3];
    if (!rows.GetColumnOrder(order)) return false;

    std::string header[3];
    AppendQuoted(header[0], texts.extensionHeader);
    AppendQuoted(header[1], texts.countHeader);
    AppendQuoted(header[2], GetSizeColumnTitle(sizeUnit, texts));

    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (order[i] < 0 || order[i] > 2) return false;
        text += header[order[i]];
        text += i < 2 ? "," : "\r\n";
    }

    const int count = rows.RowCount();
    for (int r = 0; r < count; ++r) {
        for (int i = 0; i < 3; ++i) {
            AppendDataCell(text, rows, r, order[i], sizeUnit);
            text += i < 2 ? "," : "\r\n";
        }
    }
    utf8Text = std::move(text);
    return true;
}

WriteFailure ResultsFile::Save(const std::string& path, const ResultsRows& rows, int sizeUnit,
                               FileSystem& fs, const CoreTexts& texts) {
    WriteFailure noData;
    noData.kind = WriteFailure::Kind::NoData;
    noData.path = path;
    // Whatever goes wrong while the lines are made, the file is not touched.
    try {
        std::string text;
        if (!Compose(rows, sizeUnit, text, texts)) return noData;
        return fs.WriteFileAtomic(path, TextCodec::Encode(text));
    } catch (const std::bad_alloc&) {
        noData.error = ENOMEM;
        return noData;
    } catch (...) {
        return noData;
    }
}

std::string ResultsFile::FailureText(const WriteFailure& failure) {
    using Kind = WriteFailure::Kind;
    const std::string& path = failure.path;
    std::string text;
    switch (failure.kind) {
        case Kind::None:
            return {};
        case Kind::NoData:
            text = "「" + path + "」に保存する内容を作れませんでした。";
            break;
        case Kind::NotAFile:
            text = "「" + path + "」は通常のファイルではないため、置き換えませんでした。";
            break;
        case Kind::ReadOnly:
            text = "「" + path + "」は読み取り専用のため、書き込みませんでした。";
            break;
        case Kind::LinkLoop:
            text = "「" + path + "」のシンボリックリンクをたどれませんでした。";
            break;
        case Kind::MakeFolder:
            text = "フォルダ「" + path + "」を作成できませんでした。";
            break;
        case Kind::CreateTemporary:
            text = "フォルダ「" + path + "」に一時ファイルを作成できませんでした。";
            break;
        case Kind::KeepPermissions:
            text = "「" + path + "」のアクセス許可を新しいファイルに引き継げませんでした。";
            break;
        case Kind::WriteData:
            text = "「" + path + "」の内容を書き込めませんでした。";
            break;
        case Kind::Replace:
            text = "「" + path + "」を新しい内容で置き換えられませんでした。";
            break;
    }
    if (failure.error != 0) text += "\n理由: " + ReasonText(failure.error);
    return text;
}
