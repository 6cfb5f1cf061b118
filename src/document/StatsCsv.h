#pragma once

#include <string>

#include "platform/FileSystem.h"

// The statistics table as comma-separated text, cell for cell as the window shows it, by the
// results file's rules: the extension quoted, the count plain, every size as a size cell of the
// unit in force; a header line, every line ended by CR LF.
class StatsCsv {
  public:
    // The table as shown; the window implements it over its table, tests fake it.
    class Source {
      public:
        virtual ~Source() = default;
        // Columns: 0 the extension, 1 the count, 2 and above sizes.
        virtual int ColumnCount() const = 0;
        virtual int RowCount() const = 0;
        virtual std::string HeaderText(int column) const = 0;
        virtual std::string CellText(int row, int column) const = 0;
    };

    // The file's text (UTF-8) of source's rows with the size texts in sizeUnit.
    static std::string Compose(const Source& source, int sizeUnit);

    // Composes and writes the file as the results file is written. Returns the failure (kind
    // None on success); the file at path is then left as it was.
    static WriteFailure Save(const std::string& path, const Source& source, int sizeUnit,
                             FileSystem& fs = FileSystem::Real());
};
