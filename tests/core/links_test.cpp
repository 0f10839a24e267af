#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Link.h"
#include "core/Startup.h"

namespace {

// A recording element: its operation logs what arrives and fires onOut.
struct Recorder {
    Recorder(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    std::string name;
    std::vector<std::string>* log;
    Event onOut;
    void doIn(const TData& value)
    {
        log->push_back(name + ":" + value.toText());
        onOut.fire(value);
    }
};

struct Source {
    int reads = 0;
    TData Value() { return TData(++reads); }
};

class Links : public ::testing::Test {
protected:
    void SetUp() override { setDelivery(true); }
    void TearDown() override { setDelivery(false); }
};

TEST_F(Links, EventsRunDepthFirst)
{
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log}, c{"c", &log};
    Event first, second;
    first.link<&Recorder::doIn>(a);
    a.onOut.link<&Recorder::doIn>(b);
    second.link<&Recorder::doIn>(c);
    first.fire(TData(1));
    second.fire(TData(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:2"}));
}

TEST_F(Links, DeliveryOffStopsEventsAndReads)
{
    std::vector<std::string> log;
    Recorder a{"a", &log};
    Source source;
    Event event;
    DataInput input;
    event.link<&Recorder::doIn>(a);
    input.link<&Source::Value>(source);

    setDelivery(false);
    event.fire(TData(1));
    EXPECT_TRUE(input.read().isEmpty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(source.reads, 0);

    setDelivery(true);
    event.fire(TData(1));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Links, DataLinksAreReadAfreshEachTime)
{
    Source source;
    DataInput input;
    input.link<&Source::Value>(source);
    EXPECT_EQ(input.read().toInt(), 1);
    EXPECT_EQ(input.read().toInt(), 2);
}

TEST_F(Links, InputRuleLinkThenSettingThenIncomingUsedOnce)
{
    Source source;
    DataInput linked, unlinked1, unlinked2, withSetting;
    linked.link<&Source::Value>(source);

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
    std::vector<std::string> log;
    Recorder first{"first", &log}, second{"second", &log};
    Source source;
    EXPECT_DEATH(
        {
            Event event;
            event.link<&Recorder::doIn>(first);
            event.link<&Recorder::doIn>(second);
        },
        "an event is linked a second time");
    EXPECT_DEATH(
        {
            DataInput input;
            input.link<&Source::Value>(source);
            input.link<&Source::Value>(source);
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
