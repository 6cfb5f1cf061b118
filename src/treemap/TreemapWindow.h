#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/CoreTexts.h"
#include "engine/ExtensionColours.h"
#include "platform/WriteFailure.h"
#include "widgets/ModelessDlg.h"

class CEntryMap;
class CTarget;
class Choosers;
class PathRules;
class Profile;
class QLabel;
class QPrinter;
class QToolButton;
class TreemapCanvas;

// The treemap window: every counted entry a rectangle of an area after its size, nested by
// folder and coloured by extension, with the folder shown and a way back above it and the
// tile under the mouse below it; saved as PNG and printed. Modeless; it keeps its size in
// "Treemap Section".
class TreemapWindow : public CModelessDlg {
    Q_OBJECT
  public:
    // The settings section the window reads when it is made and writes when it is destroyed.
    static constexpr std::string_view kSection = "Treemap Section";

    // A modeless window with its section in profile (not owned), owned by mainWindow.
    TreemapWindow(Profile& profile, QWidget* mainWindow);
    // Writes "Treemap Section".
    ~TreemapWindow() override;

    // Forgets the results (call before they change): the window says there is nothing to show.
    void Clear();
    // Shows entries (not owned; unchanged until the next Clear or Fill) coloured by the ranks of
    // groups (not owned), texts cut by rules and in the lists' words texts (both alive as long as
    // the window).
    void Fill(const CEntryMap& entries, const PathRules& rules,
              const std::vector<const CTarget*>& groups,
              const CoreTexts& texts = CoreTexts::Japanese());
    // The colours given to the extensions shown.
    const ExtensionColours& Colours() const { return colours_; }
    // Frames the tiles of the files of these extension keys.
    void SetOutlined(std::vector<std::string> keys);

    // Writes the picture as it is on screen as PNG to path; the failure (kind None on success).
    WriteFailure SavePng(const std::string& path) const;
    // Draws the picture on one page, as large as it fits; false when the printer did not start.
    bool PrintTo(QPrinter& printer) const;
    // The commands: ask for a name and save, or the print dialog then PrintTo.
    void OnSavePng();
    void OnPrint();
    // Shows the folder around the one shown.
    void OnBack();

    // Takes choosers (not owned) for the names to save to and for opening files.
    void SetChoosers(Choosers& choosers);

    TreemapCanvas* Canvas() const { return canvas_; }
    QLabel* PathBar() const { return path_; }
    QLabel* StatusLine() const { return status_; }
    QToolButton* BackButton() const { return back_; }

  signals:
    // A tile was clicked: its extension key.
    void extensionClicked(const QByteArray& key);

  private:
    void ShowPath();

    Profile& profile_;
    ExtensionColours colours_;
    const CoreTexts* texts_ = &CoreTexts::Japanese();
    TreemapCanvas* canvas_;
    QLabel* path_;
    QLabel* status_;
    QToolButton* back_;
    Choosers* choosers_;
};
