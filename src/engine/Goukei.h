#pragma once

#include <cstdint>

#include "engine/Target.h"

// The totals of the current results: files (folders left out), their size, and the number
// of groups other than the folder group. Key and entries stay empty.
class CGoukei : public CTarget {
  public:
    // Everything zero, key empty.
    CGoukei() = default;

    std::int32_t kinds = 0;  // number of groups other than the folder group
};
