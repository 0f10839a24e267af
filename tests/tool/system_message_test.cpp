/*
 * Checks that messageClause turns a system message into a clause without line breaks or a closing
 * full stop.
 */
#include <gtest/gtest.h>

#include "tool/platform/SystemMessage.h"

namespace {

struct Case {
    const char* what;
    std::string message;
    std::string clause;
};

TEST(SystemMessage, WindowsSentencesBecomeOneClause)
{
    // Blanks at the end go first, then a single full stop: "too long... \r\n" becomes "too
    // long..". A line break inside the text turns into one space, and a message of blanks alone
    // becomes empty.
    const std::vector<Case> cases = {
        {"one line", "Access is denied.\r\n", "Access is denied"},
        {"several lines", "The specified network name is no longer\r\navailable.\r\n",
         "The specified network name is no longer available"},
        {"spaces at the end", "The network path was not found. \r\n",
         "The network path was not found"},
        {"no full stop", "Input/output error", "Input/output error"},
        {"only the last full stop", "The file name is too long... \r\n",
         "The file name is too long.."},
        {"blank", " \r\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageClause(c.message), c.clause) << c.what;
}

}  // namespace
