/*
 * Holds the process-wide pointer to the formats in force; setting null brings the built-in default
 * back.
 */
#include "platform/LocaleFormats.h"

namespace {

const LocaleFormats* gCurrent = nullptr;

}  // namespace

const LocaleFormats& LocaleFormats::Current() {
    static const LocaleFormats defaultFormats;
    return gCurrent != nullptr ? *gCurrent : defaultFormats;
}

void LocaleFormats::SetCurrent(const LocaleFormats* formats) {
    gCurrent = formats;
}
