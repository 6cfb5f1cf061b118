/*
 * Searches by filling one listing up front and then stepping an index through it. Each Find call
 * first closes the previous search, so views of earlier names must not be kept.
 */
#include "platform/FileFind.h"

#include "platform/PathRules.h"

bool FileFind::FindFile(std::string_view pattern) {
    PatternParts parts = rules_.SplitPattern(pattern);
    if (parts.contents) return FindContents(parts.root);
    return FindItem(pattern);
}

bool FileFind::FindContents(std::string_view folderPath) {
    Close();
    root_.assign(folderPath);
    if (source_.OpenFolder(folderPath, handle_) != OpenResult::Opened) return false;
    // The result is ignored: entries read before a failure still count as matches.
    source_.List(handle_, listing_);
    return !listing_.entries.empty();
}

bool FileFind::FindItem(std::string_view path) {
    Close();
    PatternParts parts = rules_.SplitPattern(path);
    root_.assign(parts.root);
    if (parts.last.empty()) return false;
    return source_.StatItem(path, listing_);
}

bool FileFind::FindNextFile() {
    // With two entries, the first call selects entry 0 and returns true, the second selects entry
    // 1 and returns false; that last entry must still be handled.
    current_ = next_++;
    return next_ < listing_.entries.size();
}

bool FileFind::IsDots() const {
    std::string_view n = GetFileName();
    return n == "." || n == "..";
}

std::string FileFind::GetFilePath() const {
    // The platform's own composition looks at the root's last byte alone.
    std::string path = root_;
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += rules_.Separator();
    path.append(GetFileName());
    return path;
}

void FileFind::Close() {
    source_.Close(handle_);
    listing_.Clear();
    next_ = current_ = 0;
}
