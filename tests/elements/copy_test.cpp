#include <optional>

#include <gtest/gtest.h>

#include "elements/THICopy.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using Copy = DeliveryOn;

struct SliceCase {
    const char* text;
    TData start;
    TData count;
    std::optional<const char*> piece;  // none: onCopy does not fire
};

TEST_F(Copy, CutsCountBytesFromStartWithinTheText)
{
    const SliceCase cases[] = {
        {"abcdef", TData(1), TData(3), "abc"},
        {"abcdef", TData(2), TData(3), "bcd"},
        {"abcdef", TData(0), TData(3), "abc"},  // a start below 1 counts as 1
        {"abcdef", TData(-8), TData(8), "abcdef"},
        {"abcdef", TData(4), TData(10), "def"},  // the count is cut at the end
        {"abcdef", TData(6), TData(1), "f"},
        {"abcdef", TData(7), TData(1), ""},  // beyond the end
        {"abcdef", TData(2), TData(0), ""},
        {"abcdef", TData(2), TData(-1), ""},
        {"abcdef", TData(2.5), TData(2), "bc"},  // a real start rounds ties to even
        {"abcdef", TData(3.5), TData(2), "de"},
        {"abcdef", TData(1.4), TData(2), "ab"},
        {"a\r\nb", TData(2), TData(2), "\r\n"},  // bytes, control characters included
        {"", TData(1), TData(3), {}},            // nothing to cut: no event
    };
    for (const SliceCase& c : cases) {
        THICopy copy(0, 0);
        Probe text(TData(c.text)), start(c.start), count(c.count);
        copy.Text.link<&Probe::Value>(text);
        copy.Start.link<&Probe::Value>(start);
        copy.Count.link<&Probe::Value>(count);
        Probe out;
        copy.onCopy.link<&Probe::doRecord>(out);

        copy.doCopy(TData("incoming"));

        SCOPED_TRACE(std::string("\"") + c.text + "\" from " + ::testing::PrintToString(c.start)
                     + ", " + ::testing::PrintToString(c.count));
        if (!c.piece) {
            EXPECT_TRUE(out.seen.empty());
            continue;
        }
        ASSERT_EQ(out.seen.size(), 1u);
        EXPECT_EQ(out.seen[0], TData(*c.piece));
    }
}

TEST_F(Copy, UnlinkedInputsTakeSettingsAndTheIncomingText)
{
    THICopy fromSettings(2, 3);
    THICopy startUnset(0, 8);  // Text uses the incoming value up, so Start reads empty: 1
    Probe first, second;
    fromSettings.onCopy.link<&Probe::doRecord>(first);
    startUnset.onCopy.link<&Probe::doRecord>(second);

    fromSettings.doCopy(TData("abcdef"));
    startUnset.doCopy(TData("abcdefghij"));

    EXPECT_EQ(first.seen, std::vector<TData>{TData("bcd")});
    EXPECT_EQ(second.seen, std::vector<TData>{TData("abcdefgh")});
}

}  // namespace
