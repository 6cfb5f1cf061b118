#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Entries are kept by the million, each followed by its name padded to 4 bytes, so an entry
// asks for 4-byte alignment only (the processors we build for read 8-byte fields at any
// 4-byte boundary).
#pragma pack(push, 4)

// One entry: a file or folder found by a scan. Its full path is its key in the entry map,
// which owns it; the entry itself does not hold the path.
class CMai {
  public:
    // A new entry from its last-write time, size and folder flag; every text starts empty.
    CMai(std::int64_t time, std::uint64_t size, bool folder)
        : size(size), time(time), folder(folder) {}
    ~CMai() {
        if (nodeFlags_ & kHasTexts) ForgetTexts();
    }
    // An entry's texts are kept by its address, so an entry is never copied.
    CMai(const CMai&) = delete;
    CMai& operator=(const CMai&) = delete;

    std::uint64_t size;   // bytes; always 0 for a folder
    std::int64_t time;    // last-write time, seconds since 1970-01-01 00:00 UTC
    std::uint8_t folder;  // 1 for a folder, 0 for a file

    // Takes what a later scan found at the same path; the texts are left to be made again.
    void Refound(std::int64_t newTime, std::uint64_t newSize, bool isFolder) {
        size = newSize;
        time = newTime;
        folder = isFolder;
    }

    // The derived texts. Name, extension and folder text are views into the entry's key
    // (or into a program-wide constant), so they stay valid for as long as the entry.
    std::string_view NameText() const;
    std::string_view ExtText() const;
    std::string_view FolderText() const;
    const std::string& SizeText() const;
    const std::string& TimeText() const;

    // Sets the three texts derived from the key (the views must outlive the entry's key).
    void SetPathTexts(std::string_view name, std::string_view ext, std::string_view folderText);
    void SetSizeText(std::string text);
    void SetTimeText(std::string text);

    // Whether any entry has texts now (their destructors then have something to free).
    static bool AnyTexts();

    // The texts of one entry, as kept for it.
    struct TextSet;

  private:
    friend struct EntryNode;
    // Texts are made only when asked for, and few entries ever have them (the details window
    // makes its own for the rows it shows), so they live in a table of their own, by the
    // entry's address, rather than a pointer in every entry.
    TextSet& Texts();
    const TextSet* FindTexts() const;
    void ForgetTexts();

    static constexpr std::uint8_t kHasTexts = 0x80;
    // The bytes after the folder flag, which the entry's alignment would leave unused, belong
    // to the entry map's node that holds the entry (EntryNode): flags, name length and hash.
    // The texts flag is the entry's own; it is written only while no count runs.
    std::uint8_t nodeFlags_ = 0;
    std::uint16_t nodeLength_ = 0;
    std::uint32_t nodeHash_ = 0;
};

#pragma pack(pop)
