#pragma once

#include <string_view>

// Rules of Windows names that need no Windows call, so they are checked on every system.
namespace winpaths {

// Whether name (the last component of a path, any extension or trailing dots and blanks
// ignored) is one of the device names Windows reserves in every folder: CON, PRN, AUX, NUL,
// COM1-9, LPT1-9 (and the superscript digits' forms).
bool IsDeviceName(std::string_view name);

// The last component of a path cut at '\' or '/'.
std::string_view LastComponent(std::string_view path);

}  // namespace winpaths
