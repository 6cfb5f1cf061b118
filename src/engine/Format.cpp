#include "engine/Format.h"

#include <ctime>
#include <string>
#include <utility>

#include "engine/Keys.h"
#include "engine/Mai.h"
#include "platform/LocaleFormats.h"

void InsertSeparators(std::string& digits) {
    // A leading sign is not a digit: without this, -123 would turn into -,123.
    const std::size_t firstDigit =
        (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
    const std::size_t point = digits.rfind('.');
    std::size_t n = point != std::string::npos ? point : digits.size();
    while (n > firstDigit + 3) {
        n -= 3;
        digits.insert(n, 1, ',');
    }
}

std::string FormatScaled(ByteTotal size, std::uint64_t divisor) {
    if (divisor == 0) divisor = 1;  // callers pass a unit's divisor; never divide by zero
    // Split into whole units and the rest, so that size * 100 cannot overflow even near the
    // top of the range; the quotient is the same and every size stays exact.
    const ByteTotal q = size / divisor * 100 + size % divisor * 100 / divisor;
    if (q == 0) return "0.00";
    if (q < 10) return "0.0" + ByteTotalDigits(q);
    if (q < 100) return "0." + ByteTotalDigits(q);
    if (q < 1000) {
        std::string text = ByteTotalDigits(q);
        text.insert(text.size() - 2, 1, '.');
        return text;
    }
    if (q < 10000) {
        std::string text = ByteTotalDigits(q / 10);
        text.insert(text.size() - 1, 1, '.');
        return text;
    }
    return ByteTotalDigits(q / 100);
}

std::string FormatSizeNumber(std::int32_t unit, ByteTotal size) {
    switch (unit) {
        case 2:
            return FormatScaled(size, 1024u);
        case 3:
            return FormatScaled(size, 1048576u);
        case 4:
            return FormatScaled(size, 1073741824u);
        default:
            return ByteTotalDigits(size);
    }
}

std::string FormatSize(std::int32_t unit, ByteTotal size) {
    if (unit == 0) {
        if (size >= 1073741824u) {
            unit = 4;
        } else if (size >= 1048576u) {
            unit = 3;
        } else if (size >= 1024u) {
            unit = 2;
        } else {
            unit = 1;
        }
    }
    std::string text = FormatSizeNumber(unit, size);
    InsertSeparators(text);
    switch (unit) {
        case 2:
            return text + "KB";
        case 3:
            return text + "MB";
        case 4:
            return text + "GB";
        default:
            return text + "B";
    }
}

std::string FormatCount(std::int32_t count) {
    // Counts are never negative in practice; a negative one keeps its sign in front of the
    // grouped digits (-1,234), because InsertSeparators skips the sign.
    std::string text = std::to_string(count);
    InsertSeparators(text);
    return text;
}

std::string GetSizeColumnTitle(std::int32_t unit, const CoreTexts& texts) {
    return std::string(unit >= 1 && unit <= 4 ? texts.sizeTitles[unit] : texts.sizeTitles[0]);
}

// The result views either the caller's key (valid as long as that string lives) or one of
// the program-wide constants (valid for the whole run); it never refers to a temporary.
std::string_view GetKeyText(std::string_view key, const CoreTexts& texts) {
    if (key == kFolderKey) return texts.folderKey;
    if (key == kNoExtKey) return texts.noExtKey;
    return key;
}

std::string MakeTimeText(std::int64_t time) {
    // A time the calendar cannot express gets no text.
    std::string text;
    std::tm local{};
    const LocaleFormats& formats = LocaleFormats::Current();
    if (formats.LocalTime(time, local)) {
        text = formats.ShortDate(local);
        const std::string timePart = formats.TimeNoSeconds(local);
        if (!text.empty() && !timePart.empty()) text += ' ';
        text += timePart;
    }
    return text;
}

void MakeSizeAndTimeText(CMai& entry, std::int32_t unit) {
    if (entry.folder == 0) entry.SetSizeText(FormatSize(unit, entry.size));
    entry.SetTimeText(MakeTimeText(entry.time));
}
