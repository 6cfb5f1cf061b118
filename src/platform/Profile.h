#pragma once

#include <string>
#include <string_view>

// The key name followed by i in at least two digits, as the settings file numbers the keys of a
// list: Saikin00 … Saikin15, CtlColWidth00 ….
inline std::string NumberedKey(std::string_view name, int i) {
    std::string key(name);
    if (i < 10) key += '0';
    key += std::to_string(i);
    return key;
}

// A settings store with the semantics of the private-profile functions: one file of
// sections and keys, names matched without regard to letter case, a missing key gives
// the caller's default. Texts are UTF-8 (or raw path bytes) in memory; the file's own
// encoding is the store's business.
class Profile {
  public:
    virtual ~Profile() = default;

    // The integer under section/key read as GetPrivateProfileInt reads it (optional sign,
    // leading decimal digits), or def when the key is missing.
    virtual int GetProfileInt(std::string_view section, std::string_view key, int def) = 0;

    // The text under section/key, or def when the key is missing.
    virtual std::string GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view def) = 0;

    // Stores value under section/key, creating section or key as needed; the change
    // reaches the backing file at once, or at the end of an open update. Returns false when it
    // could not be stored.
    virtual bool WriteProfileString(std::string_view section, std::string_view key,
                                    std::string_view value) = 0;
    // Stores value under section/key as its decimal text, as WriteProfileString does.
    bool WriteProfileInt(std::string_view section, std::string_view key, int value) {
        return WriteProfileString(section, key, std::to_string(value));
    }

    // Removes the whole section with all its keys. Returns false when the file could not
    // be rewritten.
    virtual bool DeleteProfileSection(std::string_view section) = 0;

    // Holds writes in memory until the matching EndUpdate; updates nest. Default: nothing to hold.
    virtual void BeginUpdate() {}

    // Ends an update; the outermost brings every held change to the file in one read and one
    // write. Returns false when that write failed (or the file is unreadable).
    virtual bool EndUpdate() { return true; }
};
