#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ByteUnit.h"
#include "engine/EntryOrder.h"
#include "platform/WriteFailure.h"
#include "widgets/ModelessDlg.h"

class Choosers;
class CTarget;
class ExtMaiModel;
class PathRules;
class Profile;
struct CoreTexts;
class QTableView;

// The details window: every file and folder of the chosen extension groups with its name,
// extension, folder, size and date, opened with the desktop's default program on Enter or a
// double click. It keeps its sort, column widths, column order and size in "ExtMai Section".
class CExtMaiDlg : public CModelessDlg {
    Q_OBJECT
  public:
    // The settings section the window reads when it is made and writes when it is destroyed.
    static constexpr std::string_view kSection = "ExtMai Section";

    // A modeless details window whose paths are cut by rules and whose words come from texts
    // (neither owned; both alive as long as the window), its section in profile (not owned),
    // owned by mainWindow (Qt parent, so it stays above it); reads "ExtMai Section" and sizes
    // itself.
    CExtMaiDlg(const PathRules& rules, const CoreTexts& texts, Profile& profile,
               QWidget* mainWindow);
    // Writes "ExtMai Section", then empties the rows.
    ~CExtMaiDlg() override;

    // Removes every row (call before the results change).
    void ClearEntries();
    // Takes the size unit of the texts made from now on and the size column's header (at most
    // its first 31 bytes of UTF-8 are shown).
    void SetSizeColumn(ByteUnit unit, const QString& header);
    // Appends the groups' entries (total of them, the groups not owned) and sorts.
    void FillEntries(int total, const std::vector<CTarget*>& groups);
    // Shows the entries of groups (not owned; alive until the next ClearEntries or refill), in
    // their order, with sizes in unit: the size column, then FillEntries. The name, extension
    // and folder texts come from the entries themselves, so nothing is derived up front.
    void RefreshFrom(const std::vector<CTarget*>& groups, ByteUnit unit);
    // Opens every selected row, top to bottom, with the desktop's default program; a path that
    // cannot be handed over is skipped and the rest still open. Reports nothing.
    void OpenSelected();
    // Re-applies the tinted text background (after a palette change).
    void ApplyTint();

    // Writes every row, in the list's order and column order, to path as comma-separated text
    // (sizes in bytes, times in ISO 8601). Returns the failure (kind None on success); the file
    // at path is then left as it was.
    WriteFailure SaveCsv(const std::string& path) const;
    // The context menu's "CSVで保存...": asks for a file name, writes, shows string 160 when
    // writing failed.
    void OnSaveCsv();
    // The context menu's "パスをコピー": the selected entries' full paths, top to bottom, one a
    // line, to the clipboard.
    void CopyPaths();
    // The context menu's "ファイルの場所を開く": the selected entries shown in the desktop's file
    // manager (Choosers::ShowInFolder), top to bottom.
    void ShowSelectedInFolder();

    // Opens files and asks for the name to save to through choosers (not owned; it must
    // outlive the window) in place of the desktop's.
    void SetChoosers(Choosers& choosers) { choosers_ = &choosers; }

    // The list and its rows, for the view's commands and for tests.
    QTableView* List() const { return list_; }
    ExtMaiModel* Model() const { return model_; }
    // The sort parameter in force.
    EntrySort SortParam() const { return sort_; }
    // The size unit and the size header text of the last SetSizeColumn.
    ByteUnit SizeUnit() const { return sizeUnit_; }
    const QString& SizeHeader() const { return sizeHeader_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  public slots:
    // Enter: opens the selection; the window stays open.
    void accept() override;

  private:
    void RestoreLayout(QWidget* mainWindow);
    void SaveLayout();
    void OnColumnClick(int column);
    void ShowMenu(const QPoint& at);

    const PathRules& rules_;
    const CoreTexts& texts_;
    Profile& profile_;
    QTableView* list_;
    ExtMaiModel* model_;
    EntrySort sort_{0, false};
    ByteUnit sizeUnit_ = kDefaultByteUnit;
    QString sizeHeader_;
    Choosers* choosers_;
};
