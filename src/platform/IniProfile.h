#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DocumentProfile.h"
#include "platform/FileSystem.h"
#include "platform/IniDocument.h"

// Profile over one INI file. The file is read once, when the profile is made (a missing file
// reads as empty); reads are answered from memory. Every write reads the file again, applies
// the change to what is on disk now and writes the whole file at once through
// FileSystem::WriteFileAtomic, as IniDocument::FileBytes makes it (the lines it did not change
// go back byte for byte, with their own line ends). So keys written meanwhile by another
// instance survive, and of two instances the later writer wins key by key. A file that is there
// but cannot be read (when made or at a later write) is never written: its other sections
// would be lost. The run then keeps its settings in memory only. Inside an update
// (BeginUpdate ... EndUpdate) writes are held in memory and the outermost EndUpdate brings them
// all to the file in one read and one write, with the same key-by-key merge.
class IniProfile : public DocumentProfile {
  public:
    // A profile over the file at path; fs (not owned) must outlive the profile.
    explicit IniProfile(std::string path, FileSystem& fs = FileSystem::Real());

    // Stores the value in memory and in the file (inside an update, in memory until its end,
    // returning true). False when the value cannot be stored (a line feed in it, see
    // IniDocument::CanStore; nothing changes), when the file is unreadable, or when it could
    // not be written: memory then holds the new value, and the next write that succeeds brings
    // every change not yet on disk along with it.
    bool WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override;

    // Removes the section in memory and in the file (inside an update, as a write does); false
    // when the file is unreadable or could not be written (memory has no section any more, as
    // with a failed WriteProfileString).
    bool DeleteProfileSection(std::string_view section) override;

    // Opens an update; updates nest.
    void BeginUpdate() override;

    // Closes an update. The outermost one reads the file once, applies every change not yet on
    // disk and writes it once (nothing when the file already says it all); false when that
    // write failed or the file is unreadable (the changes stay in memory, and the next write
    // brings them along). An inner one, or one without an update open, only returns false when
    // the file is unreadable.
    bool EndUpdate() override;

    // True once the file was found but could not be read, at load or at a write's re-read.
    // From then on every write changes memory only and returns false; the file is not touched.
    bool Unreadable() const { return unreadable_; }

    // True when, as the profile was made, a write would be refused (the file is read-only, or
    // this user may not write it or, whether or not it is there yet, its folder): the run's
    // settings then stay in memory.
    // Writes are still tried, and succeed should the file become writable meanwhile.
    bool Unwritable() const { return unwritable_; }

    // The file's path.
    const std::string& Path() const { return path_; }

    // Why the last write failed, in English for logs; empty after a write that succeeded.
    const std::string& LastError() const { return lastError_; }

    // The last write's failure as facts for the window to word (kind None after a write that
    // succeeded, NoData when the file's encoding could not hold the settings); not set for a
    // file found unreadable, which Unreadable() tells.
    const WriteFailure& LastFailure() const { return lastFailure_; }

    // True when every change of this run is in the file (none failed, or a later write brought
    // it along).
    bool AllSaved() const { return unsaved_.empty(); }

  private:
    // One change, kept until the file holds it.
    struct Change {
        std::string section;
        std::string key;
        std::string value;
        bool deleteSection = false;
    };

    static void Apply(IniDocument& doc, const Change& change);
    bool Commit(Change change);
    bool Save();

    std::string path_;
    FileSystem& fs_;
    std::vector<Change> unsaved_;  // changes made in memory that no write has brought to disk
    std::string lastError_;
    WriteFailure lastFailure_;
    bool unreadable_ = false;
    bool unwritable_ = false;
    int updates_ = 0;  // updates open
};
