#pragma once

#include <QBrush>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ByteUnit.h"
#include "engine/EntryOrder.h"
#include "widgets/RowListModel.h"

struct CoreTexts;
class CMai;
class CTarget;
class PathRules;

// The details list's rows: one pointer per entry of an entry map (not owned), five columns
// (name, extension, folder, size, date). Texts are made when a row is shown, from the entry's
// node and the size unit of the last fill, and kept only for the rows shown lately.
class ExtMaiModel : public RowListModel {
    Q_OBJECT
  public:
    // An empty list whose entries' texts are cut by rules (not owned; alive as long as the
    // model).
    explicit ExtMaiModel(const PathRules& rules, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The cell's text, its alignment (size right, the rest left) and the tinted background.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column headers; column 3 shows the size header text.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Removes every row in one reset.
    void Clear();

    // Sets the size unit of the texts made from now on and the size column's header.
    void SetSizeColumn(ByteUnit unit, const QString& header);

    // Appends the entries of groups, in order, reserving total rows first, then sorts by sort
    // (the extension column sorts by name first): one reset. Texts of earlier rows are made
    // again in the current unit.
    void Fill(int total, const std::vector<CTarget*>& groups, const EntrySort& sort);

    // Sorts the rows once by sort, keeping persistent indexes on their rows.
    void Sort(const EntrySort& sort);

    // The key texts' table of the extension column (program-wide, not owned); Japanese until
    // set. Takes effect for the texts made from now on.
    void SetTexts(const CoreTexts& texts) { coreTexts_ = &texts; }

    // Sets the cells' background (the tinted window colour).
    void SetBackground(const QColor& color);

    // Every row's entry, top to bottom.
    const std::vector<CMai*>& Rows() const { return rows_; }

    // The entry of row (0 to rowCount() - 1).
    CMai* Entry(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    // The full path of row's entry as it is opened: folder text, separator, name (bytes).
    std::string OpenPath(int row) const;

    // How many rows' texts are kept at the moment (at most kKeptRows).
    std::size_t KeptTexts() const { return texts_.size(); }
    static constexpr std::size_t kKeptRows = 4096;

  private:
    struct RowTexts {
        QString cells[5];
    };
    const RowTexts& TextsOf(const CMai* entry) const;
    void SortRows(const EntrySort& sort);

    const PathRules& rules_;
    const CoreTexts* coreTexts_;
    std::vector<CMai*> rows_;
    ByteUnit unit_ = kDefaultByteUnit;
    QString sizeHeader_;
    QBrush background_;
    mutable std::unordered_map<const CMai*, RowTexts> texts_;
};
