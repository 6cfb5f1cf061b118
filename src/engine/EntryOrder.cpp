#include "engine/EntryOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/EntryMap.h"
#include "engine/EntryTexts.h"
#include "engine/Mai.h"
#include "platform/Mbcs.h"
#include "platform/PathRules.h"

namespace {

// Folders before files; 0 when both are the same kind.
int FolderRule(const CMai& a, const CMai& b) {
    if (a.folder == b.folder) return 0;
    return a.folder ? -1 : 1;
}

int CompareForward(const CMai& a, const CMai& b, int column, const PathRules& rules) {
    const EntryNode& na = NodeOfEntry(a);
    const EntryNode& nb = NodeOfEntry(b);
    const Encoding enc = rules.GetEncoding();
    switch (column) {
        case 1:
            return mbcs::CompareNoCase(EntryExtText(na, rules), EntryExtText(nb, rules), enc);
        case 2: {
            std::string fa, fb;
            AppendEntryFolderText(na, rules, fa);
            AppendEntryFolderText(nb, rules, fb);
            return mbcs::CompareNoCase(fa, fb, enc);
        }
        case 3:
            if (int f = FolderRule(a, b)) return f;
            return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
        case 4:
            if (int f = FolderRule(a, b)) return f;
            return a.time > b.time ? -1 : a.time < b.time ? 1 : 0;
        default:
            if (int f = FolderRule(a, b)) return f;
            return mbcs::CompareNoCase(EntryNameText(na, rules), EntryNameText(nb, rules), enc);
    }
}

// A row with what its comparison needs: its kind (folder 0, file 1, above them the extension's
// rank when that comes first) and a key of 128 bits that orders as the column's text or value
// does; rows equal in both keep their order by their place before the sort. A name's key holds
// one stretch of its characters (more marks that the name goes on beyond it), so rows whose
// stretches are equal are sorted again by the next stretch.
struct Keyed {
    std::uint64_t hi, lo;
    CMai* row;
    std::uint32_t index : 31;  // the row's place before the sort
    std::uint32_t more : 1;
    std::uint32_t kind;
};

// A row and its place, for the passes that only read the rows' entries.
struct Visit {
    CMai* row;
    std::uint32_t index;
};

// The rows (as T, with its row and index set) in an order that reads their entries region by
// region: the rows of a 64 KiB stretch of nodes one after the other, in list order within it.
// Rows in a list order jump through a large count's nodes, and every jump waits for memory and
// for the page tables; in this order the rows of a region share the waits.
template <class T>
std::vector<T> InVisitOrder(const std::vector<CMai*>& rows) {
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> regionOf(rows.size());
    {
        std::unordered_map<std::uintptr_t, std::uint32_t> regions;
        std::uintptr_t last = 0;
        std::uint32_t lastRegion = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::uintptr_t region = reinterpret_cast<std::uintptr_t>(rows[i]) >> 16;
            if (i == 0 || region != last) {
                last = region;
                lastRegion = regions.try_emplace(region, static_cast<std::uint32_t>(regions.size()))
                                 .first->second;
            }
            regionOf[i] = lastRegion;
        }
        start.assign(regions.size() + 1, 0);
    }
    for (std::uint32_t r : regionOf) ++start[r + 1];
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<T> out(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        T& t = out[start[regionOf[i]]++];
        t.row = rows[i];
        t.index = static_cast<std::uint32_t>(i);
    }
    return out;
}

// Characters of a name's stretch: 16 single bytes of UTF-8, or 8 character codes of code
// page 932 (one or two bytes each).
int StretchCodes(Encoding enc) {
    return enc == Encoding::Cp932 ? 8 : 16;
}

// Sets k's key to stretch number stretch of name (its characters from stretch * StretchCodes
// on) with ASCII letters folded, packed so that keys order as mbcs::CompareNoCase orders the
// names wherever the stretches differ. Characters past the end are zeros, which no character
// code is, so a name that ends sorts before every longer one, as it does there.
void NameStretch(std::string_view name, std::size_t stretch, Encoding enc, Keyed& k) {
    std::uint64_t half[2] = {0, 0};
    if (enc != Encoding::Cp932) {
        // UTF-8 compares byte by byte.
        const std::size_t from = std::min(name.size(), stretch * 16);
        const std::size_t to = std::min(name.size(), from + 16);
        for (std::size_t i = from; i < from + 16; ++i) {
            const unsigned code =
                i < to ? mbcs::AsciiLower(static_cast<unsigned char>(name[i])) : 0u;
            std::uint64_t& h = half[i - from < 8 ? 0 : 1];
            h = (h << 8) | code;
        }
        k.hi = half[0];
        k.lo = half[1];
        k.more = to < name.size() ? 1 : 0;
        return;
    }
    const int codes = StretchCodes(enc);
    std::size_t i = 0;
    for (std::size_t skip = stretch * static_cast<std::size_t>(codes); skip > 0 && i < name.size();
         --skip)
        i += mbcs::CharLength(name, i, enc);
    for (int s = 0; s < codes; ++s) {
        unsigned code = 0;
        if (i < name.size()) {
            const std::size_t n = mbcs::CharLength(name, i, enc);
            code = static_cast<unsigned char>(name[i]);
            if (n == 2) code = (code << 8) | static_cast<unsigned char>(name[i + 1]);
            code = mbcs::AsciiLower(code);
            i += n;
        }
        std::uint64_t& h = half[s < codes / 2 ? 0 : 1];
        h = (h << 16) | code;
    }
    k.hi = half[0];
    k.lo = half[1];
    k.more = i < name.size() ? 1 : 0;
}

