#pragma once

#include <string>

// The process's working folder as an absolute path, or an empty text when it cannot be told
// (it was removed, or getcwd fails otherwise): relative paths then have no base.
std::string CurrentFolder();
