#include "document/ResultsFile.h"

#include <cerrno>
#include <cstring>

#include "document/CsvCells.h"
#include "document/ResultsRows.h"

namespace {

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

}  // namespace

bool ResultsFile::Compose(const ResultsRows& rows, int sizeUnit, std::string& utf8Text,
                          const CoreTexts& texts) {
    int order[kResultsColumnCount];
    if (!rows.GetColumnOrder(order)) return false;
    for (int logical : order)
        if (logical < 0 || logical >= kResultsColumnCount) return false;

    std::string text;
    for (int i = 0; i < kResultsColumnCount; ++i) {
        CsvCells::AppendQuoted(text, kResultsColumns[order[i]].title(sizeUnit, texts));
        text += i + 1 < kResultsColumnCount ? "," : "\r\n";
    }

    const int count = rows.RowCount();
    for (int r = 0; r < count; ++r) {
        const CTarget& group = rows.RowGroup(r);
        for (int i = 0; i < kResultsColumnCount; ++i) {
            kResultsColumns[order[i]].csv(text, group, sizeUnit, texts);
            text += i + 1 < kResultsColumnCount ? "," : "\r\n";
        }
    }
    utf8Text = std::move(text);
    return true;
}

WriteFailure ResultsFile::Save(const std::string& path, const ResultsRows& rows, int sizeUnit,
                               FileSystem& fs, const CoreTexts& texts) {
    return CsvCells::SaveComposed(
        path, fs, [&](std::string& text) { return Compose(rows, sizeUnit, text, texts); });
}

std::string ResultsFile::FailureText(const WriteFailure& failure, const CoreTexts& texts) {
    using Kind = WriteFailure::Kind;
    const CoreTexts::SaveFailures& say = texts.saveFailures;
    std::string_view sentence;
    switch (failure.kind) {
        case Kind::None:
            return {};
        case Kind::NoData:
            sentence = say.noData;
            break;
        case Kind::NotAFile:
            sentence = say.notAFile;
            break;
        case Kind::ReadOnly:
            sentence = say.readOnly;
            break;
        case Kind::LinkLoop:
            sentence = say.linkLoop;
            break;
        case Kind::MakeFolder:
            sentence = say.makeFolder;
            break;
        case Kind::CreateTemporary:
            sentence = say.createTemporary;
            break;
        case Kind::KeepPermissions:
            sentence = say.keepPermissions;
            break;
        case Kind::WriteData:
            sentence = say.writeData;
            break;
        case Kind::Replace:
            sentence = say.replace;
            break;
    }
    // The path goes in once, as it is: a "%1" inside the path stays as it is.
    const std::size_t at = sentence.find("%1");
    std::string text(sentence.substr(0, at));
    if (at != std::string_view::npos) {
        text += failure.path;
        text += sentence.substr(at + 2);
    }
    if (failure.error != 0) {
        text += say.reason;
        // Japanese words of our own for the system's reason: the C library speaks English.
        text += &texts == &CoreTexts::Japanese() ? ReasonText(failure.error)
                                                 : std::string(std::strerror(failure.error));
    }
    if (!failure.kept.empty()) {
        const std::size_t place = say.kept.find("%1");
        text += say.kept.substr(0, place);
        text += failure.kept;
        if (place != std::string_view::npos) text += say.kept.substr(place + 2);
    }
    return text;
}
