/*
 * Each change goes two ways: into doc_, the copy in memory, and onto unsaved_, a list that Save
 * replays over a fresh read of the file. Both writers pass through Commit, which saves at once or,
 * while an update is open, leaves that to the outermost EndUpdate. unsaved_ is emptied only once
 * the file holds the result, so changes from a failed write go along with the next one.
 * unreadable_ is never reset, and once set it keeps Save from writing.
 */
#include "platform/IniProfile.h"

#include <optional>
#include <utility>

namespace {

std::string UnreadableSentence(const std::string& path) {
    return "The settings file " + path +
           " is there but cannot be read (or not in an encoding this program reads), so it is "
           "not written: settings of this run are not saved.";
}

}  // namespace

IniProfile::IniProfile(std::string path, FileSystem& fs) : path_(std::move(path)), fs_(fs) {
    // Said now, while the user can still be told: every write of this run would fail.
    auto checkWritable = [this] {
        if (WriteFailure refusal = fs_.CheckTarget(path_); refusal.Failed()) {
            unwritable_ = true;
            lastError_ = refusal.Sentence();
        }
    };
    std::string bytes;
    switch (fs_.ReadFile(path_, bytes)) {
        case FileSystem::ReadResult::Ok:
            if (std::optional<IniDocument> doc = IniDocument::FromFile(bytes)) {
                doc_ = std::move(*doc);
            } else {
                // doc_ is left as it was, and checkWritable is skipped because this run will not
                // write the file anyway.
                unreadable_ = true;
                lastError_ = UnreadableSentence(path_);
                break;
            }
            checkWritable();
            break;
        case FileSystem::ReadResult::Missing:
            // A file that cannot be made loses a first run's settings just the same.
            checkWritable();
            break;
        case FileSystem::ReadResult::Unreadable:
            unreadable_ = true;
            lastError_ = UnreadableSentence(path_);
            break;
    }
}

void IniProfile::Apply(IniDocument& doc, const Change& change) {
    if (change.deleteSection) {
        doc.DeleteSection(change.section);
    } else {
        doc.Set(change.section, change.key, change.value);
    }
}

bool IniProfile::Commit(Change change) {
    // Memory changes first, so the new value is there whatever becomes of the file.
    Apply(doc_, change);
    unsaved_.push_back(std::move(change));
    if (unreadable_) return false;
    if (updates_ > 0) return true;
    return Save();
}

bool IniProfile::Save() {
    // Once unreadable, always: the file may hold what this run never saw.
    std::string bytes;
    std::optional<IniDocument> disk;
    // Missing passes as well as Ok, so that a first write can make the file.
    if (!unreadable_ && fs_.ReadFile(path_, bytes) != FileSystem::ReadResult::Unreadable) {
        disk = IniDocument::FromFile(bytes);
    }
    if (!disk) {
        unreadable_ = true;
        lastError_ = UnreadableSentence(path_);
        return false;
    }
    // Oldest first: of two changes to one key the later wins, and a section deleted and then
    // written again ends with only its new keys.
    for (const Change& c : unsaved_) Apply(*disk, c);
    std::optional<std::string> out = disk->FileBytes();
    if (!out) {
        lastError_ = "The settings file " + path_ +
                     " cannot hold this run's settings in its encoding, so it is not written.";
        lastFailure_ = WriteFailure{WriteFailure::Kind::NoData, path_, 0};
        return false;
    }
    // Nothing to do when the file already says it all (most keys at exit are unchanged).
    if (*out == bytes) {
        unsaved_.clear();
        lastError_.clear();
        lastFailure_ = {};
        return true;
    }
    lastFailure_ = fs_.WriteFileAtomic(path_, *out);
    lastError_ = lastFailure_.Sentence();
    // An empty sentence is what counts as success here; otherwise unsaved_ stays whole for the
    // next try.
    if (!lastError_.empty()) return false;
    unsaved_.clear();
    return true;
}

void IniProfile::BeginUpdate() {
    ++updates_;
}

bool IniProfile::EndUpdate() {
    // With no update open the first test ends the condition, so the count cannot drop below 0.
    // With two open, the first call takes it from 2 to 1 and returns; the second reaches 0 and
    // goes on to save.
    if (updates_ == 0 || --updates_ > 0) return !unreadable_;
    if (unsaved_.empty()) return !unreadable_;
    return Save();
}

bool IniProfile::WriteProfileString(std::string_view section, std::string_view key,
                                    std::string_view value) {
    // Tested before Commit because Apply ignores what Set returns: a change that cannot be stored
    // would otherwise wait in unsaved_.
    if (!IniDocument::CanStore(section, key, value)) return false;
    return Commit(Change{std::string(section), std::string(key), std::string(value), false});
}

bool IniProfile::DeleteProfileSection(std::string_view section) {
    // Recorded even when memory has no such section, since another instance may have added it to
    // the file.
    return Commit(Change{std::string(section), {}, {}, true});
}
