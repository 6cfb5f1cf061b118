#pragma once

#include <string>
#include <vector>

#include "engine/UiLanguage.h"
#include "platform/FileSystem.h"

// The statistics table as comma-separated text in exact figures: the extension quoted, the
// count and every size a plain integer (sizes in bytes, whatever unit the window shows, each
// size header naming the unit); a header line, every line ended by CR LF.
class StatsCsv {
  public:
    // The table to write; the window implements it over its table, tests fake it.
    class Source {
      public:
        virtual ~Source() = default;
        // Columns: 0 the extension, 1 the count, 2 and above sizes.
        virtual int ColumnCount() const = 0;
        virtual int RowCount() const = 0;
        // The header as written: a size column's names its unit, bytes.
        virtual std::string HeaderText(int column) const = 0;
        // Column 0: the extension's text. Column 1: the count, digits only. A size column: the
        // bytes, digits only, or empty where the group has no sizes.
        virtual std::string CellText(int row, int column) const = 0;
        // Lines that say what the table is a part of (the folders counted, the types shown of
        // all, the total), written after the table and an empty line: each a label, then its
        // values; a value of digits only is written plain, any other quoted.
        virtual std::vector<std::vector<std::string>> ScopeLines() const { return {}; }
    };

    // The file's text (UTF-8) of source's rows.
    static std::string Compose(const Source& source);

    // Composes and writes the file as the results file is written, encoded for a reader of
    // language (CsvCells::Encode). Returns the failure (kind None on success); the file at path
    // is then left as it was.
    static WriteFailure Save(const std::string& path, const Source& source,
                             const UiLanguage& language, FileSystem& fs = FileSystem::Real());
};
