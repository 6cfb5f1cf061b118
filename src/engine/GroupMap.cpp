/*
 * Pairs an owning vector, which fixes the order, with a hash index for lookup.
 */
#include "engine/GroupMap.h"

CTarget* CGroupMap::Lookup(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
}

CTarget* CGroupMap::Insert(std::unique_ptr<CTarget> group) {
    CTarget* g = group.get();
    groups_.push_back(std::move(group));
    // The index key views the group's own string, so key must not change while mapped.
    index_.emplace(std::string_view(g->key), g);
    return g;
}

void CGroupMap::RemoveAll() {
    index_.clear();
    groups_.clear();
}

std::vector<std::unique_ptr<CTarget>> CGroupMap::Release() {
    index_.clear();
    return std::move(groups_);
}
