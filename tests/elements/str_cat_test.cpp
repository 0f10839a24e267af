/*
 * Checks the joining of two texts, where an operand comes from its link, else from its non-empty
 * setting, else from the incoming value. Every case builds a new element, links the operands for
 * which it names a value, and compares the single event that follows.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "elements/THIStrCat.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using StrCat = DeliveryOn;

// An absent optional means no link. A link that gives the empty value is another case: the operand
// is then empty and does not fall back to the setting or the incoming value.
struct OperandCase {
    const char* first;
    const char* second;
    std::optional<TData> firstLink;  // the value First's link gives, if linked
    std::optional<TData> secondLink;
    TData incoming;
    const char* expected;
};

// First is served before Second. With neither linked nor set, First takes "in" and Second stays
// empty, so the answer is "in" and not "inin"; with First set to "a", the value is still free for
// Second and gives "ain".
TEST_F(StrCat, EachOperandTakesLinkThenSettingThenTheIncomingValueOnce)
{
    const OperandCase cases[] = {
        {" ", "", {}, {}, TData("\"a\""), " \"a\""},  // a space before the name
        {"", "", {}, TData(" \"old\""), TData(" \"new\""), " \"new\" \"old\""},
        {"", "", {}, {}, TData("in"), "in"},           // Second finds it used up
        {"", "", TData("L"), {}, TData("in"), "Lin"},  // a link leaves it unused
        {"a", "b", {}, {}, TData("in"), "ab"},
        {"", "b", {}, {}, TData("in"), "inb"},
        {"a", "", {}, {}, TData("in"), "ain"},
        {"a", "", TData("L"), {}, TData("in"), "Lin"},  // the link beats the setting
        {"", "", {}, {}, TData(7), "7"},
        {" ", "", {}, {}, TData(), " "},
        {"", "", TData(3), TData(), TData("in"), "3"},  // linked empty reads as empty
    };
    for (const OperandCase& c : cases) {
        THIStrCat cat(c.first, c.second);
        Probe firstSource(c.firstLink.value_or(TData()));
        Probe secondSource(c.secondLink.value_or(TData()));
        if (c.firstLink)
            cat.First.link<&Probe::Value>(firstSource);
        if (c.secondLink)
            cat.Second.link<&Probe::Value>(secondSource);
        Probe out;
        cat.onConcat.link<&Probe::doRecord>(out);

        cat.doConcat(c.incoming);

        ASSERT_EQ(out.seen.size(), 1u);
        EXPECT_EQ(out.seen[0], TData(c.expected))
            << "First \"" << c.first << "\", Second \"" << c.second << "\"";
    }
}

}  // namespace
