/*
 * Builds the details list as comma-separated text and saves it. Compose checks the column order,
 * writes the header line, then has AppendCell write each cell of each entry, adding the separators
 * itself. Save hands Compose to CsvCells::SaveComposed, which encodes the finished text and
 * replaces the file. One scratch string and one time cache serve all rows of a call.
 */
#include "document/DetailsCsv.h"

#include "document/ColumnLayout.h"
#include "document/CsvCells.h"
#include "engine/EntryTexts.h"
#include "engine/Format.h"
#include "engine/IsoTime.h"
#include "engine/Mai.h"

namespace {

// column is the logical column, not the display position. No separator is written here, so a
// folder's empty size cell still keeps its place between the commas Compose adds.
void AppendCell(std::string& out, const CMai& entry, const EntryNode& node, int column,
                const PathRules& rules, std::string& scratch, IsoTimeCache& times,
                const CoreTexts& texts) {
    switch (column) {
        case 0:
            CsvCells::AppendQuoted(out, EntryNameText(node, rules));
            break;
        case 1:
            CsvCells::AppendQuoted(out, GetKeyText(EntryExtText(node, rules), texts));
            break;
        case 2:
            // scratch still holds the folder text of an earlier row.
            scratch.clear();
            AppendEntryFolderText(node, rules, scratch);
            CsvCells::AppendQuoted(out, scratch);
            break;
        case 3:
            // Exact bytes whatever unit the window shows; a folder has no size.
            if (!entry.folder) out += std::to_string(entry.size);
            break;
        // Only column 4, the time, arrives here, because Compose has already refused any order
        // with values outside 0 to 4.
        default:
            // Digits, dashes, colons and a sign only: nothing inside needs a quote doubled.
            out += '"';
            times.Append(out, entry.time);
            out += '"';
            break;
    }
}

}  // namespace

bool DetailsCsv::Compose(const std::vector<CMai*>& rows, const PathRules& rules,
                         const std::array<int, kColumns>& order,
                         const std::array<std::string, kColumns>& headers, std::string& utf8Text,
                         const CoreTexts& texts) {
    // Checked before any indexing: the order's values index headers below and select the cell in
    // AppendCell.
    if (!ColumnLayout::IsOrder(order, kColumns)) return false;
    // Built in a local string and moved out at the end, so an exception midway leaves utf8Text as
    // it was.
    std::string text;
    // About a hundred bytes a line; reserving spares the copies of a growing text.
    text.reserve(128 + rows.size() * 112);
    for (int i = 0; i < kColumns; ++i) {
        CsvCells::AppendQuoted(text, headers[static_cast<std::size_t>(order[i])]);
        // Positions 0 to 3 are followed by a comma, position 4 by the line end.
        text += i + 1 < kColumns ? "," : "\r\n";
    }
    std::string scratch;
    IsoTimeCache times;
    for (const CMai* entry : rows) {
        const EntryNode& node = NodeOfEntry(*entry);
        for (int i = 0; i < kColumns; ++i) {
            AppendCell(text, *entry, node, order[static_cast<std::size_t>(i)], rules, scratch,
                       times, texts);
            text += i + 1 < kColumns ? "," : "\r\n";
        }
    }
    utf8Text = std::move(text);
    return true;
}

WriteFailure DetailsCsv::Save(const std::string& path, const std::vector<CMai*>& rows,
                              const PathRules& rules, const std::array<int, kColumns>& order,
                              const std::array<std::string, kColumns>& headers, FileSystem& fs,
                              const CoreTexts& texts) {
    // A false from Compose becomes a NoData failure before the file at path is touched.
    return CsvCells::SaveComposed(path, UiLanguageOf(texts), fs, [&](std::string& text) {
        return Compose(rows, rules, order, headers, text, texts);
    });
}
