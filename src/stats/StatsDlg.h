#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CoreTexts.h"
#include "engine/ExtensionColours.h"
#include "engine/ShareBars.h"
#include "engine/StatsTable.h"
#include "platform/WriteFailure.h"
#include "stats/StatsPainter.h"
#include "widgets/ModelessDlg.h"

class CTarget;
class Choosers;
class Profile;
class QAction;
class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTableView;
class StatsChart;
class StatsModel;

// The statistics window: which extensions hold the bytes (or the files), how the sizes of the
// chosen groups spread, and their size percentiles as a table; the pictures saved as PNG or SVG,
// the table as comma-separated text, both printed. Modeless; it keeps its size and its two
// switches in "Stats Section".
class CStatsDlg : public CModelessDlg {
    Q_OBJECT
  public:
    // The settings section the window reads when it is made and writes when it is destroyed.
    static constexpr std::string_view kSection = "Stats Section";

    // A modeless window with its section in profile (not owned), owned by mainWindow (Qt parent,
    // so it stays above it); reads "Stats Section" and sizes itself.
    CStatsDlg(Profile& profile, QWidget* mainWindow);
    // Writes "Stats Section".
    ~CStatsDlg() override;

    // Forgets every group (call before the results change).
    void Clear();
    // Shows groups (not owned; alive until the next Clear or Fill), in their order, with sizes
    // in sizeUnit (0 to 4) and the lists' words in texts (alive as long as the window).
    // The scope says which folders were counted and how many types the count found, so the
    // window and every export say what part of the count they show.
    void Fill(const std::vector<const CTarget*>& groups, int sizeUnit,
              const CoreTexts& texts = CoreTexts::Japanese(),
              const StatsPainter::Scope& scope = {});

    // Write the pictures as PNG (the size they have on screen) or SVG, or the table as
    // comma-separated text, to path. Return the failure (kind None on success); the file at
    // path is then left as it was.
    WriteFailure SavePng(const std::string& path) const;
    WriteFailure SaveSvg(const std::string& path) const;
    WriteFailure SaveCsv(const std::string& path) const;

    // The commands: ask for a file name, write, show string 160 when writing failed.
    void OnSavePng();
    void OnSaveSvg();
    void OnSaveCsv();
    // Ctrl+P: the print dialog, then PrintTo.
    void OnPrint();
    // Draws the pictures on the first page and the table's lines from there on. Returns false
    // when the printer could not start.
    bool PrintTo(QPrinter& printer) const;

    // Colours the share bars by extension with colours (the treemap's ranks of every group).
    void SetColours(const ExtensionColours& colours);

    // Asks choosers (not owned; it must outlive the window) for the names to save to, in place
    // of the desktop's file dialog.
    void SetChoosers(Choosers& choosers) { choosers_ = &choosers; }

    // The parts of the window, for the view and for tests.
    StatsChart* Chart() const { return chart_; }
    QTableView* Table() const { return table_; }
    StatsModel* Model() const { return model_; }
    QCheckBox* CountSwitch() const { return countSwitch_; }
    QCheckBox* LogSwitch() const { return logSwitch_; }
    // The line telling the bar under the mouse or clicked last.
    QLabel* BarInfo() const { return barInfo_; }
    const StatsTable& Figures() const { return figures_; }
    const ShareBars& Share() const { return share_; }

  protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // An action of this window that runs run; a button that shows action and triggers it.
    QAction* MakeAction(const QString& text, void (CStatsDlg::*run)());
    QPushButton* ButtonFor(QAction* action, const char* name);
    void RestoreLayout(QWidget* mainWindow);
    void SaveLayout();
    void Redraw();
    void FitColumns();
    void SaveAs(const char* suffix, WriteFailure (CStatsDlg::*save)(const std::string&) const);

    Profile& profile_;
    std::vector<const CTarget*> groups_;
    StatsTable figures_;
    ShareBars share_;
    ExtensionColours colours_;
    int sizeUnit_ = 0;
    StatsPainter::Scope scope_;
    const CoreTexts* texts_ = &CoreTexts::Japanese();
    StatsChart* chart_;
    QTableView* table_;
    StatsModel* model_;
    QCheckBox* countSwitch_;
    QCheckBox* logSwitch_;
    QLabel* barInfo_;
    Choosers* choosers_;
    QAction* savePng_;
    QAction* saveSvg_;
    QAction* saveCsv_;
    QAction* print_;
};
