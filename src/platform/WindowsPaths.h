#pragma once

#include <string>
#include <string_view>

// What the Windows layer shares: paths in the form the wide calls take, and their errors in
// the errno terms the rest of the program reports.
namespace winpaths {

// The wide, absolute form of a UTF-8 path with the \\?\ prefix (\\?\UNC\ for a network
// path), so that paths longer than MAX_PATH work: '/' made '\', "." and ".." resolved and a
// relative path made absolute against the working folder first, since the prefix turns all
// of that off. Empty for an empty path.
std::wstring Long(std::string_view path);

// The errno value that stands for a Windows error code (EIO for one without a counterpart).
int ErrnoOf(unsigned long error);

}  // namespace winpaths
