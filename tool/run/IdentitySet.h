#pragma once
// A set of file identities that stays small however many it holds. A run
// may have to remember every file of a large library (a check remembers
// what it would have lowered, for a later name of the same file) and every
// folder it searched. A file system numbers the files made together, as the
// files of a folder mostly are, one after another: the identities are kept
// in blocks of 65,536 numbers, each a run of consecutive numbers while it
// holds one, then a sorted list of runs (four bytes a run, however long),
// and once it holds many runs, a bitmap of 8 KB. An identity far from any
// other costs a block, some fifty bytes: identities that lie far apart, as
// folders' do, are kept in a SortedIdentitySet.

#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tool/platform/Platform.h"

class IdentitySet {
public:
    // False when id was there already.
    bool insert(const platform::FileId& id);
    bool contains(const platform::FileId& id) const;
    bool empty() const { return blocks_.empty(); }
    void clear() { blocks_.clear(); }

private:
    struct BlockKey {
        std::uint64_t device;
        std::uint64_t high;  // the index less its low 16 bits
        bool operator==(const BlockKey& other) const
        {
            return device == other.device && high == other.high;
        }
    };
    // Cheap and never throwing, so that the map need not keep each key's
    // hash beside it.
    struct BlockKeyHash {
        std::size_t operator()(const BlockKey& key) const noexcept
        {
            return std::hash<std::uint64_t>()(key.high * 0x9E3779B97F4A7C15ull ^ key.device);
        }
    };
    struct Run {
        std::uint16_t first;
        std::uint16_t last;  // included
    };
    struct Crowd {
        std::vector<Run> runs;                     // sorted, while they are few
        std::unique_ptr<std::bitset<65536>> bits;  // once they are many
    };
    struct Block {
        Run only;                     // the one run, while there is one
        std::unique_ptr<Crowd> more;  // once there are more
    };

    static bool insertRun(std::vector<Run>& runs, std::uint16_t low);

    std::unordered_map<BlockKey, Block, BlockKeyHash> blocks_;
};
