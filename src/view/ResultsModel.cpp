#include "view/ResultsModel.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "document/GroupOrder.h"
#include "engine/CoreTexts.h"
#include "engine/ExtensionColours.h"
#include "engine/GroupMap.h"
#include "platform/Mbcs.h"
#include "widgets/Utf8Text.h"

namespace {

int AlignmentOf(int column) {
    const bool left = kResultsColumns[column].align == ResultsColumn::Align::Left;
    return int((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

// The order CompareGroups gives, with each row's sort key beside its pointer so that most
// comparisons touch no group: the column's figure (count, size), or for the extension order
// the first eight bytes of the key with ASCII letters folded (extension keys compare byte by
// byte after folding, so unequal prefixes decide; equal ones fall back to the whole keys).
void SortRows(std::vector<CTarget*>& rows, int column, bool reversed) {
    if (column < 0 || column >= kResultsColumnCount || rows.size() < 2) return;
    const ResultsColumn& c = kResultsColumns[column];
    const bool byExtension = c.order == ResultsColumn::Order::Extension;
    struct Item {
        ByteTotal key;
        CTarget* group;
    };
    std::vector<Item> items;
    items.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The groups lie apart in memory: asking for the one a few rows ahead keeps several
        // loads in flight, which the call to the figure's function would otherwise hold to one.
        constexpr std::size_t kAhead = 16;
        if (r + kAhead < rows.size()) __builtin_prefetch(rows[r + kAhead]);
        CTarget* g = rows[r];
        ByteTotal k = 0;
        if (!byExtension) {
            k = c.figure(*g);
        } else {
            for (std::size_t i = 0; i < 8; ++i) {
                const unsigned char ch =
                    i < g->key.size() ? mbcs::AsciiLower(static_cast<unsigned char>(g->key[i])) : 0;
                k = (k << 8) | ch;
            }
        }
        items.push_back({k, g});
    }
    // Equal keys are told apart as CompareGroups does, less its look at the figures again.
    auto less = [byExtension, reversed](const Item& a, const Item& b) {
        if (byExtension) {
            if (a.key != b.key) return reversed ? b.key < a.key : a.key < b.key;
            const int r = CompareExtensions(*a.group, *b.group);
            return reversed ? r > 0 : r < 0;
        }
        // Figures: larger first, smaller first when reversed; equal ones A to Z.
        if (a.key == b.key) return CompareExtensions(*a.group, *b.group) < 0;
        return reversed ? a.key < b.key : b.key < a.key;
    };
    std::stable_sort(items.begin(), items.end(), less);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = items[i].group;
}

}  // namespace

ResultsModel::ResultsModel(QObject* parent)
    : RowListModel(parent), texts_(&CoreTexts::Japanese()) {}

void ResultsModel::SetTexts(const CoreTexts& texts) {
    beginResetModel();
    texts_ = &texts;
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kResultsColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    switch (role) {
        case Qt::DisplayRole:
            return FromUtf8(Text(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return AlignmentOf(index.column());
        case Qt::BackgroundRole:
            return tint_.isValid() ? QVariant(tint_) : QVariant();
        case Qt::DecorationRole:
            return index.column() == kExtensionColumn ? Swatch(index.row()) : QVariant();
        default:
            return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kResultsColumnCount) return {};
    if (role == Qt::DisplayRole) return FromUtf8(HeaderText(section));
    if (role == Qt::TextAlignmentRole) return AlignmentOf(section);
    return {};
}

void ResultsModel::Clear() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    endResetModel();
}

void ResultsModel::Fill(const CGroupMap& groups, ByteUnit unit, int column, bool reversed) {
    // Made aside first: when memory runs out the model is left as it was, never mid-reset.
    std::vector<CTarget*> rows;
    rows.reserve(groups.GetCount());
    groups.ForEach([&rows](std::string_view, CTarget* g) { rows.push_back(g); });
    SortRows(rows, column, reversed);
    beginResetModel();
    unit_ = unit;
    rows_.swap(rows);
    endResetModel();
}

void ResultsModel::Sort(int column, bool reversed) {
    ReorderKeepingRows([this](int row) { return rows_[static_cast<std::size_t>(row)]; },
                       [&] { SortRows(rows_, column, reversed); });
}

void ResultsModel::SetSizeUnit(ByteUnit unit) {
    unit_ = unit;
    emit headerDataChanged(Qt::Horizontal, kSizeColumn, kSizeColumn);
    if (!rows_.empty()) emit dataChanged(index(0, kSizeColumn), index(rowCount() - 1, kSizeColumn));
}

void ResultsModel::SetSwatches(const ExtensionColours* colours) {
    swatches_ = colours;
    if (!rows_.empty())
        emit dataChanged(index(0, kExtensionColumn), index(rowCount() - 1, kExtensionColumn),
                         {Qt::DecorationRole});
}

QVariant ResultsModel::Swatch(int row) const {
    const CTarget* group = Group(row);
    if (!swatches_ || !group) return {};
    const std::uint8_t colour = swatches_->IndexOf(group->key);
    if (colour == ExtensionColours::kNone) return {};
    // A square with a dark edge inside a light one, so it stands out on every palette.
    QPixmap swatch(12, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.fillRect(QRect(0, 0, 12, 12), QColor(255, 255, 255));
    painter.fillRect(QRect(1, 1, 10, 10), QColor(40, 40, 40));
    painter.fillRect(QRect(2, 2, 8, 8), QColor::fromRgb(ExtensionColours::Rgb(colour)));
    return swatch;
}

void ResultsModel::SetTint(const QColor& tint) {
    tint_ = tint;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kResultsColumnCount - 1));
}

CTarget* ResultsModel::Group(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : nullptr;
}

std::string ResultsModel::Text(int row, int column) const {
    const CTarget* g = Group(row);
    if (!g || column < 0 || column >= kResultsColumnCount) return {};
    return kResultsColumns[column].text(*g, unit_, *texts_);
}

std::string ResultsModel::HeaderText(int column) const {
    if (column < 0 || column >= kResultsColumnCount) return {};
    return kResultsColumns[column].title(unit_, *texts_);
}