// Sorts keyed[begin, end) by kind and key, forward or reversed, equal rows by their place.
void SortKeyed(std::vector<Keyed>::iterator begin, std::vector<Keyed>::iterator end,
               bool reversed) {
    std::sort(begin, end, [reversed](const Keyed& x, const Keyed& y) {
        if (x.kind != y.kind) return (x.kind < y.kind) != reversed;
        if (x.hi != y.hi) return (x.hi < y.hi) != reversed;
        if (x.lo != y.lo) return (x.lo < y.lo) != reversed;
        return x.index < y.index;
    });
}

bool SameKey(const Keyed& x, const Keyed& y) {
    return x.kind == y.kind && x.hi == y.hi && x.lo == y.lo;
}

// Puts rows in the order of keyed.
void Permute(std::vector<CMai*>& rows, const std::vector<Keyed>& keyed) {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].row;
}

// Ranks of distinct texts in the order of CompareNoCase, texts that compare equal one rank.
std::vector<std::uint32_t> RankTexts(const std::vector<std::string_view>& texts, Encoding enc) {
    std::vector<std::uint32_t> order(texts.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        return mbcs::CompareNoCase(texts[x], texts[y], enc) < 0;
    });
    std::vector<std::uint32_t> rank(texts.size());
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && mbcs::CompareNoCase(texts[order[i - 1]], texts[order[i]], enc) != 0) ++r;
        rank[order[i]] = r;
    }
    return rank;
}

// Numbers the distinct extension texts as rows are visited; Ranked() then turns the numbers
// into ranks.
class ExtensionRanks {
  public:
    explicit ExtensionRanks(const PathRules& rules) : rules_(rules) {}

    std::uint32_t Number(const EntryNode& node) {
        const std::string_view ext = EntryExtText(node, rules_);
        // Most rows find their text in a small table by its length and end bytes; the rest
        // look it up by hash.
        unsigned slot = static_cast<unsigned>(ext.size()) * 31;
        if (!ext.empty())
            slot += static_cast<unsigned char>(ext.front()) * 7 +
                    static_cast<unsigned char>(ext.back());
        Recent& recent = recent_[slot % kRecent];
        if (recent.number != kNone && recent.text == ext) return recent.number;
        auto [it, added] = index_.try_emplace(ext, static_cast<std::uint32_t>(texts_.size()));
        if (added) texts_.push_back(ext);
        recent.text = ext;
        recent.number = it->second;
        return recent.number;
    }
    // The rank of each number, and the number of ranks.
    std::vector<std::uint32_t> Ranked(std::uint32_t& count) const {
        std::vector<std::uint32_t> rank = RankTexts(texts_, rules_.GetEncoding());
        count = 0;
        for (std::uint32_t r : rank) count = std::max(count, r + 1);
        return rank;
    }

  private:
    const PathRules& rules_;
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<std::string_view> texts_;
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    static constexpr unsigned kRecent = 64;
    struct Recent {
        std::string_view text;
        std::uint32_t number = kNone;
    };
    Recent recent_[kRecent];
};

// Puts rows in the order of rank (reversed: highest first), equal ranks in their present
// order: a counting sort, as stable as the comparison sort it stands for.
void SortByRank(std::vector<CMai*>& rows, const std::vector<std::uint32_t>& rank,
                std::uint32_t count, bool reversed) {
    std::vector<std::size_t> start(static_cast<std::size_t>(count) + 1, 0);
    auto bucket = [&](std::uint32_t r) { return reversed ? count - 1 - r : r; };
    for (std::uint32_t r : rank) ++start[bucket(r) + 1];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    std::vector<CMai*> sorted(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) sorted[start[bucket(rank[i])]++] = rows[i];
    rows.swap(sorted);
}

void SortByExtension(std::vector<CMai*>& rows, bool reversed, const PathRules& rules) {
    ExtensionRanks numbers(rules);
    std::vector<std::uint32_t> rank(rows.size());
    for (const Visit& v : InVisitOrder<Visit>(rows))
        rank[v.index] = numbers.Number(NodeOfEntry(*v.row));
    std::uint32_t count = 0;
    const std::vector<std::uint32_t> ranked = numbers.Ranked(count);
    for (std::uint32_t& r : rank) r = ranked[r];
    SortByRank(rows, rank, count, reversed);
}

