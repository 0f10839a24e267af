/*
 * Checks the two-way traffic between a container host and the child its creator makes: work calls
 * and data reads go down through numbered points, events come up through the host's event links.
 * Probes at both ends record what arrives.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/Container.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

// A child with one work point, one data point and one event point.
struct Child : ChildSchema {
    Child()
    {
        ports_.setPointCounts(1, 1);
        ports_.workLink(0).link<&Probe::doRecord>(target);
        ports_.dataLink(0).link<&Probe::Value>(target);
    }
    PointTable& ports() override { return ports_; }
    Probe target{TData(21)};
    PointTable ports_;
};

using Container = DeliveryOn;

TEST_F(Container, PointsReachTheChildAndEventsReachTheParent)
{
    ContainerHost host(1);
    Child* child = nullptr;
    host.setCreator([&] {
        auto made = std::make_unique<Child>();
        child = made.get();
        return made;
    });
    // The creator fills in child, so it must have run within setCreator, before any point is used.
    // The host receives the ownership; the raw pointer is only for looking inside.
    ASSERT_NE(child, nullptr);

    Event fromParent;
    fromParent.link<&WorkPoint::doWork>(host.workPoint(0));
    fromParent.fire(TData("0"));
    EXPECT_EQ(child->target.seen, std::vector<TData>{TData("0")});

    DataInput version;
    version.link<&DataPoint::Value>(host.dataPoint(0));
    EXPECT_EQ(version.read(), TData(21));

    Probe parentTarget;
    host.eventLink(0).link<&Probe::doRecord>(parentTarget);
    Event fromChild;
    fromChild.link<&EventPoint::doEvent>(child->ports().eventPoint(0));
    fromChild.fire();
    EXPECT_EQ(parentTarget.seen.size(), 1u);
}

// The child has nothing at indexes 5 and 3: the read must give the empty value, and the other two
// calls must simply return.
TEST_F(Container, PointsOutsideTheTableDoNothing)
{
    ContainerHost host(0);
    host.setCreator([] { return std::make_unique<Child>(); });
    host.callWork(5, TData(1));
    EXPECT_TRUE(host.readData(5).isEmpty());
    host.fireEvent(3, TData(1));
}

}  // namespace
