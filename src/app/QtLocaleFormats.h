#pragma once

#include <QLocale>

#include "platform/LocaleFormats.h"
#include "platform/UiLanguage.h"

// The desktop's short date and time-without-seconds formats (the system locale as Qt reads
// it), so the details window's dates follow the user's regional settings. A Japanese window
// under the C locale, which has no regional settings to follow, shows Japanese dates.
class QtLocaleFormats : public LocaleFormats {
  public:
    explicit QtLocaleFormats(UiLanguage language = UiLanguage::Japanese);

    std::string ShortDate(const std::tm& t) const override;
    std::string TimeNoSeconds(const std::tm& t) const override;

  private:
    // The locale whose formats are used now.
    QLocale Locale() const;

    UiLanguage language_;
};