void SortByFolder(std::vector<CMai*>& rows, bool reversed, const PathRules& rules) {
    // Siblings share their folder text, so it is made once per folder.
    std::unordered_map<std::uintptr_t, std::uint32_t> index;
    std::vector<std::string> folders;
    std::vector<std::uint32_t> rank(rows.size());
    std::uintptr_t last = 0;
    std::uint32_t lastNumber = 0;
    for (const Visit& v : InVisitOrder<Visit>(rows)) {
        const EntryNode& node = NodeOfEntry(*v.row);
        const std::uintptr_t owner = FolderTextOwner(node);
        if (owner != last) {
            auto [it, added] = index.try_emplace(owner, static_cast<std::uint32_t>(folders.size()));
            if (added) AppendEntryFolderText(node, rules, folders.emplace_back());
            last = owner;
            lastNumber = it->second;
        }
        rank[v.index] = lastNumber;
    }
    const std::vector<std::string_view> texts(folders.begin(), folders.end());
    const std::vector<std::uint32_t> ranked = RankTexts(texts, rules.GetEncoding());
    std::uint32_t count = 0;
    for (std::uint32_t r : ranked) count = std::max(count, r + 1);
    for (std::uint32_t& r : rank) r = ranked[r];
    SortByRank(rows, rank, count, reversed);
}

// The name sort: by the first stretch of every name, then each run of rows whose stretches
// were equal and whose names go on, by their next stretch, until every run is settled. Only
// the rows of such runs look at their names again. With byExtension the extension's rank
// comes before everything else.
void SortByName(std::vector<CMai*>& rows, bool byExtension, bool reversed, const PathRules& rules) {
    const Encoding enc = rules.GetEncoding();
    std::vector<Keyed> keyed = InVisitOrder<Keyed>(rows);
    {
        ExtensionRanks numbers(rules);
        for (Keyed& k : keyed) {
            const EntryNode& node = NodeOfEntry(*k.row);
            k.kind = (byExtension ? numbers.Number(node) * 2 : 0) + (k.row->folder ? 0 : 1);
            NameStretch(EntryNameText(node, rules), 0, enc, k);
        }
        if (byExtension) {
            std::uint32_t count = 0;
            const std::vector<std::uint32_t> ranked = numbers.Ranked(count);
            for (Keyed& k : keyed) k.kind = ranked[k.kind / 2] * 2 + (k.kind & 1);
        }
    }
    SortKeyed(keyed.begin(), keyed.end(), reversed);
    struct Run {
        std::size_t begin, end, stretch;
    };
    std::vector<Run> pending;
    auto findRuns = [&](std::size_t begin, std::size_t end, std::size_t stretch) {
        for (std::size_t i = begin; i < end;) {
            std::size_t j = i + 1;
            bool more = keyed[i].more;
            while (j < end && SameKey(keyed[i], keyed[j])) more |= keyed[j++].more;
            if (j - i > 1 && more) pending.push_back({i, j, stretch + 1});
            i = j;
        }
    };
    findRuns(0, keyed.size(), 0);
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        for (std::size_t i = run.begin; i < run.end; ++i)
            NameStretch(EntryNameText(NodeOfEntry(*keyed[i].row), rules), run.stretch, enc,
                        keyed[i]);
        SortKeyed(keyed.begin() + static_cast<std::ptrdiff_t>(run.begin),
                  keyed.begin() + static_cast<std::ptrdiff_t>(run.end), reversed);
        findRuns(run.begin, run.end, run.stretch);
    }
    Permute(rows, keyed);
}

// Sorts by a number per row (from value) after the folder rule.
template <class Value>
void SortByValue(std::vector<CMai*>& rows, bool reversed, Value value) {
    std::vector<Keyed> keyed = InVisitOrder<Keyed>(rows);
    for (Keyed& k : keyed) {
        const CMai& e = *k.row;
        k.more = 0;
        k.kind = e.folder ? 0 : 1;
        k.hi = value(e);
        k.lo = 0;
    }
    SortKeyed(keyed.begin(), keyed.end(), reversed);
    Permute(rows, keyed);
}

}  // namespace

int CompareEntries(const CMai& a, const CMai& b, const EntrySort& sort, const PathRules& rules) {
    const int result = CompareForward(a, b, sort.column, rules);
    return sort.reversed ? -result : result;
}

void SortEntries(std::vector<CMai*>& rows, const EntrySort& sort, const PathRules& rules) {
    switch (sort.column) {
        case 1:
            SortByExtension(rows, sort.reversed, rules);
            break;
        case 2:
            SortByFolder(rows, sort.reversed, rules);
            break;
        case 3:
            SortByValue(rows, sort.reversed, [](const CMai& e) { return e.size; });
            break;
        case 4:
            // Later first: the signed time turned into an unsigned one of the same order, then
            // inverted.
            SortByValue(rows, sort.reversed, [](const CMai& e) {
                return ~(static_cast<std::uint64_t>(e.time) ^ (std::uint64_t{1} << 63));
            });
            break;
        default:
            SortByName(rows, false, sort.reversed, rules);
            break;
    }
}

void SortEntriesByExtensionAndName(std::vector<CMai*>& rows, bool reversed,
                                   const PathRules& rules) {
    // By name, then stably by extension, is one sort by extension, then kind and name.
    SortByName(rows, true, reversed, rules);
}
