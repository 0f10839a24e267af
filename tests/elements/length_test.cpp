/*
 * Checks that measuring a value yields its length in bytes, both sent by the event and kept for a
 * later read.
 */
#include <gtest/gtest.h>

#include "elements/THILength.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

using Length = DeliveryOn;

TEST_F(Length, CountsTheBytesOfTheTextAsAnInteger)
{
    const std::pair<TData, int32_t> cases[] = {
        {TData("file1.djvu: 26 to 21\r\n"), 22},
        {TData(std::string("a\0b", 3)), 3},
        {TData("\xc3\xa4"), 2},  // bytes, not characters
        {TData(12345), 5},       // other values are measured as text
        {TData(""), 0},
        {TData(), 0},
    };
    for (const auto& [text, expected] : cases) {
        THILength length;
        Probe out;
        length.onLength.link<&Probe::doRecord>(out);

        length.doLength(text);

        // Comparing the whole list also checks that exactly one event came, even for an empty
        // text, where the answer is 0.
        EXPECT_EQ(out.seen, std::vector<TData>{TData(expected)}) << text.toText();
        EXPECT_EQ(length.Length(), TData(expected));
    }
}

}  // namespace
