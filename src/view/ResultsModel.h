#pragma once

#include <QColor>
#include <string>
#include <vector>

#include "document/ResultsColumns.h"
#include "engine/ByteUnit.h"
#include "widgets/RowListModel.h"

struct CoreTexts;
class CGroupMap;
class CTarget;
class ExtensionColours;

// The rows of the results list: one pointer per group of the document's group map (the map owns
// the groups; a row is valid only until the map changes, so the view clears the rows first).
// Every text is made when it is asked for, in the size unit of the last fill; the columns are
// kResultsColumns.
class ResultsModel : public RowListModel {
    Q_OBJECT
  public:
    explicit ResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Removes every row, in one reset.
    void Clear();

    // Makes one row per group of groups (the map's order), sized in unit, then sorts them by
    // column and direction; one reset in all.
    void Fill(const CGroupMap& groups, ByteUnit unit, int column, bool reversed);

    // Sorts the rows again (a stable sort, so equal rows keep their order).
    void Sort(int column, bool reversed);

    // Sets the unit the size column's header and cells are shown in.
    void SetSizeUnit(ByteUnit unit);

    // The headers' and key texts' table (program-wide, not owned); Japanese until set.
    void SetTexts(const CoreTexts& texts);

    // The text background of every cell.
    void SetTint(const QColor& tint);

    // Shows each row's extension colour as a swatch in its extension cell (colours not owned;
    // alive until the next call), or none when null.
    void SetSwatches(const ExtensionColours* colours);
    const ExtensionColours* Swatches() const { return swatches_; }

    // The group of row (0 = top), or null outside the rows.
    CTarget* Group(int row) const;

    // The text of row in logical column, UTF-8 bytes as the engine made them.
    std::string Text(int row, int column) const;

    // The header text of logical column.
    std::string HeaderText(int column) const;

    ByteUnit SizeUnit() const { return unit_; }

  private:
    QVariant Swatch(int row) const;

    std::vector<CTarget*> rows_;
    ByteUnit unit_ = kDefaultByteUnit;
    const CoreTexts* texts_;
    QColor tint_;
    const ExtensionColours* swatches_ = nullptr;
};
