#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "details/ExtMaiDlg.h"
#include "document/ResultsRows.h"
#include "engine/StringList.h"
#include "stats/StatsDlg.h"
#include "view/CountSteps.h"
#include "view/OwnedWindows.h"
#include "view/PrintSource.h"
class CQuenlarkDoc;
class Choosers;
class CountRunner;
class Profile;
class ResultsModel;
class UnreadNotice;
class ViewPrompt;

// The results list: one row per extension group of the document, and every command that
// starts, repeats or clears a count, selects rows, or saves the rows as the results file.
// The document (not owned) must outlive the view; the view writes its column layout back
// into the document when it is destroyed.
class CQuenlarkView : public QTableView, public PrintSource {
    Q_OBJECT
  public:
    // A view over doc's results (not owned); profile (not owned) is the settings file the
    // details window keeps its section in; runner (not owned) runs the counts.
    CQuenlarkView(CQuenlarkDoc& doc, Profile& profile, CountRunner& runner,
                  QWidget* parent = nullptr);
    ~CQuenlarkView() override;

    // --- the list ---

    // Removes every row (before the group map changes).
    void ClearList();
    // One row per group, sorted by the document's sort column and direction.
    void FillList();
    // Sets the size column's header from the document's SizeUnit.
    void UpdateSizeHeader();
    // Widens the count and size columns that are too narrow for their widest text.
    void WidenFigureColumns();
    // A click on the header of logical column: the sort rule, then one sort.
    void OnColumnClick(int column);

    // --- the commands ---

    void OnChooseFolder();                                      // 32771
    void OnRecentFolder(int index);                             // 32848 + index
    void OnStartupCount(const std::vector<std::string>& args);  // the command line's folders
    void CountDropped(const std::vector<std::string>& paths);   // a drop of these paths, in order
    void OnRefresh();                                           // 32781
    void OnClear();                                             // 32780
    void OnSelectAll();                                         // 32782
    void OnInvertSelection();                                   // 32783
    void OnSettings();                                          // 32784
    void ShowDetails();                                         // 127
    void ShowStats();    // the statistics of the selected groups, or of all when none is
    void ShowTreemap();  // every entry as a treemap, the selected groups' files framed
    // Selects the row of the group of key alone (a click in the treemap); false when none.
    bool SelectGroup(const std::string& key);
    void OnFileSave();    // 57603: to the file of the last save, else as Save As
    void OnFileSaveAs();  // 57604

    // Writes the results file to path from the rows as shown; shows string 160 on failure.
    // Returns whether the file was written.
    bool SaveTo(const std::string& path);

    // The file the results were last saved to, or empty.
    const std::string& SavedPath() const { return savedPath_; }

    // The entries of the context menu a right click on a selection opens (not owned; they must
    // outlive the view), top to bottom.
    void SetContextActions(const QList<QAction*>& actions) { contextActions_ = actions; }

    // Asks choosers (not owned; it must outlive the view and the windows it opens) for
    // folders, file names and opening files, in place of the desktop's dialogs and opener.
    void SetChoosers(Choosers& choosers);

    // --- the rows as shown, for the results file and printing ---

    // The shown column order and the rows' groups, top to bottom, for the results file.
    ResultsRows ShownRows() const;

    // The shown column order.
    bool GetColumnOrder(int order[kResultsColumnCount]) const override;
    int RowCount() const override;
    std::string RowText(int row, int column) const override;
    int ColumnWidth(int logical) const override;
    std::string HeaderText(int logical) const override;

    ResultsModel& Model() const { return *model_; }
    CQuenlarkDoc& Doc() const { return doc_; }
    // Whether a count is running.
    bool Busy() const;
    // How many count commands have ended (their rows shown) since the view was made.
    int CountsDone() const { return steps_.CountsDone(); }
    // The details and statistics windows the list opened.
    OwnedWindows& Windows() const { return *windows_; }
    // The open details window, or null.
    CExtMaiDlg* Details() const { return windows_->Details(); }
    // The keys of the groups ShowDetails last took, top row first.
    const StringList& SelectedKeys() const { return windows_->DetailsKeys(); }
    // The open statistics window, or null.
    CStatsDlg* Stats() const { return windows_->Stats(); }
    // Where the folders each count could not read are told (not owned; null: nowhere).
    void SetUnreadNotice(UnreadNotice* notice);

  signals:
    // The settings dialog asks for the window to be kept on top (or not).
    void topmostRequested(bool on);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Empties the results list and the open details and statistics windows.
    void ClearShown();
    // Refills the results list and the open details and statistics windows from the document.
    void FillShown();
    // The keys of the selected rows' groups, top row first.
    StringList SelectedRowKeys() const;
    void AcceptDrag(QDropEvent* event);
    void PostDetails();
    void ApplyTint();

    CQuenlarkDoc& doc_;
    ResultsModel* model_;
    std::unique_ptr<ViewPrompt> prompt_;
    std::unique_ptr<OwnedWindows> windows_;
    CountSteps steps_;
    Choosers* choosers_;
    QList<QAction*> contextActions_;
    QPointer<UnreadNotice> unreadNotice_;
    std::string savedPath_;
};
