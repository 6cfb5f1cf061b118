#include "document/StatsCsv.h"

#include "document/CsvCells.h"

std::string StatsCsv::Compose(const Source& source, int sizeUnit) {
    const int columns = source.ColumnCount();
    std::string text;
    for (int c = 0; c < columns; ++c) {
        CsvCells::AppendQuoted(text, source.HeaderText(c));
        text += c + 1 < columns ? "," : "\r\n";
    }
    const int rows = source.RowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::string cell = source.CellText(r, c);
            if (c == 0)
                CsvCells::AppendQuoted(text, cell);
            else if (c == 1)
                CsvCells::AppendCount(text, cell);
            else
                CsvCells::AppendSize(text, cell, sizeUnit);
            text += c + 1 < columns ? "," : "\r\n";
        }
    }
    return text;
}

WriteFailure StatsCsv::Save(const std::string& path, const Source& source, int sizeUnit,
                            FileSystem& fs) {
    return CsvCells::SaveComposed(path, fs, [&](std::string& text) {
        text = Compose(source, sizeUnit);
        return true;
    });
}
