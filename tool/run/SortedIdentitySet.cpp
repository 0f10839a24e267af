#include "tool/run/SortedIdentitySet.h"

#include <algorithm>

namespace {

// The fewest that join the sequence at once. Merging costs the sequence's
// size, so a sixteenth of it at a time keeps the work per identity small
// and the room of those waiting, some forty bytes each, a few bytes an
// identity.
constexpr std::size_t kFewestJoining = 256;

}  // namespace

bool SortedIdentitySet::insert(const platform::FileId& id)
{
    if (contains(id))
        return false;
    fresh_.insert(id);
    if (fresh_.size() >= std::max(kFewestJoining, sorted_.size() / 16)) {
        const std::size_t before = sorted_.size();
        sorted_.insert(sorted_.end(), fresh_.begin(), fresh_.end());
        std::sort(sorted_.begin() + before, sorted_.end(), Less());
        // Takes room for the smaller part alone: the newcomers.
        std::inplace_merge(sorted_.begin(), sorted_.begin() + before, sorted_.end(), Less());
        fresh_.clear();
    }
    return true;
}

bool SortedIdentitySet::contains(const platform::FileId& id) const
{
    return fresh_.count(id) != 0 || std::binary_search(sorted_.begin(), sorted_.end(), id, Less());
}
