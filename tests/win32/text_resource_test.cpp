/*
 * Checks how loadTextResource finds a text by name and where that text ends.
 */
#include <gtest/gtest.h>

#include "win32/TextResource.h"

namespace {

TEST(TextResource, ReadsUpToTheTerminatingZero)
{
    EXPECT_EQ(loadTextResource("Lines"), "first\r\nsecond");
}

TEST(TextResource, NamesMatchWithoutRegardToCase)
{
    EXPECT_EQ(loadTextResource("LINES"), "first\r\nsecond");
}

TEST(TextResource, TextWithoutZeroEndsWithTheResource)
{
    EXPECT_EQ(loadTextResource("Unterminated"), "abc");
}

// The result alone does not tell a missing resource from an empty one.
TEST(TextResource, MissingResourceGivesEmptyText) { EXPECT_EQ(loadTextResource("NoSuchText"), ""); }

}  // namespace
