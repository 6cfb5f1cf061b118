#pragma once

#include <list>
#include <string>

// An ordered list of path texts (the recent, new and earlier folders; the items of a count).
using StringList = std::list<std::string>;
