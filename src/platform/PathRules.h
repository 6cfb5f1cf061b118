#pragma once

#include <string>
#include <string_view>

#include "platform/Mbcs.h"

// The pieces of a path as the run-time's _splitpath cuts them; views into the path.
struct PathParts {
    std::string_view drive;  // "C:" or empty
    std::string_view dir;    // up to and including the last separator
    std::string_view base;   // the rest up to its last dot
    std::string_view ext;    // from that dot to the end (dot included), or empty
};

// A search pattern cut into the folder it searches and its last component.
struct PatternParts {
    std::string_view root;  // the folder, without a trailing separator unless it is a root
    std::string_view last;  // the last component (a name, or "*.*" / "*")
    bool contents = false;  // last matches every entry of root
};

// How paths are read and composed: the Windows rules (drive letters, backslashes, the
// Recycled folder, code page 932) or the POSIX rules (one root, '/', UTF-8 bytes).
class PathRules {
  public:
    virtual ~PathRules() = default;

    // What Count does with an item of its list.
    enum class ItemKind {
        Root,  // a drive root: search everything in it, by the subfolder flag, not recorded
        Skip,  // search nothing, record nothing
        Item,  // search the item itself, then its contents
    };

    // The encoding of path texts under these rules.
    virtual Encoding GetEncoding() const = 0;

    // The separator appended between a folder and a name.
    virtual char Separator() const = 0;

    // Whether s[i] is a separator character of its own (not a trail byte).
    virtual bool IsSeparatorAt(std::string_view s, std::size_t i) const = 0;

    // Classifies an item of a count's list (already normalised).
    virtual ItemKind Classify(std::string_view item) const = 0;

    // Whether the scan may descend into the folder with this full path. The answer depends on
    // no more than the path's first kDescendHead bytes, so a scan need not keep whole paths.
    virtual bool MayDescend(std::string_view folderPath) const = 0;
    static constexpr std::size_t kDescendHead = 16;

    // Cuts a search pattern into its folder and last component.
    virtual PatternParts SplitPattern(std::string_view pattern) const = 0;

    // Cuts a path into drive, folder, base name and extension.
    virtual PathParts SplitPath(std::string_view path) const = 0;

    // The form in which an item is searched: POSIX items are made absolute against cwd and
    // lexically normalised, and a relative one against an empty cwd (a working folder that
    // cannot be told) gives the empty text, which names nothing; Windows items are left as
    // they are, but under the UTF-8 rules of the wide walk a relative one is joined to cwd
    // (empty when cwd is).
    virtual std::string NormalizeItem(std::string_view item, std::string_view cwd) const = 0;

    // Whether a name must be preceded by a separator when appended to root: false when
    // root already ends in a separator character of its own.
    bool NeedsSeparator(std::string_view root) const;

    // root, a separator where NeedsSeparator says so, and name: an entry's full path.
    std::string JoinPath(std::string_view root, std::string_view name) const;

    // The rule sets, alive for the whole run: Windows over code page 932 texts, Windows over
    // UTF-8 texts (what the real Windows walk gives, its wide names converted), POSIX.
    static const PathRules& Windows();
    static const PathRules& WindowsUtf8();
    static const PathRules& Posix();
    // The rules of the system this program was built for: POSIX, or Windows over UTF-8.
    static const PathRules& Native();

  protected:
    // Cuts rest, a path without its drive, into parts' dir (up to and including the separator
    // at sep; npos when there is none) and the name after it, cut into base and ext at the
    // position lastDot gives in that name (npos when the name has no dot). Both rule sets cut
    // a name this way; they differ only in where a separator or a dot is a character of its own.
    static void SplitFolderAndName(std::string_view rest, std::size_t sep,
                                   std::size_t (*lastDot)(std::string_view name), PathParts& parts);
};
