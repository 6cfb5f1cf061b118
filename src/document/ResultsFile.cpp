#include "document/ResultsFile.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "document/CsvCells.h"
#include "document/ResultsRows.h"
#include "engine/Format.h"

namespace {

void AppendDataCell(std::string& out, const ResultsRows& rows, int row, int column, int sizeUnit) {
    const std::string text = rows.RowText(row, column);
    switch (column) {
        case 0:
            CsvCells::AppendQuoted(out, text);
            break;
        case 1:
            CsvCells::AppendCount(out, text);
            break;
        default:
            CsvCells::AppendSize(out, text, sizeUnit);
            break;
    }
}

}  // namespace

bool ResultsFile::Compose(const ResultsRows& rows, int sizeUnit, std::string& utf8Text,
                          const CoreTexts& texts) {
    int order[3];
    if (!rows.GetColumnOrder(order)) return false;

    std::string header[3];
    CsvCells::AppendQuoted(header[0], texts.extensionHeader);
    CsvCells::AppendQuoted(header[1], texts.countHeader);
    CsvCells::AppendQuoted(header[2], GetSizeColumnTitle(sizeUnit, texts));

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
        return CsvCells::Save(path, text, fs);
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
    if (failure.error != 0) text += "\n理由: " + std::string(std::strerror(failure.error));
    return text;
}
