#include "engine/GroupTally.h"

#include <algorithm>

#include "engine/GroupMap.h"
#include "engine/Keys.h"

namespace {

// The largest block of a group's sizes, 8 KiB: what a worker's part of a group can leave unused.
constexpr std::size_t kMostBlock = 1024;

// Whether the place where followed by index comes before place in walking order.
bool Before(const GroupTally::Place& where, std::uint32_t index, const GroupTally::Place& place) {
    const std::size_t common = std::min(where.size(), place.size());
    for (std::size_t i = 0; i < common; ++i)
        if (where[i] != place[i]) return where[i] < place[i];
    // A folder's entry comes before everything below it.
    if (where.size() >= place.size()) return false;
    const std::uint32_t other = place[where.size()];
    return index < other || (index == other && where.size() + 1 < place.size());
}

}  // namespace

void GroupTally::Part::Sizes::Push(std::uint64_t size) {
    if (blocks.empty() || blocks.back().size() == blocks.back().capacity()) {
        const std::size_t room =
            blocks.empty() ? 8 : std::min(blocks.back().capacity() * 5 / 4, kMostBlock);
        blocks.emplace_back().reserve(room);
    }
    blocks.back().push_back(size);
}

GroupTally::Part::Group& GroupTally::Part::Find(std::string_view key) {
    if (last_ && last_->key == key) return *last_;
    auto it = index_.find(key);
    if (it == index_.end()) {
        auto group = std::make_unique<Group>();
        group->key = key;
        it = index_.emplace(group->key, group.get()).first;
        groups_.push_back(std::move(group));
    }
    last_ = it->second;
    return *last_;
}

void GroupTally::Part::Add(std::string_view key, bool folder, std::uint64_t size,
                           std::uint32_t index) {
    Group& g = Find(key);
    ++g.count;
    g.size += size;
    if (keepSizes_ && !folder) g.sizes.Push(size);
    if (g.listing == listing_) return;
    // Only the first entry of a group in each listing can come before what it has seen so far.
    g.listing = listing_;
    const Place& where = *folder_;
    if (!g.first.empty() && !Before(where, index, g.first)) return;
    g.first.assign(where.begin(), where.end());
    g.first.push_back(index);
}

void GroupTally::Join(CGroupMap& groups, SizeLists* sizes) {
    struct Joined {
        std::string_view key;
        std::uint64_t count = 0;
        Bytes size = 0;
        const Place* first = nullptr;
        std::vector<Part::Group*> parts;
    };
    std::vector<Joined> joined;
    std::unordered_map<std::string_view, std::size_t, Part::KeyHash, std::equal_to<>> index;
    for (Part& part : parts_)
        for (const auto& g : part.groups_) {
            auto [it, made] = index.emplace(g->key, joined.size());
            if (made) joined.push_back({g->key, 0, 0, nullptr, {}});
            Joined& j = joined[it->second];
            j.count += g->count;
            j.size += g->size;
            if (!j.first || g->first < *j.first) j.first = &g->first;
            j.parts.push_back(g.get());
        }
    // Every key's first entry has a place of its own, so the order is whole.
    std::sort(joined.begin(), joined.end(),
              [](const Joined& a, const Joined& b) { return *a.first < *b.first; });
    if (sizes) sizes->assign(joined.size(), {});
    for (std::size_t i = 0; i < joined.size(); ++i) {
        const Joined& j = joined[i];
        auto group = std::make_unique<CTarget>(j.key);
        group->count = static_cast<std::int32_t>(j.count);
        group->size = static_cast<decltype(group->size)>(j.size);
        groups.Insert(std::move(group));
        if (!sizes || j.key == kFolderKey) continue;
        SizeBlocks& blocks = (*sizes)[i];
        for (Part::Group* g : j.parts)
            for (std::vector<std::uint64_t>& block : g->sizes.blocks)
                blocks.push_back(std::move(block));
    }
    parts_.clear();
}
