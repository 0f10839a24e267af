/*
 * Steps THICounter with doNext and checks the sequence it sends from onCount: counting up,
 * restarting at the minimum once past the maximum, and staying correct at the top of the 32-bit
 * range.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "elements/THICounter.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using Counter = DeliveryOn;

// Call this once per counter: the probe it links is local and ends with the call.
std::vector<TData> counts(THICounter& counter, int steps)
{
    Probe out;
    counter.onCount.link<&Probe::doRecord>(out);
    for (int i = 0; i < steps; ++i)
        counter.doNext(TData());
    return out.seen;
}

TEST_F(Counter, CountsUpAndWrapsToMinOncePastMax)
{
    THICounter frames(0, 85, 1);
    EXPECT_EQ(frames.Current(), TData(0));
    const std::vector<TData> seen = counts(frames, 88);
    // Index i holds the value after step i + 1, so index 84 is the maximum itself, which is still
    // sent.
    EXPECT_EQ(seen[0], TData(1));
    EXPECT_EQ(seen[84], TData(85));
    EXPECT_EQ(seen[85], TData(0));  // the 86th step starts the pass again
    EXPECT_EQ(seen[87], TData(2));
    EXPECT_EQ(frames.Current(), TData(2));
}

TEST_F(Counter, StepsThatJumpPastMaxWrapAndLargeStepsDoNotOverflow)
{
    THICounter even(10, 15, 2);
    // 14 + 2 is past 15, and the count restarts at exactly 10; the excess is not carried over.
    EXPECT_EQ(counts(even, 4), (std::vector<TData>{TData(12), TData(14), TData(10), TData(12)}));

    const int32_t top = std::numeric_limits<int32_t>::max();
    THICounter huge(0, top, top);
    EXPECT_EQ(counts(huge, 3), (std::vector<TData>{TData(top), TData(0), TData(top)}));
}

}  // namespace
