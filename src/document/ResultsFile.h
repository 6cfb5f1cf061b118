#pragma once

#include <string>

#include "engine/CoreTexts.h"
#include "platform/FileSystem.h"

struct ResultsRows;

// The comma-separated results file: one header line and one line per shown row, cells in the
// shown column order, every line ended by CR LF.
class ResultsFile {
  public:
    // Builds the whole file text (UTF-8) from rows for the size unit in force, its header line
    // in texts, each cell from its row's group by the column's own rule. Returns false, leaving
    // utf8Text as it was, when the column order cannot be read or does not name every logical
    // column exactly once.
    static bool Compose(const ResultsRows& rows, int sizeUnit, std::string& utf8Text,
                        const CoreTexts& texts = CoreTexts::Japanese());

    // Composes the file, its header in texts, encodes it for a reader of texts' language
    // (CsvCells::Encode) and replaces path with it in one step. Returns the
    // failure (kind None on success; NoData when the text could not be made); on failure path
    // is left as it was.
    static WriteFailure Save(const std::string& path, const ResultsRows& rows, int sizeUnit,
                             FileSystem& fs = FileSystem::Real(),
                             const CoreTexts& texts = CoreTexts::Japanese());

    // The sentence (in texts' language, Japanese by default) the window shows under its error
    // message for a failed save: what could not be done, to which path, and the system's reason
    // (in Japanese words of our own, in English as the system words it; empty when the save
    // succeeded).
    static std::string FailureText(const WriteFailure& failure,
                                   const CoreTexts& texts = CoreTexts::Japanese());
};
