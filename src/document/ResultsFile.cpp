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
        text += std::strerror(failure.error);
    }
    return text;
}
