#pragma once

#include <string>

#include "engine/CoreTexts.h"
#include "platform/FileSystem.h"

class ResultsRows;

// The comma-separated results file: one header line and one line per shown row, cells in the
// shown column order, every line ended by CR LF.
class ResultsFile {
  public:
    // Builds the whole file text (UTF-8) from rows for the size unit in force, its header line
    // in texts. Returns false, leaving utf8Text as it was, when the column order cannot be read
    // or holds an entry outside 0 to 2.
    static bool Compose(const ResultsRows& rows, int sizeUnit, std::string& utf8Text,
                        const CoreTexts& texts = CoreTexts::Japanese());

    // Composes the file, encodes it (code page 932 when every character fits, else UTF-8 with
    // a byte-order mark) and replaces path with it in one step. Returns "" on success, else a
    // sentence naming the failure; on failure the file at path is left as it was.
    static std::string Save(const std::string& path, const ResultsRows& rows, int sizeUnit,
                            FileSystem& fs = FileSystem::Real(),
                            const CoreTexts& texts = CoreTexts::Japanese());
};
