/*
 * Checks a calculator that evaluates a text expression, gives the answer in the chosen kind, keeps
 * it for reading and fires either a result or an error event. Placeholders such as %1 take their
 * values from numbered inputs, through a link or from the value that starts the calculation.
 */
#include <gtest/gtest.h>

#include "elements/THIMathParse.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using MathParse = DeliveryOn;

struct KindCase {
    const char* expression;
    ResultKind kind;
    TData expected;
};

// The division is done in reals and rounded afterwards: 7/2 is 3.5 and goes to 4, 5/2 is 2.5 and
// goes to 2. Integer division would give 3 for 7/2 and 0 for 2/3.
TEST_F(MathParse, ResultKindIntegerRoundsTiesToEven)
{
    const KindCase cases[] = {
        {"5/2", ResultKind::Integer, TData(2)},   {"7/2", ResultKind::Integer, TData(4)},
        {"-5/2", ResultKind::Integer, TData(-2)}, {"2/3", ResultKind::Integer, TData(1)},
        {"5/2", ResultKind::Real, TData(2.5)},    {"6/2", ResultKind::Real, TData(3.0)},
    };
    for (const KindCase& c : cases) {
        THIMathParse math(c.expression, 0, c.kind);
        math.doCalc(TData());
        EXPECT_EQ(math.Result(), c.expected) << c.expression;
    }
}

TEST_F(MathParse, ErrorFiresOnErrorAndLeavesTheEmptyResultUntilTheNextSuccess)
{
    THIMathParse math("10/%1", 1, ResultKind::Integer);
    Probe divisor(TData(0));
    math.input(1).link<&Probe::Value>(divisor);
    Probe result, error;
    math.onResult.link<&Probe::doRecord>(result);
    math.onError.link<&Probe::doRecord>(error);
    EXPECT_EQ(math.Result(), TData(0));  // before the first calculation

    math.doCalc(TData());
    // A failure replaces the starting zero with the empty value, so a reader can tell it from a
    // result of 0.
    EXPECT_TRUE(math.Result().isEmpty());
    EXPECT_EQ(error.seen.size(), 1u);
    EXPECT_TRUE(result.seen.empty());

    // 10/4 is 2.5, which rounds to the even 2.
    divisor.value = TData(4);
    math.doCalc(TData());
    EXPECT_EQ(math.Result(), TData(2));
    EXPECT_EQ(result.seen, std::vector<TData>{TData(2)});
    EXPECT_EQ(error.seen.size(), 1u);
}

TEST_F(MathParse, PlaceholderBeyondTheInputsIsAnError)
{
    // There is one input, so %2 has nothing to refer to.
    THIMathParse math("%1 + %2", 1, ResultKind::Real);
    Probe error;
    math.onError.link<&Probe::doRecord>(error);
    math.doCalc(TData(1));
    EXPECT_EQ(error.seen.size(), 1u);
    EXPECT_TRUE(math.Result().isEmpty());
}

TEST_F(MathParse, EachInputIsReadOncePerCalculation)
{
    THIMathParse square("%1 * %1 + %1", 1, ResultKind::Real);
    Probe ticker;
    // Count gives a new number at each read, so reading per placeholder would show: 1 * 2 + 3 = 5
    // instead of 2.
    square.input(1).link<&Probe::Count>(ticker);

    square.doCalc(TData());
    EXPECT_EQ(square.Result(), TData(2.0));  // 1 * 1 + 1
    square.doCalc(TData());
    EXPECT_EQ(square.Result(), TData(6.0));  // 2 * 2 + 2
    EXPECT_EQ(ticker.reads, 2);
}

TEST_F(MathParse, UnlinkedInputsShareTheIncomingValueOnce)
{
    // The order of appearance decides, not the number. If %1 went first, the result would be 0 *
    // 10 + 6.5.
    THIMathParse math("%2 * 10 + %1", 2, ResultKind::Real);
    math.doCalc(TData("6.5"));  // %2 comes first and takes it; %1 reads empty: 0
    EXPECT_EQ(math.Result(), TData(65.0));
}

}  // namespace
