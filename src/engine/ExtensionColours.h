#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTarget;

// Which extensions get a colour of their own in the treemap, its legend and the share bars: the
// groups with the most bytes, one colour each, and one grey for every other group.
class ExtensionColours {
  public:
    // The colours to give out. Paul Tol's muted scheme: nine hues that stay apart for the
    // common colour-vision deficiencies and keep their contrast on light and dark backgrounds.
    static constexpr int kColours = 9;
    // The index of the grey every group after the first kColours shares.
    static constexpr std::uint8_t kGrey = kColours;
    // The index of what has no extension colour at all (a folder).
    static constexpr std::uint8_t kNone = 31;

    // No group coloured: every key is grey.
    ExtensionColours() = default;

    // Ranks groups (not owned, any order) by size, largest first, ties in key order; the folder
    // group and groups without bytes are left out, as they take no area.
    static ExtensionColours Rank(const std::vector<const CTarget*>& groups);

    // The colour index of an extension key: its rank when below kColours, else kGrey;
    // kNone for the folder key.
    std::uint8_t IndexOf(std::string_view key) const;

    // The keys that have a colour, in rank order (colour i is Keys()[i]'s).
    const std::vector<std::string>& Keys() const { return keys_; }

    // The colour of an index as 0xRRGGBB: kGrey and kNone give the grey.
    static std::uint32_t Rgb(std::uint8_t index);

  private:
    std::vector<std::string> keys_;
};
