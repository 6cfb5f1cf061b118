#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends to to the record of one entry as the counter's --entries writes it: five fields,
// each ended by a NUL byte: d for a folder or f, the size in bytes, the last-write time in
// seconds since 1970, the extension key, and the full path, which is prefix followed by name
// (either may be empty).
void AppendEntryRecord(std::string& to, bool folder, std::uint64_t size, std::int64_t time,
                       std::string_view key, std::string_view prefix, std::string_view name);

// Where a walk writes the records of its entries as it finds them (AppendEntryRecord's form).
class EntrySink {
  public:
    virtual ~EntrySink() = default;
    // Takes whole records, in walking order; called by one thread at a time, whichever it is.
    virtual void Write(std::string_view records) = 0;
};
