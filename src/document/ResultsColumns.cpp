#include "document/ResultsColumns.h"

#include "document/ColumnLayout.h"
#include "document/CsvCells.h"
#include "engine/Format.h"
#include "engine/Keys.h"
#include "engine/Target.h"

namespace {

std::string ExtensionText(const CTarget& group, std::int32_t, const CoreTexts& texts) {
    return std::string(GetKeyText(group.key, texts));
}

std::string CountText(const CTarget& group, std::int32_t, const CoreTexts&) {
    return FormatCount(group.count);
}

// A folder has no size of its own to show.
std::string SizeText(const CTarget& group, std::int32_t unit, const CoreTexts&) {
    return group.key == kFolderKey ? std::string() : FormatSize(unit, group.size);
}

void ExtensionCell(std::string& out, const CTarget& group, std::int32_t, const CoreTexts& texts) {
    CsvCells::AppendQuoted(out, GetKeyText(group.key, texts));
}

void CountCell(std::string& out, const CTarget& group, std::int32_t, const CoreTexts&) {
    out += std::to_string(group.count);
}

void SizeCell(std::string& out, const CTarget& group, std::int32_t unit, const CoreTexts&) {
    // The folder's cell stays empty and unquoted in every unit.
    if (group.key == kFolderKey) return;
    // The automatic unit names its unit in each cell, so the cell stays text; a fixed unit is
    // in the header, and the cell is the plain number a spreadsheet can sum.
    if (unit == 0)
        CsvCells::AppendQuoted(out, FormatSize(unit, group.size));
    else
        out += FormatSizeNumber(unit, group.size);
}

std::string ExtensionTitle(std::int32_t, const CoreTexts& texts) {
    return std::string(texts.extensionHeader);
}

std::string CountTitle(std::int32_t, const CoreTexts& texts) {
    return std::string(texts.countHeader);
}

ByteTotal CountFigure(const CTarget& group) {
    return static_cast<std::uint32_t>(group.count);
}

ByteTotal SizeFigure(const CTarget& group) {
    return group.size;
}

}  // namespace

const ResultsColumn kResultsColumns[kResultsColumnCount] = {
    {ResultsColumn::Align::Left, 72, ExtensionTitle, ExtensionText, ExtensionCell,
     ResultsColumn::Order::Extension, nullptr},
    {ResultsColumn::Align::Right, 48, CountTitle, CountText, CountCell,
     ResultsColumn::Order::LargerFirst, CountFigure},
    {ResultsColumn::Align::Right, 72, GetSizeColumnTitle, SizeText, SizeCell,
     ResultsColumn::Order::LargerFirst, SizeFigure},
};

bool IsResultsColumnOrder(std::span<const int> order) {
    return ColumnLayout::IsOrder(order, kResultsColumnCount);
}
