/*
 * Checks subtraction where an operand comes from its link, its setting or the value that starts
 * the calculation, and where the result is both sent by an event and kept for reading. Every case
 * builds a new element, links A if the case gives a value for it, and calculates once.
 */
#include <optional>

#include <gtest/gtest.h>

#include "elements/THIMath.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using Math = DeliveryOn;

struct SubtractCase {
    std::optional<TData> aLink;  // the value A's link gives, if linked
    TData aSetting;
    TData bSetting;
    TData incoming;
    ResultKind kind;
    TData expected;
};

TEST_F(Math, SubtractsBFromAAndHandsOnTheResultKind)
{
    const SubtractCase cases[] = {
        {TData(22), TData(0.0), TData(9.0), TData(22), ResultKind::Real, TData(13.0)},
        {TData(0), TData(0.0), TData(9.0), TData(0), ResultKind::Real, TData(-9.0)},
        {TData(12.5), TData(0.0), TData(10.0), TData(), ResultKind::Integer, TData(2)},
        {TData(13.5), TData(0.0), TData(10.0), TData(), ResultKind::Integer, TData(4)},
        {TData(-0.5), TData(0.0), TData(0.0), TData(), ResultKind::Integer, TData(0)},
        // Unlinked, A's zero setting counts as not given: A takes the
        // incoming value, and B, with a setting, does not need it.
        {{}, TData(0.0), TData(9.0), TData(5), ResultKind::Real, TData(-4.0)},
        {{}, TData(3.0), TData(9.0), TData(5), ResultKind::Real, TData(-6.0)},
        // A linked leaves the incoming value to B.
        {TData(7), TData(0.0), TData(0.0), TData(2), ResultKind::Real, TData(5.0)},
        {TData("7.5"), TData(0.0), TData(0.5), TData(), ResultKind::Real, TData(7.0)},
    };
    for (const SubtractCase& c : cases) {
        THIMath math(THIMath::Op::Subtract, c.aSetting, c.bSetting, c.kind);
        // The fallback merely gives the probe something to hold. Without the link below, A does
        // not read it and falls back to its setting or the incoming value.
        Probe a(c.aLink.value_or(TData()));
        if (c.aLink)
            math.A.link<&Probe::Value>(a);
        Probe out;
        math.onResult.link<&Probe::doRecord>(out);

        math.doCalc(c.incoming);

        EXPECT_EQ(out.seen, std::vector<TData>{c.expected}) << ::testing::PrintToString(c.expected);
        EXPECT_EQ(math.Result(), c.expected);
    }
}

// Before the first calculation the result is already a number of the chosen kind, not the empty
// value, even when both settings are empty.
TEST_F(Math, ResultStartsAsZeroOfItsKind)
{
    EXPECT_EQ(THIMath(THIMath::Op::Subtract, TData(), TData(), ResultKind::Real).Result(),
              TData(0.0));
    EXPECT_EQ(THIMath(THIMath::Op::Subtract, TData(), TData(), ResultKind::Integer).Result(),
              TData(0));
}

}  // namespace
