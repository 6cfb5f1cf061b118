#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ByteTotal.h"
#include "engine/CoreTexts.h"

class CMai;

// The decimal text of count with thousands separators (1,234,567).
std::string FormatCount(std::int32_t count);

// The size text in unit (0 automatic, 1 B, 2 KB, 3 MB, 4 GB; other codes act as 1), with
// its suffix: 1.50KB, 1,023B.
std::string FormatSize(std::int32_t unit, ByteTotal size);

// The size in a fixed unit (1 B, 2 KB, 3 MB, 4 GB; other codes act as 1) as a plain number, the
// figure FormatSize shows without its separators and suffix: 1.50, 1023.
std::string FormatSizeNumber(std::int32_t unit, ByteTotal size);

// size / divisor in hundredths, cut (never rounded) to 0.05, 1.50, 12.3 or 123; no suffix,
// no separators.
std::string FormatScaled(ByteTotal size, std::uint64_t divisor);

// Inserts "," after every third digit left of the decimal point (or of the end), in place.
void InsertSeparators(std::string& digits);

// The title of a size column for the SizeUnit setting in texts: "サイズ(KB)", or "サイズ" for 0
// and unknown codes.
std::string GetSizeColumnTitle(std::int32_t unit, const CoreTexts& texts = CoreTexts::Japanese());

// The display text of an extension key in texts: "<フォルダ>", "<なし>" or the key itself. The
// view refers into the key or into a program-wide constant, so it outlives the call.
std::string_view GetKeyText(std::string_view key, const CoreTexts& texts = CoreTexts::Japanese());

// The time text of a last-write time: the short date, a blank, the time without seconds, in
// the current locale formats and local zone; either part alone when the other is empty, and
// empty for a time the calendar cannot express.
std::string MakeTimeText(std::int64_t time);

// Sets entry's size text (files only) in unit and its time text (short date, a blank,
// time without seconds) in the current locale formats.
void MakeSizeAndTimeText(CMai& entry, std::int32_t unit);
