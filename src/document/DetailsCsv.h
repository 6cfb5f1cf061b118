#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/CoreTexts.h"
#include "platform/FileSystem.h"

class CMai;
class PathRules;

// The details list as comma-separated text: a header line, then one line per entry in the
// list's order, the five cells (name, extension, folder, size in bytes, last-write time in ISO
// 8601 with the zone's offset) in the shown column order, every line ended by CR LF.
class DetailsCsv {
  public:
    static constexpr int kColumns = 5;

    // The file's text (UTF-8) of rows (entries of an entry map, not owned, cut by rules), with
    // order[i] the logical column shown at position i and headers[c] the header of logical
    // column c. Returns false, leaving utf8Text as it was, when order is not a permutation of
    // the five columns. The pseudo extensions are named in texts.
    static bool Compose(const std::vector<CMai*>& rows, const PathRules& rules,
                        const std::array<int, kColumns>& order,
                        const std::array<std::string, kColumns>& headers, std::string& utf8Text,
                        const CoreTexts& texts = CoreTexts::Japanese());

    // Composes the text and writes it as the results file is written (encoding for a reader of
    // texts' language, one-step replacement). Returns the failure (kind None on success; NoData
    // when the text could not be made); the file at path is then left as it was.
    static WriteFailure Save(const std::string& path, const std::vector<CMai*>& rows,
                             const PathRules& rules, const std::array<int, kColumns>& order,
                             const std::array<std::string, kColumns>& headers,
                             FileSystem& fs = FileSystem::Real(),
                             const CoreTexts& texts = CoreTexts::Japanese());
};
