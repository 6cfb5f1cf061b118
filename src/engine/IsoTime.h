#pragma once

#include <cstdint>
#include <string>

// The ISO 8601 text of a last-write time (seconds since 1970 UTC) in the local zone of the
// locale formats in force, with that zone's offset: 2026-12-20T06:56:00+09:00. Empty for a time
// the calendar cannot express.
std::string IsoLocalTimeText(std::int64_t time);
