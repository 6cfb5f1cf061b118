#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One entry: a file or folder found by a scan. Its full path is its key in the entry map,
// which owns it; the entry itself does not hold the path.
class CMai {
  public:
    // A new entry from its last-write time, size and folder flag; every text starts empty.
    CMai(std::int64_t time, std::uint64_t size, bool folder)
        : size(size), time(time), folder(folder) {}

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
    std::string_view NameText() const { return texts_ ? texts_->name : std::string_view(); }
    std::string_view ExtText() const { return texts_ ? texts_->ext : std::string_view(); }
    std::string_view FolderText() const { return texts_ ? texts_->folder : std::string_view(); }
    const std::string& SizeText() const { return texts_ ? texts_->size : Empty(); }
    const std::string& TimeText() const { return texts_ ? texts_->time : Empty(); }

    // Sets the three texts derived from the key (the views must outlive the entry's key).
    void SetPathTexts(std::string_view name, std::string_view ext, std::string_view folderText) {
        Texts().name = name;
        Texts().ext = ext;
        Texts().folder = folderText;
    }
    void SetSizeText(std::string text) { Texts().size = std::move(text); }
    void SetTimeText(std::string text) { Texts().time = std::move(text); }

  private:
    struct TextSet {
        std::string_view name, ext, folder;
        std::string size, time;
    };
    // Texts are made only when the details window asks, so a count keeps none of them.
    TextSet& Texts() {
        if (!texts_) texts_ = std::make_unique<TextSet>();
        return *texts_;
    }
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::unique_ptr<TextSet> texts_;
};
