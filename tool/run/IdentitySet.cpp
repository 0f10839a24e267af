/*
 * Splits each identity into a block key and a low 16-bit number, and keeps the numbers of a block
 * in one of three forms. insert moves a block from a single run to a list and then to a bitmap,
 * never back by itself. Whether more and bits are set tells insert and contains which form is in
 * use.
 */
#include "tool/run/IdentitySet.h"

#include <algorithm>

namespace {

// A list of this many runs takes as much room as the bitmap.
constexpr std::size_t kMostRuns = 65536 / 8 / 4;

// Needs runs sorted and apart. In 2–4 and 8–9, low 5 finds 8–9, the one run that could still hold
// it.
template <typename Runs>
auto firstEndingAtOrAfter(Runs& runs, std::uint16_t low)
{
    return std::lower_bound(runs.begin(), runs.end(), low,
                            [](const auto& run, std::uint16_t n) { return run.last < n; });
}

}  // namespace

bool IdentitySet::insert(const platform::FileId& id)
{
    // The cast keeps the low 16 bits: index 65541 is number 5 in block 1.
    const auto low = static_cast<std::uint16_t>(id.index);
    // A new block starts with low as its only run, so nothing is left to add.
    const auto [found, made] =
        blocks_.try_emplace({id.device, id.index >> 16}, Block{{low, low}, {}});
    if (made)
        return true;
    Block& block = found->second;
    if (!block.more) {
        Run& only = block.only;
        if (only.first <= low && low <= only.last)
            return false;
        // The sum is an int, so a run ending at 65535 gives 65536 and does not wrap round to 0.
        if (only.last + 1 == low) {
            only.last = low;
        } else if (low + 1 == only.first) {
            only.first = low;
        } else {
            // From here on the list counts, and only is no longer read.
            block.more = std::make_unique<Crowd>();
            block.more->runs.push_back(only);
            insertRun(block.more->runs, low);
        }
        return true;
    }
    Crowd& crowd = *block.more;
    if (crowd.bits) {
        if (crowd.bits->test(low))
            return false;
        crowd.bits->set(low);
        return true;
    }
    if (!insertRun(crowd.runs, low))
        return false;
    // The limit works out at 2048 runs, so the 2049th brings the change.
    if (crowd.runs.size() > kMostRuns) {
        crowd.bits = std::make_unique<std::bitset<65536>>();
        for (const Run& run : crowd.runs) {
            // n is wider than the numbers: 16 bits would wrap after 65535 and the loop would not
            // end.
            for (std::uint32_t n = run.first; n <= run.last; ++n)
                crowd.bits->set(n);
        }
        crowd.runs = {};
    }
    return true;
}

// Puts low among the runs, joining those it touches; false when there.
bool IdentitySet::insertRun(std::vector<Run>& runs, std::uint16_t low)
{
    const auto next = firstEndingAtOrAfter(runs, low);
    if (next != runs.end() && next->first <= low)
        return false;
    const bool endsBefore = next != runs.begin() && std::prev(next)->last + 1 == low;
    const bool startsAfter = next != runs.end() && next->first == low + 1;
    if (endsBefore && startsAfter) {
        // With 2–4 and 6–9, adding 5 stretches the first run to 9 and drops the second.
        std::prev(next)->last = next->last;
        runs.erase(next);
    } else if (endsBefore) {
        std::prev(next)->last = low;
    } else if (startsAfter) {
        next->first = low;
    } else {
        // Going in before next keeps the list sorted, as the search requires.
        runs.insert(next, Run{low, low});
    }
    return true;
}

bool IdentitySet::contains(const platform::FileId& id) const
{
    const auto found = blocks_.find({id.device, id.index >> 16});
    if (found == blocks_.end())
        return false;
    const Block& block = found->second;
    const auto low = static_cast<std::uint16_t>(id.index);
    if (!block.more)
        return block.only.first <= low && low <= block.only.last;
    if (block.more->bits)
        return block.more->bits->test(low);
    // The run found ends at low or later, so it holds low exactly when it doesn't start after it.
    const auto run = firstEndingAtOrAfter(block.more->runs, low);
    return run != block.more->runs.end() && run->first <= low;
}
