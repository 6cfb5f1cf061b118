#include "document/ResultsFile.h"

#include <exception>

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

bool ResultsFile::Compose(const ResultsRows& rows, int sizeUnit, std::string& utf8Text) {
    int order[3];
    if (!rows.GetColumnOrder(order)) return false;

    std::string header[3];
    CsvCells::AppendQuoted(header[0], "拡張子");
    CsvCells::AppendQuoted(header[1], "数");
    CsvCells::AppendQuoted(header[2], GetSizeColumnTitle(sizeUnit));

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

std::string ResultsFile::Save(const std::string& path, const ResultsRows& rows, int sizeUnit,
                              FileSystem& fs) {
    // Whatever goes wrong while the lines are made, the file is not touched.
    try {
        std::string text;
        if (!Compose(rows, sizeUnit, text))
            return "the column order of the results list cannot be read";
        return CsvCells::Save(path, text, fs);
    } catch (const std::exception& e) {
        return std::string("the results file could not be written: ") + e.what();
    } catch (...) {
        return "the results file could not be written";
    }
}
