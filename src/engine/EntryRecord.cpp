/*
 * Appends each record straight to the caller's string, so records of several entries can gather in
 * one buffer.
 */
#include "engine/EntryRecord.h"

#include <charconv>

namespace {

template <class Number>
void AppendNumber(std::string& to, Number n) {
    // The longest 64-bit values, such as 18446744073709551615 and -9223372036854775808, take 20
    // characters, so to_chars has room for either type.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    to.append(digits, end);
}

}  // namespace

void AppendEntryRecord(std::string& to, bool folder, std::uint64_t size, std::int64_t time,
                       std::string_view key, std::string_view prefix, std::string_view name) {
    to += folder ? 'd' : 'f';
    to += '\0';
    AppendNumber(to, size);
    to += '\0';
    AppendNumber(to, time);
    to += '\0';
    to += key;
    to += '\0';
    to += prefix;
    to += name;
    to += '\0';
}
