/*
 * Splits the bytes in one pass, a flag telling whether the current one is inside quotes, where
 * commas and line ends are plain text; cells gather into a line until CR LF ends it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A comma-separated file's cells, quotes taken off (a doubled quote is one quote), lines ended
// by CR LF.
inline std::vector<std::vector<std::string>> ReadCsv(const std::string& bytes) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            // Tested before the closing quote, so "a""b" gives a"b.
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(cell);
            // A CR or LF on its own stays in the cell as text.
            cell.clear();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            cells.push_back(cell);
            cell.clear();
            lines.push_back(cells);
            cells.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // A failure here does not stop the test: the unfinished line is left out of the result. Empty
    // input passes and gives no lines.
    EXPECT_TRUE(cell.empty() && cells.empty()) << "the last line has no CR LF";
    return lines;
}
