#pragma once

#include <string>

#include "platform/FileFind.h"

// The search the scan uses: composes full paths so that a separator-looking second byte of
// a double-byte character at the root's end is never taken for a separator.
class CMyFileFind : public FileFind {
  public:
    using FileFind::FileFind;

    // The current match's full path: the root, a separator unless the root already ends in
    // one of its own, and the name.
    std::string GetFilePath() const override;
};
