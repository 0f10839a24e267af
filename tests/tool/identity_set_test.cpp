// The compact sets of file identities hold exactly what was put in them,
// whatever the order: as runs merge and a crowded block turns into a
// bitmap, and as the newest join the sorted sequence.

#include <algorithm>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "tool/run/IdentitySet.h"
#include "tool/run/SortedIdentitySet.h"

namespace {

// The order of the indexes is part of the case, since it decides how the sets grow and join their
// runs.
struct Insertions {
    const char* name;
    std::vector<std::uint64_t> indexes;
};

std::vector<std::uint64_t> shuffled(std::vector<std::uint64_t> indexes)
{
    // The fixed seed repeats the same order from run to run, so a failure can be reproduced.
    std::shuffle(indexes.begin(), indexes.end(), std::mt19937(7));
    return indexes;
}

// The last index is first + (count - 1) * step: range(3, 3000, 3) gives 3, 6 and so on up to 9000.
std::vector<std::uint64_t> range(std::uint64_t first, std::uint64_t count, std::uint64_t step)
{
    std::vector<std::uint64_t> indexes;
    for (std::uint64_t i = 0; i < count; ++i)
        indexes.push_back(first + i * step);
    return indexes;
}

// Empty, as it only carries the type: both sets must meet the same expectations through the same
// insert and contains.
template <typename Set>
class IdentitySetTest : public ::testing::Test {
};
using Sets = ::testing::Types<IdentitySet, SortedIdentitySet>;
TYPED_TEST_SUITE(IdentitySetTest, Sets);

TYPED_TEST(IdentitySetTest, HoldsWhatWasInsertedAndNothingElse)
{
    for (const Insertions& each :
         {Insertions{"runs that meet from both sides", {5, 7, 6, 9, 8, 4, 10, 3}},
          Insertions{"the ends of a block", {0, 65535, 65536, 1, 65534, 131071}},
          Insertions{"consecutive, in order", range(1000, 5000, 1)},
          Insertions{"consecutive, shuffled", shuffled(range(70000, 5000, 1))},
          Insertions{"apart, enough for a bitmap", shuffled(range(3, 3000, 3))},
          Insertions{"far apart", {1, 1ull << 40, (1ull << 40) + 1, ~0ull}},
          Insertions{"far apart, more than wait to join the sequence", range(5, 9000, 70001)}}) {
        TypeParam set;
        std::set<std::uint64_t> expected;
        for (const std::uint64_t index : each.indexes) {
            // The std::set is the model: insert must return true just when the index is new. The
            // repeat on the next line must then return false, whatever form the set has taken by
            // now.
            EXPECT_EQ(expected.insert(index).second, set.insert({2, index})) << each.name;
            EXPECT_FALSE(set.insert({2, index})) << each.name;
        }
        const std::uint64_t last = *expected.rbegin();
        // Probes in and around the contents, with the model giving the answer. When last is ~0ull,
        // last + 1 wraps round to 0, which that case does not hold.
        for (const std::uint64_t index :
             std::vector<std::uint64_t>{0, 2, 11, last, last + 1, 131072}) {
            EXPECT_EQ(expected.count(index) != 0, set.contains({2, index}))
                << each.name << ", " << index;
        }
        for (const std::uint64_t index : expected) {
            EXPECT_TRUE(set.contains({2, index})) << each.name << ", " << index;
            EXPECT_FALSE(set.contains({3, index})) << each.name << ", another device";
            // Looks just past the end of each run, where a wrongly merged run would show. With 0,
            // 1, 65534, 65535, 65536 and 131071 inserted, that is 2, 65537 and 131072.
            if (expected.count(index + 1) == 0) {
                EXPECT_FALSE(set.contains({2, index + 1})) << each.name << ", " << index + 1;
            }
        }
    }
}

}  // namespace
