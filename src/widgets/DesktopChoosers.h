#pragma once

#include <QCoreApplication>
#include <string>

#include "widgets/Choosers.h"

class QUrl;

// What the windows ask of the desktop when no test stands in: Qt's folder and file dialogs with
// the program's titles and filters, and the desktop's default program for a file. Every window
// holds this one until it is handed other choosers.
class DesktopChoosers : public Choosers {
    Q_DECLARE_TR_FUNCTIONS(DesktopChoosers)
  public:
    // The one instance (it lives for the whole run).
    static DesktopChoosers& Instance();

    // Qt's own folder dialog, so its title, prompt and status line (the highlighted folder's
    // path) are the program's.
    std::string ChooseFolder(QWidget* owner) override;
    // The Save As dialog of the results file: "Text (*.txt)", default extension .txt.
    std::string ChooseSaveName(QWidget* owner) override;
    // Hands path to the desktop's default program through its URL (UrlOfPath).
    bool OpenFile(const std::string& path) override;
    // The Save As dialog for a file of type suffix ("csv", "png", "svg"), with that type's
    // filter; any other suffix gets a filter of that suffix alone.
    std::string ChooseExportName(QWidget* owner, const std::string& suffix) override;
    // The file manager's org.freedesktop.FileManager1 ShowItems over the session bus, which
    // selects the files; without it (no bus, no such service) the first file's folder opened as
    // any folder is.
    bool ShowInFolder(const std::vector<std::string>& paths) override;

    // The URL a path (exact bytes) opens as: QUrl::fromLocalFile of its decoded name, or, for a
    // name that does not decode back to the same bytes, its bytes percent-encoded.
    static QUrl UrlOfPath(const std::string& path);
};
