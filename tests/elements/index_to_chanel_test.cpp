/*
 * Checks that the router fires just the output whose number equals the incoming value read as an
 * integer. Every case gets a new router with three outputs and a recording probe on each, so one
 * call shows both that the right output fired and that the others stayed silent.
 */
#include <gtest/gtest.h>

#include "elements/THIIndexToChanel.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using IndexToChanel = DeliveryOn;

struct RouteCase {
    TData incoming;
    int channel;  // -1: none fires
};

TEST_F(IndexToChanel, FiresTheOutputNumberedByTheIncomingInteger)
{
    const RouteCase cases[] = {
        {TData(0), 0},   {TData(1), 1},     {TData(2), 2},   {TData(3), -1},
        {TData(-1), -1}, {TData(4096), -1}, {TData(1.5), 2},  // integers round ties to even
        {TData(2.5), 2}, {TData("1"), 1},   {TData(), 0},     // the empty value reads as 0
    };
    for (const RouteCase& c : cases) {
        THIIndexToChanel router(3);
        Probe outputs[3];
        for (int i = 0; i < 3; ++i)
            router.onChannel(i).link<&Probe::doRecord>(outputs[i]);

        router.doRoute(c.incoming);

        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(::testing::PrintToString(c.incoming) + ", output " + std::to_string(i));
            // Asserted because the check below reads seen[0]. For 1.5 the sizes must be 0, 0 and
            // 1.
            ASSERT_EQ(outputs[i].seen.size(), i == c.channel ? 1u : 0u);
            if (i == c.channel) {
                EXPECT_TRUE(outputs[i].seen[0].isEmpty());
            }
        }
    }
}

}  // namespace
