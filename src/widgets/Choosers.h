#pragma once

#include <string>
#include <vector>

class QWidget;

// What the windows ask of the desktop: a folder to count, the results file's name, a name to
// export to, and opening a file with its program. Every window asks DesktopChoosers until it is
// handed others (not owned); tests answer with theirs.
class Choosers {
  public:
    virtual ~Choosers() = default;

    // A folder chosen over owner, as exact path bytes; empty when none was chosen.
    virtual std::string ChooseFolder(QWidget* owner) = 0;
    // The name to save the results file as, chosen over owner; empty when cancelled.
    virtual std::string ChooseSaveName(QWidget* owner) = 0;
    // Hands path (exact bytes) to the program that opens it; false when that could not be done.
    virtual bool OpenFile(const std::string& path) = 0;
    // The name to export a list or a picture as, a file of type suffix ("csv", "png", "svg"),
    // chosen over owner; empty when cancelled. Choosers that export nothing cancel.
    virtual std::string ChooseExportName(QWidget* owner, const std::string& suffix) {
        (void)owner;
        (void)suffix;
        return {};
    }
    // Shows the files at paths (exact bytes) in the desktop's file manager, selected where it
    // can, else opens the folder of the first; false when neither could be done. Choosers that
    // show nothing say so.
    virtual bool ShowInFolder(const std::vector<std::string>& paths) {
        (void)paths;
        return false;
    }
};
