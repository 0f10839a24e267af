#include <gtest/gtest.h>

#include "elements/TextLines.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, LinesEndAtCarriageReturns)
{
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"Options\r\n-\r\nExit", {"Options", "-", "Exit"}},
        {"", {}},
        {"one line", {"one line"}},
        {"a\rb", {"a", "b"}},          // CR alone breaks
        {"a\nb", {"a\nb"}},            // LF alone does not
        {"a\r\n\nb", {"a", "\nb"}},    // only the LF right after a CR is taken
        {"a\r\r\nb", {"a", "", "b"}},  // an empty line between two breaks
        {"a\r\n", {"a"}},              // a final break adds no empty line
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitTextLines(c.text), c.lines) << testing::PrintToString(c.text);
}

}  // namespace
