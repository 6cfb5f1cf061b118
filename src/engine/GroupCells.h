#pragma once

#include <cstdint>
#include <string>

#include "engine/CoreTexts.h"
#include "engine/Target.h"

// The text of a results-list cell: column 0 the extension (GetKeyText in texts), 1 the count
// (FormatCount), 2 the size in unit (FormatSize; empty for the folder group).
std::string GroupCellText(const CTarget& group, int column, std::int32_t unit,
                          const CoreTexts& texts = CoreTexts::Japanese());
