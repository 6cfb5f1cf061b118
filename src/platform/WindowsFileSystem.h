#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

// FileSystem over the Windows wide calls, paths in their \\?\ form. A write goes to a
// temporary file beside the file, is flushed to the disk and then takes the file's place:
// ReplaceFileW over a file that exists (the file keeps its attributes, its ACL and its
// creation time), MoveFileExW for a new one. The steps that touch the disk are protected
// virtual methods, so that tests can make one fail. Failures carry errno values, so every
// caller words them as it does on POSIX.
class WindowsFileSystem : public FileSystem {
  public:
    // Missing when nothing is at path (or a folder on the way is missing); Unreadable for a
    // folder, a device, or a file that cannot be opened or read.
    ReadResult ReadFile(const std::string& path, std::string& out) override;

    // Refuses, before a byte is written, a device name (NUL, CON, COM1...: a write there would
    // reach the device, not a file), a folder, and a file with the read-only attribute. A
    // symbolic link is written through: the file at its end is replaced. Folders missing above
    // the file are made first. On any failure the temporary file is removed and the file keeps
    // its old bytes.
    WriteFailure WriteFileAtomic(const std::string& path, std::string_view data) override;

    // The refusal WriteFileAtomic would give, from the path and its attributes alone.
    WriteFailure CheckTarget(const std::string& path) override;

  protected:
    // Writes all of data to the open file and flushes it to the disk; false with the Windows
    // error in error.
    virtual bool WriteAll(void* file, std::string_view data, unsigned long& error);

    // Puts the temporary file in target's place: over the existing file when replacing, as a
    // new file otherwise. False with the Windows error in error.
    virtual bool Replace(const std::wstring& target, const std::wstring& temporary, bool replacing,
                         unsigned long& error);

  private:
    // The file a write of path replaces (the end of a link at path), in its \\?\ form, with its
    // attributes (INVALID_FILE_ATTRIBUTES when nothing is there), or a refusal.
    WriteFailure Target(const std::string& path, std::wstring& file, unsigned long& attributes);
};
