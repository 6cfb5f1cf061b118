/*
 * Resolves the options once, then puts each name through NormalizeItem and StatItem. A name that
 * fails either step goes to refused, otherwise its normal form goes to items, so no name is
 * dropped.
 */
#include "engine/ScanItems.h"

#include <cerrno>

#include "platform/CurrentFolder.h"
#include "platform/DirSource.h"
#include "platform/PathRules.h"

ScanItems MakeScanItems(const std::vector<std::string>& names, const ScanOptions& options) {
    const ScanOptions scan = ResolvedScanOptions(options);
    const std::string cwd = CurrentFolder();
    ScanItems result;
    Listing found;
    for (const std::string& name : names) {
        std::string item = scan.rules->NormalizeItem(name, cwd);
        // An empty item: the name was relative to a working folder that is gone.
        if (item.empty()) {
            // Only a non-empty name blames the working folder; an empty one gets plain ENOENT.
            result.refused.push_back({name, ENOENT, !name.empty()});
            continue;
        }
        if (!scan.source->StatItem(item, found)) {
            result.refused.push_back({name, errno, false});
            continue;
        }
        result.items.push_back(std::move(item));
    }
    return result;
}
