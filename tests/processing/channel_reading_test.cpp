/*
 * Feeds drainChannel from a scripted reader and checks that a successful read of zero bytes does
 * not end the loop, while a read returning false does.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "processing/ChannelReading.h"

namespace {

TEST(ChannelReading, OnlyAFailedReadEndsTheChannel)
{
    const struct {
        const char* what;
        std::vector<std::string> reads;  // what each read gives; then the channel ends
        std::string captured;
    } cases[] = {
        {"the channel ends at once", {}, ""},
        {"pieces in order", {"ab", "c"}, "abc"},
        {"an empty write between two others", {"a", "", "b"}, "ab"},
        {"an empty write first", {"", "a"}, "a"},
        {"an empty write last", {"a", ""}, "a"},
    };
    for (const auto& c : cases) {
        size_t reads = 0;
        std::string captured;
        drainChannel(
            [&](char* buffer, size_t capacity, size_t& got) {
                if (reads == c.reads.size())
                    return false;
                // copy returns the number of bytes copied, so an empty piece gives 0 together with
                // a true result.
                got = c.reads[reads++].copy(buffer, capacity);
                return true;
            },
            &captured);
        EXPECT_EQ(captured, c.captured) << c.what;
        // Catches a loop that stops early at an empty last piece, which the captured text alone
        // would not show.
        EXPECT_EQ(reads, c.reads.size()) << c.what;
    }
}

}  // namespace
