#pragma once

#include <string>

// The process's working folder as an absolute path, or "/" when it cannot be told.
std::string CurrentFolder();
