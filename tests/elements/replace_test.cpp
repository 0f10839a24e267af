/*
 * Checks the replacement of one piece of text by another, answered by a single event whether or
 * not anything was found. The first test runs a table of texts against settings given at
 * construction; the second shows that linked inputs displace both the settings and the incoming
 * text.
 */
#include <gtest/gtest.h>

#include "elements/THIReplace.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using Replace = DeliveryOn;

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* with;
    const char* expected;
};

// The search goes on behind each match. In "ototo" the matches at 1 and 3 give "o->->"; in "tttt"
// those at 0 and 2 leave "tt", which is not reduced again to "t".
TEST_F(Replace, ReplacesEveryOccurrenceLeftToRightWithoutRescanning)
{
    const ReplaceCase cases[] = {
        {"26 to 21", "to", "->", "26 -> 21"},
        {"stopped\r", "to", "->", "s->pped\r"},
        {"ototo\r\n", "to", "->", "o->->\r\n"},
        {"26 TO 21", "to", "->", "26 TO 21"},  // case-sensitive
        {"tttt", "tt", "t", "tt"},             // occurrences never overlap
        {"ttt", "tt", "x", "xt"},
        {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
        {"abc", "b", "abc", "aabcc"},
        {"abc", "x", "y", "abc"},   // nothing found: still answers
        {"", "to", "->", ""},       // an empty text answers empty
        {"a.b.c", ".", "", "abc"},  // an empty replacement deletes
        {"abc", "", "x", "abc"},    // an empty pattern finds nothing
    };
    for (const ReplaceCase& c : cases) {
        THIReplace replace(c.find, c.with);
        Probe out;
        replace.onReplaced.link<&Probe::doRecord>(out);

        replace.doReplace(TData(c.text));

        // Asserted because the next check reads seen[0]. It also rules out one event per
        // occurrence.
        ASSERT_EQ(out.seen.size(), 1u) << c.text;
        EXPECT_EQ(out.seen[0], TData(c.expected))
            << "\"" << c.text << "\": \"" << c.find << "\" -> \"" << c.with << "\"";
    }
}

TEST_F(Replace, LinkedInputsOverrideTheSettings)
{
    THIReplace replace("to", "->");
    Probe text(TData("a-b-c")), find(TData("-")), with(TData("+"));
    replace.Text.link<&Probe::Value>(text);
    replace.Find.link<&Probe::Value>(find);
    replace.ReplaceWith.link<&Probe::Value>(with);
    Probe out;
    replace.onReplaced.link<&Probe::doRecord>(out);

    // From this text and the settings the answer would be "-> ->", so any input that ignored its
    // link would show.
    replace.doReplace(TData("to to"));

    EXPECT_EQ(out.seen, std::vector<TData>{TData("a+b+c")});
}

}  // namespace
