#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/Syuukei.h"

// The steps of a count one at a time, which the program only ever runs together through
// CSyuukei::Count: a search of one pattern, adding one entry to its group, and the totals.
class SyuukeiSteps {
  public:
    static void Scan(CSyuukei&& count, std::string pattern, bool descend) {
        count.Scan(std::move(pattern), descend);
    }
    static void AddToGroup(CSyuukei& count, CMai* entry, std::string_view path) {
        count.AddToGroup(entry, path);
    }
    static void MakeTotals(CSyuukei& count, CGoukei& totals) { count.MakeTotals(totals); }
};
