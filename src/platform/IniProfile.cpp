#include "platform/IniProfile.h"

#include <utility>

#include "platform/TextCodec.h"

IniProfile::IniProfile(std::string path, FileSystem& fs) : path_(std::move(path)), fs_(fs) {
    std::string bytes;
    if (fs_.ReadFile(path_, bytes) == FileSystem::ReadResult::Ok)
        doc_ = IniDocument(TextCodec::Decode(bytes));
}

int IniProfile::GetProfileInt(std::string_view section, std::string_view key, int def) {
    return doc_.GetInt(section, key, def);
}

std::string IniProfile::GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view def) {
    std::optional<std::string> v = doc_.Get(section, key);
    return v ? *v : std::string(def);
}

void IniProfile::Apply(IniDocument& doc, const Change& change) {
    if (change.deleteSection) {
        doc.DeleteSection(change.section);
    } else {
        doc.Set(change.section, change.key, change.value);
    }
}

bool IniProfile::Commit(Change change) {
    Apply(doc_, change);
    unsaved_.push_back(std::move(change));

    std::string bytes;
    if (fs_.ReadFile(path_, bytes) != FileSystem::ReadResult::Ok) bytes.clear();
    IniDocument disk(TextCodec::Decode(bytes));
    for (const Change& c : unsaved_) Apply(disk, c);
    std::string out = TextCodec::Encode(disk.Text());
    // Nothing to do when the file already says it all (most keys at exit are unchanged).
    if (out == bytes) {
        unsaved_.clear();
        lastError_.clear();
        return true;
    }
    lastError_ = fs_.WriteFileAtomic(path_, out);
    if (!lastError_.empty()) return false;
    unsaved_.clear();
    return true;
}

bool IniProfile::WriteProfileString(std::string_view section, std::string_view key,
                                    std::string_view value) {
    if (!IniDocument::CanStore(section, key, value)) return false;
    return Commit(Change{std::string(section), std::string(key), std::string(value), false});
}

bool IniProfile::DeleteProfileSection(std::string_view section) {
    return Commit(Change{std::string(section), {}, {}, true});
}
