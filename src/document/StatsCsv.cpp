/*
 * Writes a Source's table as comma-separated text: a header, the rows, then any scope lines set
 * off by an empty line. Compose only reads from the Source, and Save wraps it in a callback for
 * CsvCells::SaveComposed, which does the writing.
 */
#include "document/StatsCsv.h"

#include "document/CsvCells.h"

std::string StatsCsv::Compose(const Source& source) {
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
            else
                CsvCells::AppendCount(text, cell);
            text += c + 1 < columns ? "," : "\r\n";
        }
    }
    const std::vector<std::vector<std::string>> scope = source.ScopeLines();
    if (!scope.empty()) text += "\r\n";
    for (const std::vector<std::string>& line : scope) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string& cell = line[i];
            // The first cell is the label and is quoted even when all digits; an empty value is
            // quoted too. A line of 2024, 15 and "3 of 9" keeps only 15 plain.
            if (i > 0 && !cell.empty() && cell.find_first_not_of("0123456789") == std::string::npos)
                text += cell;
            else
                CsvCells::AppendQuoted(text, cell);
            text += i + 1 < line.size() ? "," : "\r\n";
        }
    }
    return text;
}

WriteFailure StatsCsv::Save(const std::string& path, const Source& source,
                            const UiLanguage& language, FileSystem& fs) {
    return CsvCells::SaveComposed(path, language, fs, [&](std::string& text) {
        text = Compose(source);
        // Compose has no failing result, so the callback reports success even for a table without
        // rows.
        return true;
    });
}
