/*
 * Drives a THITimer and records what its events deliver in Probe objects linked before the ticks.
 * The counts come from tick(), which asks for an exact number of ticks; one test instead polls
 * until a real tick arrives. Delivery is on through the fixture, and one test turns it off for a
 * scope.
 */
#include <vector>

#include <gtest/gtest.h>

#include "status/THITimer.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"
#include "tests/support/TestWindows.h"
#include "tests/support/TimerTicks.h"

namespace {

using Timer = DeliveryOn;

TEST_F(Timer, EveryTickFiresOnTimerWithTheEmptyValue)
{
    THITimer timer(70, 0);
    Probe ticks;
    timer.onTimer.link<&Probe::doRecord>(ticks);
    ASSERT_TRUE(timerWindow());
    tick(3);
    EXPECT_EQ(ticks.seen, std::vector<TData>(3, TData()));
}

TEST_F(Timer, TicksWhileDeliveryIsOffReachNothing)
{
    THITimer timer(70, 0);
    Probe ticks;
    timer.onTimer.link<&Probe::doRecord>(ticks);
    {
        // Ticks that come while delivery is off are lost, not kept for later: two here and one
        // after the block leave a single record.
        ScopedDelivery off(false);
        tick(2);
    }
    tick();
    EXPECT_EQ(ticks.seen.size(), 1u);
}

TEST_F(Timer, RunsFromConstructionOnTheMessageQueue)
{
    THITimer timer(70, 0);
    Probe ticks;
    timer.onTimer.link<&Probe::doRecord>(ticks);
    // A real tick, serviced by an ordinary message loop.
    EXPECT_TRUE(pollFor([&] { return !ticks.seen.empty(); }));
}

TEST_F(Timer, ATickLimitStopsItAndFiresOnStopOnce)
{
    // Limit 0 means no limit. With limit 3 the third tick still fires onTimer, and the other 197
    // add nothing.
    const struct {
        int32_t limit;
        size_t ticksSeen;
        size_t stops;
    } cases[] = {{0, 200, 0}, {1, 1, 1}, {3, 3, 1}};
    for (const auto& c : cases) {
        THITimer timer(70, c.limit);
        Probe ticks, stops;
        timer.onTimer.link<&Probe::doRecord>(ticks);
        timer.onStop.link<&Probe::doRecord>(stops);
        tick(200);
        EXPECT_EQ(ticks.seen.size(), c.ticksSeen) << "limit " << c.limit;
        EXPECT_EQ(stops.seen.size(), c.stops) << "limit " << c.limit;
    }
}

TEST_F(Timer, ItsWindowGoesWithIt)
{
    {
        THITimer timer(70, 0);
        EXPECT_TRUE(timerWindow());
    }
    EXPECT_FALSE(timerWindow());
}

}  // namespace
