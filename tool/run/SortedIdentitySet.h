#pragma once
// A set of identities that lie far apart, as the folders of a tree do (a
// file system spreads new folders over the disk): sixteen bytes each, in
// one sorted sequence, where a set of blocks (IdentitySet.h) would spend a
// block on each. The newest wait in a small hash set, a sixteenth of the
// sequence at most, and are merged into it in place: the sequence is kept
// in chunks (a deque), so that it grows without ever being copied whole.

#include <cstdint>
#include <deque>
#include <unordered_set>

#include "tool/platform/Platform.h"

class SortedIdentitySet {
public:
    // False when id was there already.
    bool insert(const platform::FileId& id);
    bool contains(const platform::FileId& id) const;

private:
    struct Less {
        bool operator()(const platform::FileId& a, const platform::FileId& b) const
        {
            return a.device != b.device ? a.device < b.device : a.index < b.index;
        }
    };
    struct Hash {
        std::size_t operator()(const platform::FileId& id) const noexcept
        {
            return std::hash<std::uint64_t>()(id.index * 0x9E3779B97F4A7C15ull ^ id.device);
        }
    };

    std::deque<platform::FileId> sorted_;
    std::unordered_set<platform::FileId, Hash> fresh_;
};
