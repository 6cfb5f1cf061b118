#pragma once

#include <QLocale>

#include "engine/UiLanguage.h"
#include "platform/LocaleFormats.h"

// The desktop's short date and time-without-seconds formats (the system locale as Qt reads
// it), so the details window's dates follow the user's regional settings. Under the C locale,
// which has none to follow, a language's own forms stand in where it names them (Japanese
// dates in a Japanese window).
class QtLocaleFormats : public LocaleFormats {
  public:
    // The formats of a window in language (alive as long as the formats).
    explicit QtLocaleFormats(const UiLanguage& language = RecordLanguage());

    std::string ShortDate(const std::tm& t) const override;
    std::string TimeNoSeconds(const std::tm& t) const override;

  private:
    // The locale whose formats are used now.
    QLocale Locale() const;

    const UiLanguage& language_;
};
