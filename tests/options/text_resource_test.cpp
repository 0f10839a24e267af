#include <gtest/gtest.h>

#include "options/TextResource.h"

namespace {

TEST(TextResource, CountsLinesBrokenAtCarriageReturns)
{
    const struct {
        const char* name;
        size_t lines;
    } cases[] = {
        {"Str1", 1},
        {"Str2", 1},
        {"Str3", 1},
        {"CrLfCrLf", 3},       // CR LF and a lone CR break; a lone LF does not
        {"TrailingBreak", 1},  // a break at the end opens no further line
        {"BlankMiddle", 3},    // an empty line between two breaks counts
        {"NoNul", 2},          // the text ends with the resource
        {"Empty", 0},
        {"Missing", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textResourceLineCount(c.name), c.lines) << c.name;
}

}  // namespace
