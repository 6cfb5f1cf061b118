#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ByteTotal.h"

class CMai;

// One group: the entries that share one extension key. The group map owns groups; a
// group points at its entries but does not own them.
class CTarget {
  public:
    // A group made for its first entry: count 1, size = that entry's size.
    CTarget(std::string_view key, CMai* first);
    // An empty group for key: no entries, count and size 0.
    explicit CTarget(std::string_view key) : key(key) {}
    virtual ~CTarget() = default;

    std::vector<CMai*> entries;  // in the order they were added
    std::string key;             // the extension key
    std::int32_t count = 0;      // number of entries
    ByteTotal size = 0;          // sum of the entries' sizes

  protected:
    CTarget() = default;
};
