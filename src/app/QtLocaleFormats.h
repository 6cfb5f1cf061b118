#pragma once

#include "platform/LocaleFormats.h"

// The desktop's short date and time-without-seconds formats (the system locale as Qt reads
// it), so the details window's dates follow the user's regional settings.
class QtLocaleFormats : public LocaleFormats {
  public:
    std::string ShortDate(const std::tm& t) const override;
    std::string TimeNoSeconds(const std::tm& t) const override;
};
