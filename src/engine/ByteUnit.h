#pragma once

// The unit sizes are shown in (the SizeUnit setting); its values are the numbers the settings
// file, the settings dialog's unit box and quenlark-count's --unit use, and it converts to them.
enum ByteUnit : int {
    kUnitAutomatic = 0,  // each size in the largest unit that keeps it at or above 1
    kUnitBytes = 1,
    kUnitKilobytes = 2,
    kUnitMegabytes = 3,
    kUnitGigabytes = 4,
};

// The unit of a first start, of a stored value out of range, and of the counter without --unit.
inline constexpr ByteUnit kDefaultByteUnit = kUnitKilobytes;
