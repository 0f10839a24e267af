/*
 * Checks how events and data inputs behave once linked: the order of delivery, the switch that
 * turns delivery off, fresh reads, the fallback rule of an input and the refusal of a second link.
 * The startup list is checked here too. Probes stand at the far ends and record calls or count
 * reads.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Link.h"
#include "core/Startup.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using Links = DeliveryOn;

// a fires its own event while first.fire is still running, so b logs before the call returns and
// before second fires.
TEST_F(Links, EventsRunDepthFirst)
{
    std::vector<std::string> log;
    Probe a{"a:", log}, b{"b:", log}, c{"c:", log};
    Event first, second;
    first.link<&Probe::doRecord>(a);
    a.onRecord.link<&Probe::doRecord>(b);
    second.link<&Probe::doRecord>(c);
    first.fire(TData(1));
    second.fire(TData(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:2"}));
}

TEST_F(Links, DeliveryOffStopsEventsAndReads)
{
    Probe target, source;
    Event event;
    DataInput input;
    event.link<&Probe::doRecord>(target);
    input.link<&Probe::Count>(source);

    {
        ScopedDelivery off(false);
        event.fire(TData(1));
        EXPECT_TRUE(input.read().isEmpty());
        EXPECT_TRUE(target.seen.empty());
        // The source is not even asked while delivery is off. The single entry seen afterwards
        // shows that the suppressed event was dropped, not queued.
        EXPECT_EQ(source.reads, 0);
    }
    event.fire(TData(1));
    EXPECT_EQ(target.seen.size(), 1u);
}

// Count rises with each read, so a cached value would give 1 twice.
TEST_F(Links, DataLinksAreReadAfreshEachTime)
{
    Probe source;
    DataInput input;
    input.link<&Probe::Count>(source);
    EXPECT_EQ(input.read().toInt(), 1);
    EXPECT_EQ(input.read().toInt(), 2);
}

TEST_F(Links, InputRuleLinkThenSettingThenIncomingUsedOnce)
{
    Probe source;
    DataInput linked, unlinked1, unlinked2, withSetting;
    linked.link<&Probe::Count>(source);

    // All four reads share this one value, so their order matters: the first two are served by
    // link and setting and leave it alone, the third takes it, and the fourth finds nothing. The
    // settings "" and 0 count as not given, while a single space does.
    Incoming incoming(TData("in"));
    EXPECT_EQ(linked.read(TData("setting"), incoming).toInt(), 1);    // link wins
    EXPECT_EQ(withSetting.read(TData(" "), incoming).toText(), " ");  // then setting
    EXPECT_EQ(unlinked1.read(TData(""), incoming).toText(), "in");    // then incoming
    EXPECT_TRUE(unlinked2.read(TData(0), incoming).isEmpty());        // used up
}

// A second link would silently rewire the schema. The check is no assert:
// it stops the program in every build, the one that ships included.
TEST(LinksDeathTest, ASecondLinkStopsTheProgramAndSaysWhy)
{
    Probe first, second, source;
    EXPECT_DEATH(
        {
            Event event;
            event.link<&Probe::doRecord>(first);
            event.link<&Probe::doRecord>(second);
        },
        "an event is linked a second time");
    // Linking the same source again counts as a second link too.
    EXPECT_DEATH(
        {
            DataInput input;
            input.link<&Probe::Value>(source);
            input.link<&Probe::Value>(source);
        },
        "a data input is linked a second time");
}

TEST(StartupList, RunsInRegistrationOrderAndForgetsFreedEntries)
{
    std::vector<int> order;
    StartupEntry first([&] { order.push_back(1); });
    {
        StartupEntry gone([&] { order.push_back(99); });
    }
    StartupEntry second([&] { order.push_back(2); });
    runStartupList();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
