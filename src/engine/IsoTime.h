#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The ISO 8601 text of a last-write time (seconds since 1970 UTC) in the local zone of the
// locale formats in force, with that zone's offset: 2026-12-20T06:56:00+09:00. Empty for a time
// the calendar cannot express.
std::string IsoLocalTimeText(std::int64_t time);

// The same texts for many times, appended to a text: the zone's offset is looked up once per
// day of the times seen (a day of recent days at a time), the digits written without formatting
// functions.
class IsoTimeCache {
  public:
    // Appends IsoLocalTimeText(time) to out; false (nothing appended) when the calendar cannot
    // express time.
    bool Append(std::string& out, std::int64_t time);

  private:
    static constexpr std::size_t kSlots = 8192;  // days kept, by day number modulo kSlots
    struct Slot {
        std::int64_t day = std::numeric_limits<std::int64_t>::min();
        std::int64_t offset = 0;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};
