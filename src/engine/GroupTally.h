#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ByteTotal.h"

class CGroupMap;

// The groups of a count kept as sums, without their entries: per extension key the number of
// entries, their total size (exact past 2^64), the files' sizes when asked for, and where the
// first of them lies in walking order. Each worker of a walk adds to a part of its own; the
// parts are joined once the walk is over, into the groups that regrouping the entries of the
// same walk would give, in the same order.
class GroupTally {
  public:
    // Where an entry lies in walking order: the positions of the starting point, of each folder
    // on the way down in its folder's listing, and of the entry in its own, outermost first.
    // A one-thread walk records in the order of these, compared as words (a prefix first).
    using Place = std::vector<std::uint32_t>;

    // A sum of sizes, exact for any number of entries.
    using Bytes = ByteTotal;

    // The files' sizes of one group, in blocks (as ComputeGroupStats takes them).
    using SizeBlocks = std::vector<std::vector<std::uint64_t>>;
    // The files' sizes of each group, in the order of the groups.
    using SizeLists = std::vector<SizeBlocks>;

    // One worker's sums.
    class Part {
      public:
        explicit Part(bool keepSizes) : keepSizes_(keepSizes) {}

        // Begins the entries of one listing, whose places are folder followed by each entry's
        // position in the listing.
        void BeginListing(const Place& folder) {
            folder_ = &folder;
            ++listing_;
        }

        // Adds an entry of extension key (the folder key for a folder) and size, at position
        // index of the listing begun last.
        void Add(std::string_view key, bool folder, std::uint64_t size, std::uint32_t index);

      private:
        friend class GroupTally;
        // Sizes kept in blocks that grow by a quarter up to a small bound, so that no block is
        // ever copied as it grows, none is copied to be joined, and each group wastes at most
        // one small block's free end. Every worker holds a part of every group, so that free
        // end is paid workers times groups over: blocks that doubled left a quarter of the
        // sizes' room unused on average, these a tenth.
        struct Sizes {
            SizeBlocks blocks;
            void Push(std::uint64_t size);
        };
        struct Group {
            std::string key;
            std::uint64_t count = 0;
            Bytes size = 0;
            Place first;                // where its first entry lies
            std::uint64_t listing = 0;  // the listing it was last seen in
            Sizes sizes;
        };
        struct KeyHash {
            using is_transparent = void;
            std::size_t operator()(std::string_view s) const {
                return std::hash<std::string_view>{}(s);
            }
        };
        Group& Find(std::string_view key);

        bool keepSizes_;
        const Place* folder_ = nullptr;
        std::uint64_t listing_ = 0;
        std::vector<std::unique_ptr<Group>> groups_;
        std::unordered_map<std::string_view, Group*, KeyHash, std::equal_to<>> index_;
        Group* last_ = nullptr;  // neighbouring entries mostly share their extension
    };

    // A tally that keeps the files' sizes of every group when keepSizes is set.
    explicit GroupTally(bool keepSizes = false) : keepSizes_(keepSizes) {}

    // Whether the files' sizes are kept.
    bool KeepsSizes() const { return keepSizes_; }

    // Adds one worker's part (taken over) to what Join joins.
    void Take(Part&& part) { parts_.push_back(std::move(part)); }

    // Fills groups (empty) with one group per key of the parts, in the order of their first
    // entries in walking order, each with its count and size and no entries; sizes, when
    // given, gets the files' sizes of each group in that order (the folder group's none),
    // taken over from the parts block by block, so that no size is ever held twice.
    void Join(CGroupMap& groups, SizeLists* sizes);

  private:
    bool keepSizes_;
    std::vector<Part> parts_;
};
