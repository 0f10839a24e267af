/*
 * Checks the elements that store, fetch and spread values: a memory that announces what it stores,
 * a getter that passes on its source's current value, a sender of a constant and a hub with
 * several outputs. Probes record what the events deliver. The last test leads one output back to
 * the sender, so the value changes while the hub is still handing it on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "elements/THIDoData.h"
#include "elements/THIGetData.h"
#include "elements/THIHub.h"
#include "elements/THIMemory.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using MemoryAndFanOut = DeliveryOn;

TEST_F(MemoryAndFanOut, MemoryHoldsItsDefaultUntilAValueIsStored)
{
    THIMemory status(TData("Drop Files Here"));
    THIMemory list;
    Probe out;
    status.onData.link<&Probe::doRecord>(out);
    EXPECT_EQ(status.Value(), TData("Drop Files Here"));
    EXPECT_TRUE(list.Value().isEmpty());

    status.doValue(TData("26 -> 21. OK!"));

    EXPECT_EQ(status.Value(), TData("26 -> 21. OK!"));
    // One entry: the default given at construction is readable but is not sent.
    EXPECT_EQ(out.seen, std::vector<TData>{TData("26 -> 21. OK!")});
}

TEST_F(MemoryAndFanOut, GetterReadsItsSourceAtEachRead)
{
    THIMemory memory(TData(1));
    THIGetData reader;
    EXPECT_TRUE(reader.Out1().isEmpty());  // unlinked
    reader.Source.link<&THIMemory::Value>(memory);
    EXPECT_EQ(reader.Out1(), TData(1));
    // No event reaches the reader here. It sees the new value because it asks its source again.
    memory.doValue(TData("two"));
    EXPECT_EQ(reader.Out1(), TData("two"));
    EXPECT_EQ(reader.Out2(), TData("two"));
}

TEST_F(MemoryAndFanOut, DoDataSendsItsConstantWhateverArrives)
{
    THIDoData topmostOff(TData(0));
    Probe out;
    topmostOff.onData.link<&Probe::doRecord>(out);
    topmostOff.doData(TData());
    topmostOff.doData(TData("x"));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(out.seen, (std::vector<TData>{TData(0), TData(0)}));
}

// Fires an event with a reference to a value it keeps, as an element that
// hands on its own state does; doChange changes that value.
struct Holder {
    explicit Holder(TData held) : held(std::move(held)) {}
    TData held;
    Event onOut;
    void send() { onOut.fire(held); }
    void doChange(const TData&) { held = TData("changed"); }
};

TEST_F(MemoryAndFanOut, HubFiresInOrderAndEachOutputGetsTheValueAsItArrived)
{
    std::vector<std::string> log;
    Holder source(TData("tick"));
    THIHub hub(3);
    // The three probes write to one log under their own prefixes, which makes the order across the
    // outputs visible.
    Probe first("1=", log), second("2=", log), third("3=", log);
    source.onOut.link<&THIHub::doEvent>(hub);
    hub.onEvent(1).link<&Probe::doRecord>(first);
    hub.onEvent(2).link<&Probe::doRecord>(second);
    hub.onEvent(3).link<&Probe::doRecord>(third);
    // The first output changes the value its caller holds.
    first.onRecord.link<&Holder::doChange>(source);

    source.send();

    // If the hub handed on the reference it was given, the second and third outputs would log
    // "changed", because doChange has run by then.
    EXPECT_EQ(log, (std::vector<std::string>{"1=tick", "2=tick", "3=tick"}));
}

}  // namespace
