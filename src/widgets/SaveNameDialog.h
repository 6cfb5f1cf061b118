#pragma once

#include <QString>
#include <string>

class QWidget;

// The desktop's dialog that asks for the name of a file to write.
namespace SaveNameDialog {

// Asks, over owner, under title, for a new or existing file matching filter, suffix added when
// the name has none. Before a file is replaced the user is asked, naming the file a symbolic
// link leads to when the name is one. Returns the chosen path in the file system's bytes; empty
// when cancelled.
std::string Ask(QWidget* owner, const QString& title, const QString& filter, const QString& suffix);

}  // namespace SaveNameDialog
