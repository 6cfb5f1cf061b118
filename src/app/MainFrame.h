#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CQuenlarkDoc;
class CQuenlarkView;
class CountRunner;
class Profile;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

// The program's one top-level window: menu, toolbar, status bar and the results view. It
// restores its placement, bars and always-on-top state from "Frame Section" when made and
// writes them back on every close request; it computes the panes' texts and which commands are
// available whenever the event loop goes idle. The document and profile (not owned) outlive it.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    // The profile's section of the window's placement and bars.
    static constexpr const char* kSection = "Frame Section";

    // Builds the window over doc, reading "Frame Section" from profile; found, when set, tells
    // the entries a running count has found so far.
    CMainFrame(CQuenlarkDoc& doc, Profile& profile, std::function<std::uint64_t()> found = {},
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of command id (menus, toolbar and keys share it), or null.
    QAction* Action(int id) const;
    // The results view, the central widget (owned by the frame).
    CQuenlarkView& View() const { return *view_; }
    // The four status panes (131 to 134), left to right.
    QLabel* Pane(int index) const { return panes_[index]; }
    QToolBar* ToolBar() const { return toolBar_; }
    // The "最近選択したフォルダ" submenu of the File menu.
    QMenu* RecentMenu() const { return recentMenu_; }

    // Puts the window into, or takes it out of, the always-on-top band.
    void ApplyTopmost(bool on);
    // Whether the window is in the always-on-top band.
    bool IsTopmost() const;

    // Applies the corrected stored placement to the window.
    void RestorePlacement();
    // Writes "Frame Section" from the window as it is now.
    void SaveFrameSection();

    // Sets the panes' texts and every command's enabled state from the document; run whenever
    // the event loop is about to wait.
    void UpdatePass();
    // Rebuilds the recent-folders submenu from the document's list.
    void RebuildRecentMenu();

    // The printer of printing, preview and printer set-up, made when first needed.
    QPrinter& Printer();

  signals:
    // The window accepted a close request and has saved its section; the program may end.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void MakeActions();
    void MakeMenus();
    void MakeToolBar();
    void MakeStatusBar();
    void ShowProgress(quint64 entries);

    CQuenlarkDoc& doc_;
    Profile& profile_;
    CountRunner* runner_;
    CQuenlarkView* view_;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QLabel* panes_[4] = {};
    std::map<int, QAction*> actions_;
    std::unique_ptr<QPrinter> printer_;
    bool closePending_ = false;
    int storedX_ = 64;  // the position as read from the settings file
    int storedY_ = 64;
};
