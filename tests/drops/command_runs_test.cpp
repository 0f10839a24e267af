/*
 * Checks how commandRuns fits a command line into a length limit, either by leaving out old names
 * or by splitting a large drop over several lines. The helpers build lines from a fixed head and
 * quoted names, so inputs and expected results have the same form. The length measure is passed
 * in, and the last test swaps it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processing/CommandRuns.h"

namespace {

size_t bytes(const std::string& text) { return text.size(); }

const std::string kHead = "\"C:\\T\\kestrune.exe\" --version=21 ";

std::string item(const std::string& name) { return " \"" + name + "\""; }

std::string line(const std::vector<std::string>& names)
{
    std::string result = kHead;
    for (const auto& name : names)
        result += item(name);
    return result;
}

// The names in commandLine stand newest first, and the first dropCount of them belong to the
// latest drop; 0 means the number is unknown. runs holds the expected lines in order.
struct Case {
    const char* what;
    std::string commandLine;
    size_t dropCount;
    size_t maxLength;
    std::vector<std::string> runs;
};

TEST(CommandRuns, KeepNewestNamesAndSpreadALargeDrop)
{
    // Each item is 8 bytes (' "' + 5 + '"'), the head 34.
    const size_t head = kHead.size();
    // In the case with five names, each line has room for two and the drop is e, d and c. The
    // first line takes e and d, the second takes c and fills up with the older b, and a is left
    // out. Older names never get a line of their own.
    const std::vector<Case> cases = {
        {"a line that fits goes out unchanged", line({"c.djv", "b.djv", "a.djv"}), 1, head + 24,
         {line({"c.djv", "b.djv", "a.djv"})}},
        {"the oldest names are left out", line({"c.djv", "b.djv", "a.djv"}), 1, head + 16,
         {line({"c.djv", "b.djv"})}},
        {"a drop that just fits keeps no older name", line({"c.djv", "b.djv", "a.djv"}), 2,
         head + 16 + 7, {line({"c.djv", "b.djv"})}},
        {"a drop too large runs in parts, newest first, the last topped up",
         line({"e.djv", "d.djv", "c.djv", "b.djv", "a.djv"}), 3, head + 16,
         {line({"e.djv", "d.djv"}), line({"c.djv", "b.djv"})}},
        {"each name alone", line({"c.djv", "b.djv", "a.djv"}), 3, head + 8,
         {line({"c.djv"}), line({"b.djv"}), line({"a.djv"})}},
        {"a name too long for any line is left out", line({"c.djv", "bbbbbbbbbbbb", "a.djv"}), 3,
         head + 8, {line({"c.djv"}), line({"a.djv"})}},
        {"an unknown drop size keeps the newest that fit", line({"c.djv", "b.djv", "a.djv"}), 0,
         head + 8, {line({"c.djv"})}},
        {"a quote of the tool path is no item", "\"C:\\T\\kestrune.exe\" --version=21 ", 0, 10, {}},
        {"names with spaces and '%'", line({"C:\\My Docs\\50%1 x.djvu", "a"}), 1, head + 26,
         {line({"C:\\My Docs\\50%1 x.djvu"})}},
        {"an empty version", "\"C:\\T\\kestrune.exe\" --version=  \"b\" \"a\"", 1, 38,
         {"\"C:\\T\\kestrune.exe\" --version=  \"b\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(commandRuns(c.commandLine, c.dropCount, c.maxLength, bytes), c.runs);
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
    const std::string commandLine = line({"\xC3\xA9\xC3\xA9\xC3\xA9", "abc"});
    // Both items measure 6 units, three characters plus a space and two quotes, so 12 holds both
    // and 11 only the first. Counted in bytes, the first item alone would take 9.
    EXPECT_EQ(commandRuns(commandLine, 1, kHead.size() + 12, units), std::vector<std::string>{commandLine});
    EXPECT_EQ(commandRuns(commandLine, 1, kHead.size() + 11, units),
              std::vector<std::string>{line({"\xC3\xA9\xC3\xA9\xC3\xA9"})});
}

}  // namespace
