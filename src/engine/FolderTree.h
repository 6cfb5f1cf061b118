#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ByteTotal.h"
#include "engine/EntryMap.h"

class ExtensionColours;
class PathRules;

// The counted entries as a tree of folders, for the treemap: every entry once, each folder's
// children next to one another and largest first, under one root that stands for the counted
// items side by side. Nodes are numbered in breadth-first order from the root (0), so a node's
// children are the numbers from First(i) up to First(i + 1) and no node holds a list of its
// own: the tree costs 16 bytes per entry (the entry, where its children start with its colour,
// and its size).
class FolderTree {
  public:
    static constexpr std::uint32_t kRoot = 0;

    FolderTree() = default;

    // Builds the tree of every entry of entries (which must not change while this runs nor
    // while the tree is used): an entry's folder is the entry whose key is its key up to its
    // last separator, and an entry without one is a child of the root. Files are coloured by
    // the index colours gives their extension key under rules. Returns false, leaving the
    // tree empty, when stop became set on the way. May throw std::bad_alloc.
    bool Build(const CEntryMap& entries, const PathRules& rules, const ExtensionColours& colours,
               const std::atomic<bool>* stop = nullptr);

    // Forgets every node.
    void Clear();

    // Nodes, the root among them (0 when empty).
    std::uint32_t Count() const { return static_cast<std::uint32_t>(size_.size()); }
    bool Empty() const { return Count() <= 1; }

    // The entry of node i, or null for the root.
    const CMai* Entry(std::uint32_t i) const { return i ? &nodes_[i]->mai : nullptr; }
    const EntryNode* Node(std::uint32_t i) const { return nodes_[i]; }
    bool IsFolder(std::uint32_t i) const { return i == kRoot || nodes_[i]->mai.folder; }
    // The children of node i are First(i) up to End(i), largest first.
    std::uint32_t First(std::uint32_t i) const { return link_[i] & kFirstMask; }
    std::uint32_t End(std::uint32_t i) const { return link_[i + 1] & kFirstMask; }
    // The bytes below node i (a file's own), close enough for placing it.
    double Size(std::uint32_t i) const { return size_[i]; }
    // The exact bytes below node i, past 2^64 too, summed again (as many steps as it has
    // nodes below).
    ByteTotal ExactSize(std::uint32_t i) const;
    // The extension colour index of node i (ExtensionColours::kNone for a folder).
    std::uint8_t Colour(std::uint32_t i) const {
        return static_cast<std::uint8_t>(link_[i] >> kColourShift);
    }
    // The folder holding node i (the root for a counted item and for the root itself).
    std::uint32_t Parent(std::uint32_t i) const;
    // Whether node a is node d or one of the folders above it.
    bool Holds(std::uint32_t a, std::uint32_t d) const;
    // The full path of node i (empty for the root).
    std::string Path(std::uint32_t i) const;
    // The node whose entry is entry, or Count() when none (a step per node).
    std::uint32_t Find(const CMai* entry) const;

    // The bytes the tree keeps.
    std::size_t Bytes() const;

  private:
    static constexpr int kColourShift = 27;
    static constexpr std::uint32_t kFirstMask = (1u << kColourShift) - 1;

    std::vector<const EntryNode*> nodes_;  // by node number; null for the root
    std::vector<std::uint32_t> link_;      // First() in the low bits, Colour() above; one more
    std::vector<float> size_;
};
