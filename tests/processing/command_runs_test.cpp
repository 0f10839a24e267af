/*
 * Checks how commandRuns splits one command line into lines that each fit a length limit. The
 * names stand newest first, and the drop count says how many at the front belong to the latest
 * drop. Those fill as many lines as they need, while the older names get a single line with what
 * fits.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "processing/CommandRuns.h"
#include "tests/support/CommandLines.h"

namespace {

size_t bytes(const std::string& text) { return text.size(); }

const std::string kHead = commandHead("C:\\T\\", "21");

std::string line(const std::vector<std::string>& names) { return kHead + items(names); }

using Lines = std::vector<std::string>;

struct Case {
    const char* what;
    std::string commandLine;
    size_t dropCount;
    size_t maxLength;
    Lines latest;
    // Empty when no line is to run for older names.
    std::string earlier;
};

TEST(CommandRuns, TheLatestDropRunsApartFromEarlierNamesAndEveryLineFits)
{
    // Each item is 8 bytes (' "' + 5 + '"'), the head 34.
    const size_t head = kHead.size();
    // With head + 16 two 8-byte items fit, so a drop of three becomes "e d" and then "c"; the
    // older "b" starts its own line although the line of "c" has room. The 12-letter name takes 15
    // bytes and exceeds head + 8: the latest drop skips it and goes on, but the earlier names stop
    // there. With an empty version the head is 32 bytes, so one 4-byte item makes 36 and a second
    // would make 40, over the limit of 38.
    const std::vector<Case> cases = {
        {"a first drop", line({"b.djv", "a.djv"}), 2, head + 24, {line({"b.djv", "a.djv"})}, ""},
        {"the earlier names run in a line of their own",
         line({"c.djv", "b.djv", "a.djv"}),
         1,
         head + 24,
         {line({"c.djv"})},
         line({"b.djv", "a.djv"})},
        {"the oldest names that do not fit are left out",
         line({"d.djv", "c.djv", "b.djv", "a.djv"}),
         1,
         head + 16,
         {line({"d.djv"})},
         line({"c.djv", "b.djv"})},
        {"a drop too large runs in parts, newest first",
         line({"e.djv", "d.djv", "c.djv", "b.djv", "a.djv"}),
         3,
         head + 16,
         {line({"e.djv", "d.djv"}), line({"c.djv"})},
         line({"b.djv", "a.djv"})},
        {"each name alone",
         line({"c.djv", "b.djv", "a.djv"}),
         3,
         head + 8,
         {line({"c.djv"}), line({"b.djv"}), line({"a.djv"})},
         ""},
        {"a name too long for any line is left out",
         line({"c.djv", "bbbbbbbbbbbb", "a.djv"}),
         3,
         head + 8,
         {line({"c.djv"}), line({"a.djv"})},
         ""},
        {"an earlier name too long for any line leaves out the older ones",
         line({"c.djv", "bbbbbbbbbbbb", "a.djv"}),
         1,
         head + 8,
         {line({"c.djv"})},
         ""},
        {"an unknown drop size runs only earlier names",
         line({"c.djv", "b.djv", "a.djv"}),
         0,
         head + 8,
         {},
         line({"c.djv"})},
        {"a quote of the tool path is no item", kHead, 1, 100, {}, ""},
        {"names with spaces and '%'",
         line({"C:\\My Docs\\50%1 x.djvu", "a"}),
         1,
         head + 26,
         {line({"C:\\My Docs\\50%1 x.djvu"})},
         line({"a"})},
        {"names ending in doubled backslashes",
         line({"C:\\\\", "Y:\\Docs\\\\"}),
         1,
         head + 100,
         {line({"C:\\\\"})},
         line({"Y:\\Docs\\\\"})},
        {"an empty version",
         commandHead("C:\\T\\", "") + items({"b", "a"}),
         1,
         38,
         {commandHead("C:\\T\\", "") + item("b")},
         commandHead("C:\\T\\", "") + item("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRuns runs = commandRuns(c.commandLine, c.dropCount, c.maxLength, bytes);
        EXPECT_EQ(runs.latest, c.latest);
        EXPECT_EQ(runs.earlier, c.earlier);
    }
}

TEST(CommandRuns, MeasuresWithTheGivenLength)
{
    // Two bytes that count as one unit, as UTF-8 text does in UTF-16.
    auto units = [](const std::string& text) {
        size_t count = 0;
        for (unsigned char c : text)
            count += (c & 0xC0) != 0x80;
        return count;
    };
    // Three characters in six bytes: the quoted item measures 6 units but 9 bytes, so counting
    // bytes would already split the first call below.
    const std::string wide = "\xC3\xA9\xC3\xA9\xC3\xA9";
    const std::string commandLine = line({wide, "abc", "def"});
    // Two items of 6 units fill the 12 exactly, so the limit itself is still allowed.
    EXPECT_EQ(commandRuns(commandLine, 2, kHead.size() + 12, units).latest,
              Lines{line({wide, "abc"})});
    // One unit less, and "abc" moves to a second line.
    EXPECT_EQ(commandRuns(commandLine, 2, kHead.size() + 11, units).latest,
              (Lines{line({wide}), line({"abc"})}));
}

}  // namespace
