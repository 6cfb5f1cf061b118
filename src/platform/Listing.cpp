/*
 * Appends entries whose names share one buffer, and hands full batches to drain.
 */
#include "platform/DirSource.h"

RawEntry& Listing::Add(std::string_view name) {
    if (drain && entries.size() >= kDrainEvery) {
        Tell();
        drain(*this);
        // Offsets into names start again at 0 for the next batch.
        names.clear();
        entries.clear();
        told = 0;
    }
    RawEntry& e = entries.emplace_back();
    e.nameOffset = static_cast<std::uint32_t>(names.size());
    e.nameLength = static_cast<std::uint32_t>(name.size());
    names.append(name);
    if (entries.size() - told >= kTellEvery) Tell();
    return e;
}
