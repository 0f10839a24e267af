/*
 * Runs a table of setting and incoming pairs through doCase to check which of THICase's two events
 * fires and what it carries. Each row builds its own element with one probe on onMatch and another
 * on onElse, so whatever a probe has seen comes from that row alone.
 */
#include <gtest/gtest.h>

#include "elements/THICase.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using Case = DeliveryOn;

struct CompareCase {
    TData setting;
    TData incoming;
    bool match;
};

// The incoming value's type decides how the setting is read, so swapping a pair can change the
// result: an empty setting matches an incoming 0, but a setting of 1 does not match an incoming
// empty value.
TEST_F(Case, ComparesInTheIncomingValuesType)
{
    const CompareCase cases[] = {
        {TData(1), TData(1), true},
        {TData(1), TData(0), false},
        {TData(1), TData(2), false},
        {TData(1), TData("1"), true},    // a string compares with the text "1"
        {TData(1), TData(" 1"), false},  // byte for byte
        {TData(1), TData(1.0), true},
        {TData(1), TData(), false},  // the empty value never matches
        {TData(), TData(), false},
        {TData(), TData(0), true},  // an empty setting reads as 0
        {TData("abc"), TData("abc"), true},
        {TData("abc"), TData("ABC"), false},
        {TData("2"), TData(2), true},  // an integer compares with "2" read as one
        {TData("2"), TData(2.0), true},
        {TData(""), TData(""), true},
        {TData(2.5), TData(2), true},  // 2.5 read as an integer is 2, ties to even
        {TData(3.5), TData(4), true},
        {TData(2.5), TData(3), false},
        {TData(1.5), TData(1.5), true},
        {TData(1.5), TData("1.5"), true},
        {TData(1.5), TData(1.25), false},
    };
    for (const CompareCase& c : cases) {
        THICase caseElement(c.setting);
        Probe match, otherwise;
        caseElement.onMatch.link<&Probe::doRecord>(match);
        caseElement.onElse.link<&Probe::doRecord>(otherwise);

        caseElement.doCase(c.incoming);

        SCOPED_TRACE(::testing::PrintToString(c.setting) + " vs "
                     + ::testing::PrintToString(c.incoming));
        // Exactly one event fires per row. A match sends an empty value, while a mismatch passes
        // the incoming value on unchanged, so cases can be chained.
        if (c.match) {
            ASSERT_EQ(match.seen.size(), 1u);
            EXPECT_TRUE(match.seen[0].isEmpty());
            EXPECT_TRUE(otherwise.seen.empty());
        } else {
            EXPECT_TRUE(match.seen.empty());
            ASSERT_EQ(otherwise.seen.size(), 1u);
            EXPECT_EQ(otherwise.seen[0], c.incoming);
        }
    }
}

}  // namespace
