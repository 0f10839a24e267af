#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/THIDoData.h"
#include "elements/THIGetData.h"
#include "elements/THIHub.h"
#include "elements/THIMemory.h"
#include "tests/elements/Probes.h"

namespace {

using MemoryAndFanOut = DeliveryOn;

TEST_F(MemoryAndFanOut, MemoryHoldsItsDefaultUntilAValueIsStored)
{
    THIMemory status(TData("Drop Files Here"));
    THIMemory list;
    Recorder out;
    status.onData.link<&Recorder::doRecord>(out);
    EXPECT_EQ(status.Value(), TData("Drop Files Here"));
    EXPECT_TRUE(list.Value().isEmpty());

    status.doValue(TData("26 -> 21. OK!"));

    EXPECT_EQ(status.Value(), TData("26 -> 21. OK!"));
    EXPECT_EQ(out.values, std::vector<TData>{TData("26 -> 21. OK!")});
}

TEST_F(MemoryAndFanOut, GetterReadsItsSourceAtEachRead)
{
    THIMemory memory(TData(1));
    THIGetData reader;
    EXPECT_TRUE(reader.Out1().isEmpty());  // unlinked
    reader.Source.link<&THIMemory::Value>(memory);
    EXPECT_EQ(reader.Out1(), TData(1));
    memory.doValue(TData("two"));
    EXPECT_EQ(reader.Out1(), TData("two"));
    EXPECT_EQ(reader.Out2(), TData("two"));
}

TEST_F(MemoryAndFanOut, DoDataSendsItsConstantWhateverArrives)
{
    THIDoData topmostOff(TData(0));
    Recorder out;
    topmostOff.onData.link<&Recorder::doRecord>(out);
    topmostOff.doData(TData());
    topmostOff.doData(TData("x"));
    EXPECT_EQ(out.values, (std::vector<TData>{TData(0), TData(0)}));
}

// Logs each call, and on its first call overwrites the value its caller holds.
struct Step {
    Step(std::string name, std::vector<std::string>* log, TData* clobber = nullptr)
        : name(std::move(name)), log(log), clobber(clobber)
    {
    }
    std::string name;
    std::vector<std::string>* log;
    TData* clobber;
    void doStep(const TData& value)
    {
        log->push_back(name + "=" + value.toText());
        if (clobber)
            *clobber = TData("changed");
    }
};

// Fires an event with a reference to a value it keeps, as an element that
// hands on its own state does.
struct Holder {
    explicit Holder(TData held) : held(std::move(held)) {}
    TData held;
    Event onOut;
    void send() { onOut.fire(held); }
};

TEST_F(MemoryAndFanOut, HubFiresInOrderAndEachOutputGetsTheValueAsItArrived)
{
    std::vector<std::string> log;
    Holder source(TData("tick"));
    THIHub hub(3);
    Step first("1", &log, &source.held), second("2", &log), third("3", &log);
    source.onOut.link<&THIHub::doEvent>(hub);
    hub.onEvent(1).link<&Step::doStep>(first);
    hub.onEvent(2).link<&Step::doStep>(second);
    hub.onEvent(3).link<&Step::doStep>(third);

    source.send();

    EXPECT_EQ(log, (std::vector<std::string>{"1=tick", "2=tick", "3=tick"}));
}

}  // namespace
