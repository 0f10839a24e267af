#include "tool/run/SortedIdentitySet.h"

#include <algorithm>
#include <iterator>

namespace {

// How many wait to join the array: merging costs the array's size, so
// enough that it is seldom, few enough that they take little room.
constexpr std::size_t kMostFresh = 4096;

}  // namespace

bool SortedIdentitySet::insert(const platform::FileId& id)
{
    if (contains(id))
        return false;
    fresh_.insert(id);
    if (fresh_.size() >= kMostFresh) {
        std::vector<platform::FileId> joining(fresh_.begin(), fresh_.end());
        std::sort(joining.begin(), joining.end(), Less());
        std::vector<platform::FileId> merged;
        merged.reserve(sorted_.size() + joining.size());
        std::merge(sorted_.begin(), sorted_.end(), joining.begin(), joining.end(),
                   std::back_inserter(merged), Less());
        sorted_.swap(merged);
        fresh_.clear();
    }
    return true;
}

bool SortedIdentitySet::contains(const platform::FileId& id) const
{
    return fresh_.count(id) != 0 || std::binary_search(sorted_.begin(), sorted_.end(), id, Less());
}
