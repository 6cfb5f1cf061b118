#pragma once

#include <QString>
#include <functional>
#include <string>

#include "engine/CoreTexts.h"
#include "platform/WriteFailure.h"

class QImage;
class QWidget;

// How every window writes a file the user asked for: under the wait cursor, and a failure told
// in a box over parent that says what was not saved, where, and why.
namespace SaveReport {

// What a window saves, for the sentence that names it.
enum class What {
    Results,     // the main list's rows
    Details,     // the details window's list of files
    Statistics,  // the statistics window's picture or table
    Treemap,     // the treemap window's picture
};

// The sentence the box shows under its title line, in the interface's language: what was not
// saved to target and why, in the user's words ("The results were not saved to /mnt/x/r.txt:
// the disk is read-only."). Empty when failure is none.
QString Sentence(What what, const std::string& target, const WriteFailure& failure);

// Why a write failed, as one sentence of the user's words in the interface's language: by the
// system's error when there is one, else by what the writer refused.
QString Reason(const WriteFailure& failure);

// Runs write (which saves what to target) with the wait cursor shown; when it failed, shows
// string 160 as the box's text, Sentence() under it and the failure in texts' words as its
// details, and returns false.
bool Write(QWidget* parent, const CoreTexts& texts, What what, const std::string& target,
           const std::function<WriteFailure()>& write);

// Writes image to path as PNG, whole or not at all (a temporary file, then a rename). Returns
// the failure (kind None on success; NoData when the image could not be encoded).
WriteFailure WritePng(const std::string& path, const QImage& image);

}  // namespace SaveReport
