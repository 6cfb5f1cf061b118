#pragma once

#include <QObject>
#include <QPointer>

#include "details/ExtMaiDlg.h"
#include "engine/StringList.h"
#include "stats/StatsDlg.h"
#include "treemap/TreemapWindow.h"

class CQuenlarkDoc;
class Choosers;
class Profile;
class ResultsModel;
class QWidget;

// The windows the results list opens over its groups, the details, statistics and treemap windows:
// each made on its first command, above the main window, refilled and emptied with the list,
// and destroyed (writing its settings section) when it asks to close. A window of another
// kind joins as these two do: a pointer, the groups it shows, and a line in Clear and Refill.
class OwnedWindows : public QObject {
    Q_OBJECT
  public:
    // Windows over doc's groups (not owned) in the order of rows (not owned), with their
    // sections in profile (not owned), owned by the window of list (not owned). All must outlive
    // these windows' management, which does not delete the windows when it ends.
    OwnedWindows(CQuenlarkDoc& doc, Profile& profile, const ResultsModel& rows, QWidget& list);

    // Shows the entries of the groups of keys (top row first) in the details window, made on
    // the first call; no keys closes nothing and opens nothing.
    void ShowDetails(StringList keys);
    // Shows the statistics of the groups of keys (top row first), or of every row, in the list's
    // order, when keys is empty.
    void ShowStats(StringList keys);

    // Shows every counted entry in the treemap window, made on the first call, with the tiles
    // of the groups of outlined framed.
    void ShowTreemap(const StringList& outlined);
    // Frames the treemap's tiles of the groups of keys (the list's selection).
    void OutlineInTreemap(const StringList& keys);

    // Empties the open windows (before the results change).
    void Clear();
    // Refills the open windows from the document.
    void Refill();
    // Forgets the groups the windows show (the results are gone).
    void ForgetGroups();
    // Refills the open details window from the groups ShowDetails took.
    void RefreshDetails();
    // Refills the open statistics window: the groups ShowStats took, or every row.
    void RefreshStats();
    // Refills the open treemap window from every entry of the document.
    void RefreshTreemap();
    // Re-applies the tinted background (after a palette change).
    void ApplyTint();
    // Remakes the details window's dates (after a change of the regional settings).
    void LocaleChanged();

    // Hands choosers (not owned; it must outlive the windows) to the open windows and to those
    // made from now on.
    void SetChoosers(Choosers& choosers);

    // The open details window, or null.
    CExtMaiDlg* Details() const { return details_; }
    // The keys of the groups ShowDetails last took, top row first.
    const StringList& DetailsKeys() const { return detailsKeys_; }
    // The open statistics window, or null.
    CStatsDlg* Stats() const { return stats_; }
    // The open treemap window, or null.
    TreemapWindow* Treemap() const { return treemap_; }

  signals:
    // The colours the treemap gives the extensions (alive until the next signal), or null when
    // the treemap window is closed: the list shows them as its legend.
    void treemapColoursChanged(const ExtensionColours* colours);
    // A tile of the treemap was clicked: the extension key of its file.
    void treemapExtensionClicked(const std::string& key);

  private:
    // The window in slot, made by make on first use with the choosers and the close request
    // handled as every owned window's. Returns whether it was open already.
    template <class Window, class Make>
    bool Open(QPointer<Window>& slot, Make make);

    CQuenlarkDoc& doc_;
    Profile& profile_;
    const ResultsModel& rows_;
    QWidget& list_;
    Choosers* choosers_;
    QPointer<CExtMaiDlg> details_;
    StringList detailsKeys_;
    QPointer<TreemapWindow> treemap_;
    QPointer<CStatsDlg> stats_;
    StringList statsKeys_;   // the groups the statistics window shows, when not all
    bool statsAll_ = false;  // it shows every group, in the list's order
};
