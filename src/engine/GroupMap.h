#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Target.h"

// Extension key to group. The map owns its groups; walking gives them in the order they
// were inserted.
class CGroupMap {
  public:
    CGroupMap() = default;
    CGroupMap(const CGroupMap&) = delete;
    CGroupMap& operator=(const CGroupMap&) = delete;
    ~CGroupMap() { RemoveAll(); }

    // The group under key, or null.
    CTarget* Lookup(std::string_view key) const;

    // Inserts group under its own key and takes ownership; the key must not be mapped yet.
    // Returns the group.
    CTarget* Insert(std::unique_ptr<CTarget> group);

    // Number of groups.
    std::size_t GetCount() const { return groups_.size(); }

    // Calls f(key, group) for every group, in insertion order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& g : groups_) f(std::string_view(g->key), g.get());
    }

    // Deletes every group and empties the map.
    void RemoveAll();

    // Empties the map and hands its groups to the caller, in insertion order.
    std::vector<std::unique_ptr<CTarget>> Release();

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<std::unique_ptr<CTarget>> groups_;
    std::unordered_map<std::string_view, CTarget*, KeyHash, std::equal_to<>> index_;
};
