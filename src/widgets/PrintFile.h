#pragma once

#include <QString>
#include <functional>

#include "platform/WriteFailure.h"

class QPrinter;
class QWidget;

// Printing to a file goes to the name the print dialog was given, and Qt opens that name
// itself: a pipe there would hold the window until something read it, and a folder, a device,
// a read-only file or a link another user planted would fail or go astray. So before anything is
// printed the name is checked as every save checks its target.
namespace PrintFile {

// Why printing to fileName (a printer's output file; empty when it prints to a printer) may not
// start: the writer's refusal of that name (not a regular file, read-only, a link it may not
// follow); a failure of kind None when it may.
WriteFailure Check(const QString& fileName);

// Check, telling over parent why printing may not start when it may not; true when it may.
bool MayStart(QWidget* parent, const QString& fileName);

// A window's print command: asks for a printer in the print dialog over parent, titled title,
// and when printing may start prints with printTo under the wait cursor; tells over parent when
// printTo returns false (nothing or not all was printed).
void Run(QWidget* parent, const QString& title, const std::function<bool(QPrinter&)>& printTo);

}  // namespace PrintFile
