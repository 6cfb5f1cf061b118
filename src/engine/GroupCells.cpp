/*
 * Picks the formatter for one cell by column number; unknown columns give empty text.
 */
#include "engine/GroupCells.h"

#include "engine/Format.h"
#include "engine/Keys.h"

std::string GroupCellText(const CTarget& group, int column, std::int32_t unit,
                          const CoreTexts& texts) {
    switch (column) {
        case 0:
            return std::string(GetKeyText(group.key, texts));
        case 1:
            return FormatCount(group.count);
        case 2:
            // The folder group stays blank, where a zero total would read 0B.
            return group.key == kFolderKey ? std::string() : FormatSize(unit, group.size);
        default:
            return {};
    }
}
