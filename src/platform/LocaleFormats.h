#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The user's short date format and time-without-seconds format. The default reads the C
// library's locale; the window plugs in the desktop's.
class LocaleFormats {
  public:
    virtual ~LocaleFormats() = default;

    // The date of t in the short date format; may be empty.
    virtual std::string ShortDate(const std::tm& t) const;

    // The time of t without seconds; may be empty.
    virtual std::string TimeNoSeconds(const std::tm& t) const;

    // Converts seconds since 1970 UTC to the local calendar time of the zone in force.
    // Returns false for a time the calendar cannot express.
    virtual bool LocalTime(std::int64_t seconds, std::tm& out) const;

    // The formats in force: the default until SetCurrent installs another (not owned; it
    // must outlive its use).
    static const LocaleFormats& Current();
    static void SetCurrent(const LocaleFormats* formats);
};
